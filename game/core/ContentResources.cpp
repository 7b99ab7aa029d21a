/*
 * Turns the content catalog into typed tables for enemy kinds, particle looks, bursts and the
 * hero's colliders, and publishes one such catalog to the whole program. Load goes through the
 * tables one after another with small readers that check as they read, and a bad field throws, so
 * a partly read catalog is never returned. Slots are found by position, which means the name lists
 * and their enums must keep the same order. Active and SetActive share one pointer under a mutex,
 * and Active loads the shipped file itself when nothing has been set.
 */
#include "game/core/ContentResources.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/render/TextureCache.h"
#include "game/core/CatalogReader.h"

namespace lf {

namespace {

// Guards gActive, which is touched only inside Active and SetActive.
std::mutex gActiveMutex;
std::shared_ptr<ContentResources> gActive;

// Reads a bare JSON value, such as an array element, that has no field name of its own; `what`
// names it in the message instead. The value is tested as a double before narrowing, so the float
// is always finite and within one million either way.
float Number(const CatalogNode& n, const nlohmann::json& v, std::string_view what) {
    if (!v.is_number()) n.Fail(std::string("expected a number for ") + std::string(what));
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e6) n.Fail(std::string(what) + ": number out of range");
    return static_cast<float>(d);
}

// [r, g, b, a], each from 0 to 1.
Color ReadColor(const CatalogNode& n, std::string_view field) {
    CatalogNode c = n.Field(field);
    // The size is settled before the loop, so indexing 0 to 3 below stays inside the array.
    if (!c.json().is_array() || c.json().size() != 4) c.Fail("expected four numbers [r, g, b, a]");
    static constexpr const char* kParts[] = {"r", "g", "b", "a"};
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
        v[i] = Number(c, c.json()[i], kParts[i]);
        if (v[i] < 0 || v[i] > 1) c.Fail("each part must lie between 0 and 1");
    }
    return Color(v[0], v[1], v[2], v[3]);
}

// [x, y].
Vec2 ReadVec2(const CatalogNode& n, std::string_view field) {
    CatalogNode c = n.Field(field);
    if (!c.json().is_array() || c.json().size() != 2) c.Fail("expected two numbers [x, y]");
    return Vec2(Number(c, c.json()[0], "x"), Number(c, c.json()[1], "y"));
}

// Absence is tested first because the fallback of 0 would otherwise pass for a real value wherever
// 0 is allowed, as with Rate. The message prints the bound as a whole number, so pass whole
// bounds.
float Required(const CatalogNode& n, std::string_view field, float min, bool minIncluded = true) {
    if (!n.Has(field)) n.Fail(field, "missing");
    float v = n.Float(field, 0);
    if (v < min || (!minIncluded && v == min))
        n.Fail(field, std::string("must be ") + (minIncluded ? "at least " : "more than ") +
                          std::to_string(static_cast<int>(min)));
    return v;
}

// Enum yields the position of the text in `names`, and the cast takes that as the enumerator's
// value. The list must therefore follow the enum's order, starting at 0. An absent field gives
// nullopt rather than an error.
template <class E, size_t N>
std::optional<E> OptionalName(const CatalogNode& n, std::string_view field, const std::array<std::string_view, N>& names) {
    if (!n.Has(field)) return std::nullopt;
    return static_cast<E>(n.Enum(field, names));
}

// An object keyed by the names of `names`: every name once, no other key.
template <size_t N, class Read>
void ReadKeyed(const CatalogNode& root, std::string_view field, const std::array<std::string_view, N>& names,
               Read read) {
    CatalogNode table = root.Field(field);
    if (!table.json().is_object()) table.Fail("expected an object keyed by name");
    // Unknown keys are refused before anything is read, so a misspelt name is reported as itself
    // and not as a missing entry.
    for (auto it = table.json().begin(); it != table.json().end(); ++it) {
        bool known = false;
        for (auto name : names) known |= name == it.key();
        if (!known) table.Fail(it.key(), "unknown name");
    }
    // Entries are visited in the order of `names`, not of the file, so `i` can serve as the index
    // into the caller's table.
    for (size_t i = 0; i < N; ++i) read(i, table.Field(names[i]));
}

EnemyKindInfo ReadKind(const CatalogNode& n) {
    EnemyKindInfo k;
    std::string kind = n.Text("Kind");
    auto cls = ParseOccupantClass(kind);
    // The dereference below relies on Fail throwing instead of returning.
    if (!cls || !IsEnemyClass(*cls)) n.Fail("Kind", "'" + kind + "' is not an enemy class");
    k.kind = *cls;
    k.startCue = OptionalName<SoundType>(n, "StartCue", kSoundTypeNames);
    k.attack = n.Text("Attack");
    k.attackCue = OptionalName<SoundType>(n, "AttackCue", kSoundTypeNames);
    k.idle = n.Text("Idle");
    k.die = n.Text("Die");
    k.deathCue = OptionalName<SoundType>(n, "DeathCue", kSoundTypeNames);
    k.randomDeathCue = n.Bool("RandomDeathCue", false);
    // The two are exclusive: a kind plays its fixed cue, draws a random one, or dies silently when
    // neither is given.
    if (k.randomDeathCue && k.deathCue) n.Fail("RandomDeathCue", "a kind has either a DeathCue or a random one");
    k.dailyQuest = OptionalName<DailyQuestType>(n, "DailyQuest", kDailyQuestTypeNames);
    k.achievement = OptionalName<AchievementType>(n, "Achievement", kAchievementTypeNames);
    k.move = n.Text("Move", "Run");
    // Move is left out on purpose: an empty Move means the kind has no move animation, while an
    // absent one becomes "Run".
    for (const char* field : {"Attack", "Idle", "Die"})
        if (n.Text(field).empty()) n.Fail(field, "an animation name cannot be empty");
    return k;
}

// A number, or [min, max] with min <= max; each at least `min` (or more than it).
void ReadRange(const CatalogNode& n, std::string_view field, float min, bool minIncluded, float& lo, float& hi) {
    if (!n.Has(field)) n.Fail(field, "missing");
    CatalogNode c = n.Field(field);
    if (c.json().is_array()) {
        if (c.json().size() != 2) c.Fail("expected a number or two numbers [min, max]");
        lo = Number(c, c.json()[0], "min");
        hi = Number(c, c.json()[1], "max");
        if (lo > hi) c.Fail("min is above max");
    } else {
        // A single number is a range of no width: a Lifetime of 2 gives 2 for both ends.
        lo = hi = Number(n, c.json(), field);
    }
    // Testing the low end is enough, since the high end is never below it.
    if (lo < min || (!minIncluded && lo == min))
        c.Fail(std::string("must be ") + (minIncluded ? "at least " : "more than ") + std::to_string(static_cast<int>(min)));
}

// [[t, ...values], ...] with t rising from 0 to 1.
std::vector<EffectLookData::Key> ReadCurve(const CatalogNode& n, std::string_view field, size_t values) {
    // `values` is 4 for a colour curve and 1 for a size curve, and a key holds one number more,
    // its t. The curve need not begin at 0 or end at 1.
    std::vector<EffectLookData::Key> keys;
    CatalogNode c = n.Field(field);
    if (!c.json().is_array() || c.json().empty() || c.json().size() > 8) c.Fail("expected one to eight keys");
    for (const CatalogNode& k : c.Elements()) {
        if (!k.json().is_array() || k.json().size() != values + 1)
            k.Fail(values == 1 ? "expected a key [t, factor]" : "expected a key [t, r, g, b, a]");
        EffectLookData::Key key;
        key.t = Number(k, k.json()[0], "t");
        // Only a t below the previous one is refused, so two neighbouring keys may share the same
        // t.
        if (key.t < 0 || key.t > 1 || (!keys.empty() && key.t < keys.back().t)) k.Fail("t must rise from 0 to 1");
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < values; ++i) {
            v[i] = Number(k, k.json()[i + 1], "a value");
            // Colour parts stop at 1, but a size factor may go above it to let a particle grow.
            if (v[i] < 0 || (values == 4 && v[i] > 1)) k.Fail(values == 4 ? "each part must lie between 0 and 1" : "a factor cannot be negative");
        }
        // A size factor travels in the alpha of a white colour: the key [0.5, 2] becomes t 0.5
        // with alpha 2.
        key.color = values == 4 ? Color(v[0], v[1], v[2], v[3]) : Color(1, 1, 1, v[0]);
        keys.push_back(key);
    }
    return keys;
}

// Reads one look, or with `layer` true one of the looks nested in it. Optional fields that are
// absent keep the defaults of EffectLookData.
EffectLookData ReadLook(const CatalogNode& n, bool layer) {
    // Any key outside this list is an error, so a field newly read below has to be added here too,
    // or catalogs that use it are refused.
    static constexpr std::string_view kFields[] = {
        "Texture", "Color", "Size", "Speed", "Lifetime", "Rate", "Spread", "Direction", "Burst", "Bursts", "Looping",
        "Gravity", "Blend", "Colors", "Sizes", "Spin", "Rotation", "Drag", "Delay", "Radius", "Box", "Stretch",
        "Offset", "Trail", "Layers"};
    if (!n.json().is_object()) n.Fail("expected an object");
    for (auto it = n.json().begin(); it != n.json().end(); ++it)
        if (std::find(std::begin(kFields), std::end(kFields), it.key()) == std::end(kFields))
            n.Fail(it.key(), "unknown field");
    EffectLookData l;
    l.texture = n.Text("Texture");
    if (l.texture.empty()) n.Fail("Texture", "cannot be empty");
    l.color = ReadColor(n, "Color");
    // A single number is spread by a fifth each way: 10 gives 8 to 12. A pair is taken as it
    // stands and its middle becomes the size, so [4, 8] gives 6. An absent Size goes to ReadRange,
    // which reports it as missing.
    if (n.Has("Size") && !n.Field("Size").json().is_array()) {
        l.size = Required(n, "Size", 0, false);
        l.sizeMin = l.size * 0.8f;
        l.sizeMax = l.size * 1.2f;
    } else {
        ReadRange(n, "Size", 0, false, l.sizeMin, l.sizeMax);
        l.size = (l.sizeMin + l.sizeMax) / 2;
    }
    // A single speed is the upper end, not the middle: 10 gives 7 to 10. With a pair, the nominal
    // speed is likewise the maximum. Zero is allowed here, unlike for Size.
    if (n.Has("Speed") && !n.Field("Speed").json().is_array()) {
        l.speed = Required(n, "Speed", 0);
        l.speedMin = l.speed * 0.7f;
        l.speedMax = l.speed;
    } else {
        ReadRange(n, "Speed", 0, true, l.speedMin, l.speedMax);
        l.speed = l.speedMax;
    }
    ReadRange(n, "Lifetime", 0, false, l.lifetimeMin, l.lifetimeMax);
    l.lifetime = l.lifetimeMax;
    l.rate = Required(n, "Rate", 0);
    l.spread = Required(n, "Spread", 0);
    if (l.spread > 360) n.Fail("Spread", "must be at most 360");
    l.direction = n.Float("Direction", 90);
    l.burst = n.Int("Burst", 0);
    if (l.burst < 0 || l.burst > 1000) n.Fail("Burst", "must lie between 0 and 1000");
    if (n.Has("Bursts")) {
        CatalogNode b = n.Field("Bursts");
        if (!b.json().is_array() || b.json().size() > 8) b.Fail("expected up to eight bursts [time, count]");
        for (const CatalogNode& e : b.Elements()) {
            if (!e.json().is_array() || e.json().size() != 2) e.Fail("expected a burst [time, count]");
            // The count is cut to a whole number before its check: 2.7 becomes 2, and 0.5 becomes
            // 0 and is refused. Number has already bounded it, so the cast cannot overflow.
            EffectLookData::TimedBurst tb{Number(e, e.json()[0], "time"), static_cast<int32_t>(Number(e, e.json()[1], "count"))};
            if (tb.time < 0 || tb.time > 10) e.Fail("the time must lie between 0 and 10 seconds");
            if (tb.count < 1 || tb.count > 1000) e.Fail("the count must lie between 1 and 1000");
            l.bursts.push_back(tb);
        }
    }
    l.looping = n.Bool("Looping", false);
    if (n.Has("Gravity")) l.gravity = ReadVec2(n, "Gravity");
    // These two checks refuse a look that would emit nothing: a one-shot needs Burst or at least
    // one timed burst, a looping one a rate above 0.
    if (!l.looping && l.burst == 0 && l.bursts.empty()) n.Fail("Burst", "a look that does not loop needs a burst");
    if (l.looping && l.rate == 0) n.Fail("Rate", "a looping look needs a rate");
    static constexpr std::array<std::string_view, 2> kBlends{"Alpha", "Add"};
    // Alpha is position 0 and Add position 1; without the field the look blends by alpha.
    l.additive = n.Has("Blend") && n.Enum("Blend", kBlends) == 1;
    if (n.Has("Colors")) l.colors = ReadCurve(n, "Colors", 4);
    if (n.Has("Sizes")) l.sizes = ReadCurve(n, "Sizes", 1);
    // Borrows the two-number reader, with x as min and y as max. Negative values pass, so a Spin
    // of [-90, 90] turns particles either way.
    auto pair = [&](std::string_view field, float& lo, float& hi) {
        if (!n.Has(field)) return;
        const Vec2 v = ReadVec2(n, field);
        if (v.x > v.y) n.Fail(field, "min is above max");
        lo = v.x;
        hi = v.y;
    };
    pair("Spin", l.spinMin, l.spinMax);
    pair("Rotation", l.rotationMin, l.rotationMax);
    // Zero passes as well as positive numbers, up to `most`. An absent field leaves `out`
    // untouched.
    auto positive = [&](std::string_view field, float& out, float most) {
        if (!n.Has(field)) return;
        out = n.Float(field, 0);
        if (out < 0 || out > most) n.Fail(field, "must lie between 0 and " + std::to_string(static_cast<int>(most)));
    };
    positive("Drag", l.drag, 100);
    positive("Delay", l.delay, 10);
    positive("Radius", l.radius, 10000);
    positive("Stretch", l.stretch, 10);
    if (n.Has("Box")) {
        l.box = ReadVec2(n, "Box");
        if (l.box.x < 0 || l.box.y < 0) n.Fail("Box", "sides cannot be negative");
    }
    if (n.Has("Offset")) l.offset = ReadVec2(n, "Offset");
    l.trail = n.Bool("Trail", false);
    if (n.Has("Layers")) {
        // Nesting ends at one level: the layers are read with `layer` true, and there the mere
        // presence of Layers is an error. This also bounds the recursion.
        if (layer) n.Fail("Layers", "a layer has no layers of its own");
        CatalogNode ls = n.Field("Layers");
        if (!ls.json().is_array() || ls.json().size() > 8) ls.Fail("expected a list of up to eight looks");
        for (const CatalogNode& e : ls.Elements()) l.layers.push_back(ReadLook(e, true));
    }
    return l;
}

// Only the sides must be positive; the offset may point in any direction.
ColliderBox ReadBox(const CatalogNode& n) {
    ColliderBox b{ReadVec2(n, "Size"), ReadVec2(n, "Offset")};
    if (b.size.x <= 0 || b.size.y <= 0) n.Fail("Size", "both sides must be more than 0");
    return b;
}

}  // namespace

// The enemy classes must stay contiguous in OccupantClass, beginning with EnemyBear, because the
// slot is the distance from it. For a class before EnemyBear the unsigned subtraction wraps, but
// the check throws before that index is used.
const EnemyKindInfo& ContentResources::EnemyKind(OccupantClass kind) const {
    auto i = static_cast<size_t>(kind) - static_cast<size_t>(OccupantClass::EnemyBear);
    if (!IsEnemyClass(kind)) throw CatalogError("content: " + std::string(ToString(kind)) + " is not an enemy kind");
    return EnemyKinds[i];
}

std::shared_ptr<ContentResources> ContentResources::Load(const std::string& path) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode root(j, path, "");
    auto out = std::make_shared<ContentResources>();

    // Together with the loop after the list, this makes sure a kind appears exactly once: a repeat
    // fails at its own entry, and a gap is reported by the name of the first kind lacking.
    std::array<bool, kEnemyKindCount> seen{};
    for (auto& n : root.List("EnemyKinds")) {
        EnemyKindInfo k = ReadKind(n);
        size_t i = static_cast<size_t>(k.kind) - static_cast<size_t>(OccupantClass::EnemyBear);
        if (seen[i]) n.Fail("Kind", std::string(ToString(k.kind)) + " is given twice");
        seen[i] = true;
        out->EnemyKinds[i] = std::move(k);
    }
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i])
            root.Fail("EnemyKinds", "lacks " +
                                        std::string(ToString(static_cast<OccupantClass>(
                                            i + static_cast<size_t>(OccupantClass::EnemyBear)))));

    ReadKeyed(root, "EffectLooks", kEffectLookNames, [&](size_t i, const CatalogNode& n) { out->Looks[i] = ReadLook(n, false); });
    ReadKeyed(root, "Bursts", kBurstEffectNames, [&](size_t i, const CatalogNode& n) {
        out->Bursts[i].color = ReadColor(n, "Color");
        out->Bursts[i].count = n.Int("Count");
        if (out->Bursts[i].count < 1 || out->Bursts[i].count > 1000) n.Fail("Count", "must lie between 1 and 1000");
        out->Bursts[i].texture = n.Text("Texture", "");
        // Leaving Texture out asks for plain squares; writing it as an empty text is treated as a
        // mistake.
        if (n.Has("Texture") && out->Bursts[i].texture.empty()) n.Fail("Texture", "cannot be empty");
        static constexpr std::array<std::string_view, 2> kBlends{"Alpha", "Add"};
        out->Bursts[i].additive = n.Has("Blend") && n.Enum("Blend", kBlends) == 1;
    });

    CatalogNode hero = root.Field("HeroColliders");
    out->HeroColliders.body = ReadBox(hero.Field("Body"));
    out->HeroColliders.feet = ReadBox(hero.Field("Feet"));
    CatalogNode search = hero.Field("Search");
    out->HeroColliders.searchHeight = Required(search, "Height", 0, false);
    // Without CenterY the centre sits at half the height, which puts the lower edge at 0: a height
    // of 800 is centred at 400.
    out->HeroColliders.searchCenterY = search.Float("CenterY", out->HeroColliders.searchHeight / 2);
    return out;
}

const ContentResources& ContentResources::Active() {
    // The lock is held while the file loads, so threads arriving together read it once. Load must
    // not call Active or SetActive, as the mutex is not recursive. If Load throws, gActive stays
    // empty and the next call tries again.
    std::lock_guard lock(gActiveMutex);
    if (!gActive) gActive = Load(TextureCache::AssetDir() + "/catalogs/content.json");
    return *gActive;
}

// Replaces whatever was published or loaded on first use. Passing null clears it, and the next
// Active reads the shipped file again.
void ContentResources::SetActive(std::shared_ptr<ContentResources> content) {
    std::lock_guard lock(gActiveMutex);
    gActive = std::move(content);
}

}  // namespace lf
