/*
 * Turns the JSON text of a level into a checked LevelFile, or into one error message that names
 * the source, the line and the field. LoadLevelFile reads the text and hands it to ParseLevelFile,
 * whose readers descend from level to tower to room to occupant and throw a Refusal at the first
 * problem. A consistency pass then judges the towers as a whole and fills in the derived places of
 * the hero, the lock and the teleport partners. The lesson comes last because its steps point at
 * rooms that must already be read. DesignProblems is a separate, milder pass over a finished
 * level: it collects remarks and refuses nothing.
 */
#include "game/board/LevelFile.h"

#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/base/JsonReader.h"
#include "game/board/BoardRules.h"

namespace lf {

using nlohmann::json;

// The place is filled in by CheckConsistency, so this is meaningful only on a level that has been
// through it.
const LevelOccupant& LevelFile::Hero() const { return At(hero); }

// A negative tower stands for the home tower, so {-1, 0, 0} is the first occupant of its first
// room and {0, 0, 0} that of the first visit tower. The indices are checked by at(), which throws
// std::out_of_range for a place the level does not have.
const LevelOccupant& LevelFile::At(const OccupantPlace& p) const {
    const LevelTower& t = p.tower < 0 ? homeTower : visitTowers.at(static_cast<size_t>(p.tower));
    return t.rooms.at(static_cast<size_t>(p.room)).occupants.at(static_cast<size_t>(p.occupant));
}

// Strips the folders and the ending from the source, accepting both kinds of slash:
// "levels/Level12.json" gives "Level12". A source without the ending is returned whole.
std::string LevelFile::Name() const {
    std::string name = source;
    if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name = name.substr(slash + 1);
    // The size test keeps a file called just ".json" from ending up with an empty name.
    if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
    return name;
}

// The number is written without padding, so 7 gives "Level7.json", which Name() turns back into
// "Level7".
std::string LevelFileName(int number) { return "Level" + std::to_string(number) + ".json"; }

namespace {

// A refusal: the field path it concerns and what is wrong.
struct Refusal : std::runtime_error {
    // The path has the form "visitTowers[0].rooms[1].occupants[2].power", since ParseLevelFile
    // uses it to look up the line. It is empty when the root itself is wrong.
    Refusal(std::string p, const std::string& what) : std::runtime_error(what), path(std::move(p)) {}
    std::string path;
};

// The root has an empty path, so its fields stand without a leading dot: "homeTower" at the root,
// then "homeTower.rooms" below it.
std::string Join(const std::string& path, std::string_view field) {
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}

// Keeps a large value from flooding the message: a dump longer than 40 bytes is cut to 37 and
// three dots, 40 in all.
std::string Quoted(const json& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// One JSON object of the file with the fields it may hold; unknown fields are
// refused so that a misspelt name never passes silently.
class Obj {
public:
    // Keeps a reference to the JSON value, not a copy, so the parsed document must outlive the
    // Obj. Refusing non-objects here lets the other methods look up fields without asking again.
    Obj(const json& v, std::string path, std::string_view what) : _v(v), _path(std::move(path)) {
        if (!v.is_object()) throw Refusal(_path, "expected " + std::string(what) + " (a JSON object), found " + Quoted(v));
    }
    const std::string& path() const { return _path; }
    std::string At(std::string_view field) const { return Join(_path, field); }
    // A field written as null counts as present, so the readers with a fallback refuse it as a
    // wrong type instead of using the fallback.
    bool Has(std::string_view field) const { return _v.contains(field); }

    // Every field of the object must be one of `allowed` (plus "note").
    void OnlyFields(std::initializer_list<std::string_view> allowed, std::string_view owner) const {
        // Walks the fields that are present, so it finds strangers but not absences; a required
        // field is caught by Get or by an explicit Has test.
        for (auto it = _v.begin(); it != _v.end(); ++it) {
            if (it.key() == "note") {
                if (!it.value().is_string()) throw Refusal(At("note"), "expected a text, found " + Quoted(it.value()));
                continue;
            }
            bool ok = false;
            for (auto a : allowed) ok = ok || a == it.key();
            if (!ok) throw Refusal(At(it.key()), "unknown field for " + std::string(owner));
        }
    }
    // Returns a reference into the document. The refusal carries the path the absent field would
    // have had.
    const json& Get(std::string_view field) const {
        if (!_v.contains(field)) throw Refusal(At(field), "missing");
        return _v.at(field);
    }
    int32_t Int(std::string_view field) const { return AsInt(Get(field), At(field)); }
    // The fallback covers only an absent field; a field that is present but wrong is still
    // refused.
    int32_t Int(std::string_view field, int32_t fallback) const { return Has(field) ? Int(field) : fallback; }
    float Float(std::string_view field, float fallback) const {
        if (!Has(field)) return fallback;
        const json& v = _v.at(field);
        if (!v.is_number()) throw Refusal(At(field), "expected a number, found " + Quoted(v));
        const double d = v.get<double>();
        // Checked while still a double, before narrowing to float; the limit of one million
        // applies to both signs.
        if (!std::isfinite(d) || std::fabs(d) > 1e6) throw Refusal(At(field), "number out of range");
        return static_cast<float>(d);
    }
    bool Bool(std::string_view field, bool fallback) const {
        if (!Has(field)) return fallback;
        const json& v = _v.at(field);
        if (!v.is_boolean()) throw Refusal(At(field), "expected true or false, found " + Quoted(v));
        return v.get<bool>();
    }
    std::string Text(std::string_view field, std::string fallback) const {
        if (!Has(field)) return fallback;
        const json& v = _v.at(field);
        if (!v.is_string()) throw Refusal(At(field), "expected a text, found " + Quoted(v));
        return v.get<std::string>();
    }
    const json& Array(std::string_view field) const {
        const json& v = Get(field);
        if (!v.is_array()) throw Refusal(At(field), "expected a list, found " + Quoted(v));
        return v;
    }
    // An enumeration by name (or by its number).
    template <typename E, size_t N>
    E Enum(std::string_view field, const std::array<std::string_view, N>& names) const {
        // A number is taken as the position in `names`, so that array must list the enumerators in
        // order from 0 without gaps. For ItemType both "Polllaxe" and 26 give the same value,
        // while 27 falls through to the refusal at the end.
        const json& v = Get(field);
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            if (auto e = EnumFromName<E>(s, names)) return *e;
            throw Refusal(At(field), "unknown value '" + s + "'" + Suggest(s, names));
        }
        if (v.is_number_integer()) {
            const int32_t n = AsInt(v, At(field));
            if (n >= 0 && static_cast<size_t>(n) < N) return static_cast<E>(n);
        }
        throw Refusal(At(field), "expected one of the names, found " + Quoted(v));
    }

    // The JSON library stores whole numbers as unsigned or signed 64-bit values, so each form is
    // compared with the 32-bit range before the cast: 2147483647 passes, 2147483648 is refused
    // rather than wrapped.
    static int32_t AsInt(const json& v, const std::string& path) {
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
                throw Refusal(path, v.dump() + " is outside the signed 32-bit range");
            return static_cast<int32_t>(v.get<uint64_t>());
        }
        if (v.is_number_integer()) {
            const int64_t n = v.get<int64_t>();
            if (n < INT32_MIN || n > INT32_MAX) throw Refusal(path, v.dump() + " is outside the signed 32-bit range");
            return static_cast<int32_t>(n);
        }
        // Both branches refuse; they differ only in the message. 1e10 is reported as out of range,
        // 2.5 as not whole, and 3.0 is refused too because it is written as a fraction.
        if (v.is_number_float()) {
            const double d = v.get<double>();
            if (!std::isfinite(d) || d < INT32_MIN || d > INT32_MAX)
                throw Refusal(path, v.dump() + " is outside the signed 32-bit range");
            throw Refusal(path, "expected a whole number, found " + v.dump());
        }
        throw Refusal(path, "expected a whole number, found " + Quoted(v));
    }

    template <size_t N>
    static std::string Suggest(const std::string& s, const std::array<std::string_view, N>& names) {
        // Offer the closest name when it is a near miss (edit distance <= 2, or case only).
        std::string best;
        // Starting at 3 with a strict comparison admits distances 0 to 2 only, and the earliest
        // name wins a tie. "Pollaxe" is one insertion from "Polllaxe" and gets the hint; a word
        // unlike all the names gets none.
        size_t bestD = 3;
        for (auto n : names) {
            const size_t d = Distance(s, n);
            if (d < bestD) { bestD = d; best = n; }
        }
        return best.empty() ? std::string{} : " (did you mean '" + best + "'?)";
    }
    // Edit distance that ignores case, so "sword" is at 0 from "Sword". Only two rows of the table
    // are kept: prev[j] is the cost of turning the part of `a` handled so far into the first j
    // characters of `b`.
    static size_t Distance(std::string_view a, std::string_view b) {
        std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
        // With nothing of `a` used yet, reaching j characters takes j insertions.
        for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
        for (size_t i = 1; i <= a.size(); ++i) {
            cur[0] = i;
            for (size_t j = 1; j <= b.size(); ++j) {
                // The cast to unsigned char is needed because std::tolower is undefined for
                // negative values, which plain char may hold for bytes outside ASCII.
                const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                                  std::tolower(static_cast<unsigned char>(b[j - 1]));
                // The three candidates are a deletion, an insertion and a replacement, the last
                // one free when the letters match. Two swapped letters therefore cost 2, as in
                // "Swrod" for "Sword".
                cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
            }
            std::swap(prev, cur);
        }
        // The last swap moved the finished row into prev. If `a` is empty the loop never runs and
        // the first row already gives the length of `b`.
        return prev[b.size()];
    }

private:
    const json& _v;
    std::string _path;
};

}  // namespace

// Tells which EquipType values an item class accepts. ReadOccupant calls it after filling in the
// fallback, so the fallbacks for chest and lock must stay in the accepted set.
bool ServesEquip(OccupantClass cls, ItemType t) {
    switch (cls) {
        case OccupantClass::ItemEquip:
            switch (t) {
                case ItemType::Sword: case ItemType::Gloves: case ItemType::Food: case ItemType::Shield:
                case ItemType::Key: case ItemType::Knife: case ItemType::HolyWater: case ItemType::Axe:
                case ItemType::SwordJapan: case ItemType::Shuriken: case ItemType::SwordBlood:
                case ItemType::Ice: case ItemType::Fire: case ItemType::Electric: case ItemType::Poison:
                case ItemType::Mace: case ItemType::Bow2: case ItemType::Polllaxe:
                    return true;
                // None lands here as well, so an ItemEquip can't be written without a real kind.
                default:
                    return false;
            }
        case OccupantClass::ItemTrap:
            return t == ItemType::BrokenBrick || t == ItemType::Trap || t == ItemType::Bomb || t == ItemType::Bow;
        case OccupantClass::ItemChest: return t == ItemType::Chest;
        case OccupantClass::ItemLock: return t == ItemType::Lock;
        // The remaining classes put no limit on the value, which lets a teleport pass with the
        // fallback None.
        default: return true;
    }
}

namespace {

// Accepts a hex text or a list of channels, and names the single channel in the path when one is
// wrong, as in "bloodColor[1]".
Color ReadColor(const json& v, const std::string& path) {
    if (v.is_string()) {
        Color c;
        if (!Color::FromHex(v.get<std::string>().c_str(), c))
            throw Refusal(path, "expected \"#rrggbb\" or \"#rrggbbaa\", found " + Quoted(v));
        return c;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so a list of three channels gives an opaque colour.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) throw Refusal(path + "[" + std::to_string(i) + "]", "expected a number");
            const double d = v[i].get<double>();
            // Written as a negated range so that a value which compares false with everything,
            // such as NaN, would be refused too.
            if (!(d >= 0 && d <= 1)) throw Refusal(path + "[" + std::to_string(i) + "]", "colour channels run from 0 to 1");
            ch[i] = static_cast<float>(d);
        }
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    throw Refusal(path, "expected [r, g, b] or [r, g, b, a] in 0..1, or \"#rrggbb\", found " + Quoted(v));
}

// The events the figure of a fighting class sends during its animations, read
// once from its skeleton file; null when the class has no figure to ask.
struct AttackEventSet {
    // Kept only for the refusal text, which tells the level's author where the event names come
    // from.
    std::string file;
    // The union over the animations of the skeleton: a name counts as known if at least one
    // animation sends it.
    std::set<std::string> names;
};

const AttackEventSet* AttackEventsOf(OccupantClass cls) {
    // Items and the princess do not fight, so there is nothing to check for them.
    if (cls != OccupantClass::Player && !IsEnemyClass(cls)) return nullptr;
    static std::mutex mutex;
    static std::map<OccupantClass, std::optional<AttackEventSet>> cache;
    // Held during the load as well, so two threads asking for the same class can't both read the
    // file or see a half-filled entry.
    const std::lock_guard lock(mutex);
    // The new entry is an empty optional. If the load fails it stays empty, and later calls return
    // null at once without trying the file again.
    auto [it, fresh] = cache.try_emplace(cls);
    if (fresh) {
        const std::string file =
            "skeletons/" + std::string(cls == OccupantClass::Player ? std::string_view("Hero") : ToString(cls)) + ".json";
        if (auto data = SkeletonData::LoadFile(ResolveAssetFile(file))) {
            AttackEventSet set{file, {}};
            for (const auto& anim : data->animations())
                for (const auto& e : anim->events()) set.names.insert(e.name);
            it->second = std::move(set);
        }
    }
    // The pointer stays valid after the lock is released: map nodes do not move when others are
    // added, and an entry is written only on the call that created it.
    return it->second ? &*it->second : nullptr;
}

// Reads one occupant in three steps: the class, then the fields that class may hold, then for
// items the agreement between class, equip and power. The path is kept in the result so that later
// checks can still point at the right line.
LevelOccupant ReadOccupant(const json& v, const std::string& path) {
    Obj o(v, path, "an occupant");
    LevelOccupant occ;
    occ.path = path;
    // A class that is not a text is refused here; an absent one gives an empty text and is caught
    // by the next line with its own message.
    const std::string clsName = o.Text("class", "");
    if (!o.Has("class")) throw Refusal(o.At("class"), "missing (every occupant names its class)");
    auto cls = ParseOccupantClass(clsName);
    if (!cls) throw Refusal(o.At("class"), "unknown class '" + clsName + "'" + Obj::Suggest(clsName, kOccupantClassNames));
    occ.cls = *cls;
    const std::string owner = clsName;
    // Read before the class decides its fields, yet still refused further down where the list
    // omits it, as for ItemChest.
    if (o.Has("bloodColor")) occ.bloodColor = ReadColor(o.Get("bloodColor"), o.At("bloodColor"));

    // With `required` false an absent power means 0, which the princess uses; enemies and the
    // items with a power of their own must state it.
    auto nonNegativePower = [&](bool required) {
        occ.power = required ? o.Int("power") : o.Int("power", 0);
        if (occ.power < 0) throw Refusal(o.At("power"), "power must be 0 or more");
    };
    // An absent field keeps the default name held by LevelOccupant, and that default goes through
    // the same check as a written name. If the figure can't be loaded, the names are accepted
    // without the check.
    auto attackEvents = [&] {
        occ.onAttackEvent = o.Text("onAttackEvent", occ.onAttackEvent);
        occ.endAttackEvent = o.Text("endAttackEvent", occ.endAttackEvent);
        if (occ.onAttackEvent.empty()) throw Refusal(o.At("onAttackEvent"), "must not be empty");
        if (occ.endAttackEvent.empty()) throw Refusal(o.At("endAttackEvent"), "must not be empty");
        // A name the figure never sends leaves the fight waiting for it forever.
        if (const AttackEventSet* sent = AttackEventsOf(occ.cls)) {
            for (const char* field : {"onAttackEvent", "endAttackEvent"}) {
                // The first letter is enough to tell the two field names apart: 'o' for
                // onAttackEvent, 'e' for endAttackEvent.
                const std::string& name = field[0] == 'o' ? occ.onAttackEvent : occ.endAttackEvent;
                if (sent->names.count(name)) continue;
                std::string known;
                for (const auto& n : sent->names) known += (known.empty() ? "" : ", ") + n;
                throw Refusal(o.At(field), "'" + name + "' is not an event of " + sent->file + " (it sends " +
                                               (known.empty() ? std::string("none") : known) + ")");
            }
        }
    };

    if (occ.cls == OccupantClass::Player) {
        o.OnlyFields({"class", "power", "equip", "bloodColor", "skinLess", "skinWolfGhost", "onAttackEvent",
                      "endAttackEvent"}, owner);
        occ.power = o.Int("power");
        // Stricter than for enemies, whose power may be 0.
        if (occ.power < 1) throw Refusal(o.At("power"), "the hero must start with power 1 or more");
        occ.equip = o.Has("equip") ? o.Enum<ItemType>("equip", kItemTypeNames) : ItemType::None;
        occ.skinLess = o.Text("skinLess", "");
        occ.skinWolfGhost = o.Text("skinWolfGhost", "");
        attackEvents();
    } else if (occ.cls == OccupantClass::Princess) {
        o.OnlyFields({"class", "power", "bloodColor", "locks"}, owner);
        nonNegativePower(false);
        occ.locks = o.Int("locks", 0);
        if (occ.locks < 0 || occ.locks > 2) throw Refusal(o.At("locks"), "a princess has 0, 1 or 2 lock pictures");
    } else if (IsEnemyClass(occ.cls)) {
        // Only these two enemy classes have a field of their own; the rest share one list, so
        // isSword on another enemy is refused as unknown.
        if (occ.cls == OccupantClass::EnemyMelee) {
            o.OnlyFields({"class", "power", "bloodColor", "isSword", "onAttackEvent", "endAttackEvent"}, owner);
            occ.isSword = o.Bool("isSword", false);
        } else if (occ.cls == OccupantClass::EnemyKraken1) {
            o.OnlyFields({"class", "power", "bloodColor", "tentacles", "onAttackEvent", "endAttackEvent"}, owner);
            occ.tentacles = o.Int("tentacles", 0);
            // The count matters beyond this occupant: CheckConsistency compares it with the number
            // of plain krakens in the level.
            if (occ.tentacles < 0 || occ.tentacles > 16) throw Refusal(o.At("tentacles"), "tentacles run from 0 to 16");
        } else {
            o.OnlyFields({"class", "power", "bloodColor", "onAttackEvent", "endAttackEvent"}, owner);
        }
        nonNegativePower(true);
        attackEvents();
    } else {
        // Item classes only choose their field list here; equip and power are read after the
        // switch because their rules cross the classes.
        switch (occ.cls) {
            case OccupantClass::ItemEquip:
                o.OnlyFields({"class", "equip", "power", "skin"}, owner);
                occ.skin = o.Text("skin", "");
                break;
            case OccupantClass::ItemTrap:
                o.OnlyFields({"class", "equip", "power"}, owner);
                break;
            case OccupantClass::ItemChest:
            case OccupantClass::ItemLock:
                o.OnlyFields({"class", "equip"}, owner);
                break;
            case OccupantClass::ItemTeleport:
                o.OnlyFields({"class", "pair"}, owner);
                if (!o.Has("pair")) throw Refusal(o.At("pair"), "missing (a teleport names its pair)");
                occ.pair = o.Text("pair", "");
                if (occ.pair.empty()) throw Refusal(o.At("pair"), "must not be empty");
                break;
            case OccupantClass::GemHandles:
                o.OnlyFields({"class", "equip", "gems", "duration", "durationIncreasePerGem"}, owner);
                occ.gems = o.Int("gems");
                if (occ.gems < 1 || occ.gems > 50) throw Refusal(o.At("gems"), "a gem pile holds 1 to 50 gems");
                // The present value serves as the fallback, so the defaults live in LevelOccupant
                // alone.
                occ.duration = o.Float("duration", occ.duration);
                occ.durationIncreasePerGem = o.Float("durationIncreasePerGem", occ.durationIncreasePerGem);
                if (occ.duration < 0) throw Refusal(o.At("duration"), "must be 0 or more");
                if (occ.durationIncreasePerGem < 0) throw Refusal(o.At("durationIncreasePerGem"), "must be 0 or more");
                break;
            default:
                break;
        }
        // Classes with one natural kind need not write it. ItemEquip and ItemTrap would get None,
        // so they are made to name their kind just below.
        const ItemType fallback = occ.cls == OccupantClass::ItemChest   ? ItemType::Chest
                                  : occ.cls == OccupantClass::ItemLock  ? ItemType::Lock
                                  : occ.cls == OccupantClass::GemHandles ? ItemType::Gem
                                                                         : ItemType::None;
        if (occ.cls == OccupantClass::ItemEquip || occ.cls == OccupantClass::ItemTrap) {
            if (!o.Has("equip")) throw Refusal(o.At("equip"), "missing (" + owner + " needs its EquipType)");
        }
        occ.equip = o.Has("equip") ? o.Enum<ItemType>("equip", kItemTypeNames) : fallback;
        // Tested after the fallback, so a written value gets no exemption: a chest with equip
        // "Sword" is refused, a chest without equip passes as Chest.
        if (!ServesEquip(occ.cls, occ.equip)) {
            std::string why = owner + " does not serve EquipType " + std::string(ToString(occ.equip));
            // The two hints cover opposite mistakes: an ItemLock given another kind, and another
            // class given the kind Lock.
            if (occ.cls == OccupantClass::ItemLock) why += " (a lock must be Lock: the rooms look for EquipType Lock)";
            if (occ.equip == ItemType::Lock) why += " (a lock is an ItemLock)";
            throw Refusal(o.At("equip"), why);
        }
        if (occ.cls == OccupantClass::ItemEquip || occ.cls == OccupantClass::ItemTrap) {
            // For these kinds a written power would have no effect, so it is refused rather than
            // dropped, and occ.power keeps its default. The other kinds must state a power.
            if (BoardRules::IgnoresOwnPower(occ.equip)) {
                if (o.Has("power"))
                    throw Refusal(o.At("power"), std::string(ToString(occ.equip)) + " ignores power (its amount follows the hero's power)");
            } else {
                nonNegativePower(true);
            }
        }
    }
    return occ;
}

// The `home` flag changes the wording and one rule: a home room may be empty, a visit room may
// not. Who may stand where is left to CheckConsistency.
LevelTower ReadTower(const json& v, const std::string& path, bool home) {
    Obj o(v, path, "a tower");
    o.OnlyFields({"rooms"}, home ? "the home tower" : "a visit tower");
    const json& rooms = o.Array("rooms");
    if (rooms.empty()) throw Refusal(o.At("rooms"), "a tower needs at least one room");
    if (rooms.size() > static_cast<size_t>(kMaxRoomsPerTower))
        throw Refusal(o.At("rooms"), "at most " + std::to_string(kMaxRoomsPerTower) + " rooms per tower");
    LevelTower tower;
    for (size_t r = 0; r < rooms.size(); ++r) {
        const std::string rp = o.At("rooms") + "[" + std::to_string(r) + "]";
        Obj ro(rooms[r], rp, "a room");
        ro.OnlyFields({"occupants"}, "a room");
        LevelRoom room;
        // A room without the field is the same as one with an empty list.
        if (ro.Has("occupants")) {
            const json& occs = ro.Array("occupants");
            if (occs.size() > static_cast<size_t>(kMaxOccupantsPerRoom))
                throw Refusal(ro.At("occupants"), "at most " + std::to_string(kMaxOccupantsPerRoom) + " occupants per room");
            for (size_t i = 0; i < occs.size(); ++i)
                room.occupants.push_back(ReadOccupant(occs[i], ro.At("occupants") + "[" + std::to_string(i) + "]"));
        }
        if (!home && room.occupants.empty())
            throw Refusal(rp, "a visit room with nothing in it can never be entered");
        tower.rooms.push_back(std::move(room));
    }
    return tower;
}

// Checks what no single occupant can show, such as counts, pairs and the win condition, and throws
// at the first breach. The level is not const because the places of the hero, the lock and the
// teleport partners are written into it on the way.
void CheckConsistency(LevelFile& level) {
    // The hero: exactly one, standing in the home tower, which holds nothing else.
    int heroes = 0;
    for (size_t r = 0; r < level.homeTower.rooms.size(); ++r) {
        const auto& room = level.homeTower.rooms[r];
        for (size_t i = 0; i < room.occupants.size(); ++i) {
            const auto& occ = room.occupants[i];
            if (occ.cls != OccupantClass::Player)
                throw Refusal(occ.path + ".class", "the home tower holds only the hero, found " + std::string(ToString(occ.cls)));
            if (++heroes > 1) throw Refusal(occ.path, "a second hero (a level has exactly one Player)");
            // Tower -1 is the mark that At() reads as the home tower.
            level.hero = {-1, static_cast<int32_t>(r), static_cast<int32_t>(i)};
        }
    }
    // Past this line there is exactly one hero, so a Player found in a visit tower is one too
    // many.
    if (heroes == 0) throw Refusal("homeTower", "no hero: one room of the home tower must hold the Player");

    // These totals run over all visit towers together; the flags for lock and key inside the loop
    // start afresh in each room.
    int princesses = 0, keys = 0, chests = 0, gemPiles = 0, locks = 0, plainKrakens = 0, krakenBodies = 0,
        krakenFamily = 0, tentacles = 0, visitRooms = 0, visitOccupants = 0, fullRooms = 0;
    bool lockedPrincess = false;
    std::string firstChestPath, secondBodyPath, lastKrakenPath;
    // Gathers the teleport ends under their label in reading order. They can be judged only after
    // the loop, since the partner may stand in a later room.
    std::map<std::string, std::vector<OccupantPlace>> pairs;

    for (size_t t = 0; t < level.visitTowers.size(); ++t) {
        auto& tower = level.visitTowers[t];
        for (size_t r = 0; r < tower.rooms.size(); ++r) {
            ++visitRooms;
            auto& room = tower.rooms[r];
            bool roomHasLock = false, roomHasKey = false;
            // The counter rises only for a room that is exactly full, because && skips the rest
            // otherwise; larger rooms were already refused by ReadTower. The refusal points at the
            // last occupant, the one to move.
            if (room.occupants.size() == static_cast<size_t>(kMaxOccupantsPerRoom) && ++fullRooms > kMaxFullRooms)
                throw Refusal(room.occupants.back().path,
                              "a second room of " + std::to_string(kMaxOccupantsPerRoom) + " occupants (a level may hold " +
                                  std::to_string(kMaxFullRooms) + "; the other rooms hold at most " +
                                  std::to_string(kMaxOccupantsPerRoom - 1) + ")");
            for (size_t i = 0; i < room.occupants.size(); ++i) {
                ++visitOccupants;
                auto& occ = room.occupants[i];
                const OccupantPlace here{static_cast<int32_t>(t), static_cast<int32_t>(r), static_cast<int32_t>(i)};
                switch (occ.cls) {
                    case OccupantClass::Player:
                        throw Refusal(occ.path, heroes >= 1 ? "a second hero (a level has exactly one Player)"
                                                            : "the hero stands in the home tower");
                    case OccupantClass::Princess:
                        if (++princesses > 1) throw Refusal(occ.path, "a second princess (a level has at most one)");
                        // Remembered for later, because the key may come after the princess in the
                        // file.
                        lockedPrincess = occ.IsLocked();
                        break;
                    case OccupantClass::ItemChest:
                        ++chests;
                        if (firstChestPath.empty()) firstChestPath = occ.path;
                        break;
                    case OccupantClass::GemHandles: ++gemPiles; break;
                    case OccupantClass::ItemLock:
                        if (++locks > 1)
                            throw Refusal(occ.path, "a second lock (the key only ever opens the first one)");
                        // Stored as indices, so the order of towers, rooms and occupants must not
                        // change after this pass.
                        level.lock = here;
                        roomHasLock = true;
                        break;
                    case OccupantClass::ItemTeleport:
                        // Since only the first slot is allowed, a room can hold at most one
                        // teleport.
                        if (i != 0)
                            throw Refusal(occ.path, "a teleport stands first in its room (nearest the door), so that the hero "
                                                    "coming out of it meets the rest of the room in order");
                        pairs[occ.pair].push_back(here);
                        break;
                    // Only this class counts against the tentacles of the great kraken. The
                    // numbered parts join the family count, which demands that a great kraken
                    // exists.
                    case OccupantClass::EnemyKraken: ++plainKrakens; ++krakenFamily; lastKrakenPath = occ.path; break;
                    case OccupantClass::EnemyKraken1:
                        if (++krakenBodies > 1) secondBodyPath = occ.path;
                        tentacles += occ.tentacles;
                        ++krakenFamily;
                        lastKrakenPath = occ.path;
                        break;
                    case OccupantClass::EnemyKraken2: case OccupantClass::EnemyKraken3: case OccupantClass::EnemyKraken4:
                    case OccupantClass::EnemyKraken5: case OccupantClass::EnemyKraken6:
                        ++krakenFamily;
                        lastKrakenPath = occ.path;
                        break;
                    default: break;
                }
                if (occ.cls == OccupantClass::ItemEquip && occ.equip == ItemType::Key) {
                    ++keys;
                    roomHasKey = true;
                }
            }
            // The lock itself is the only occupant here, so the room offers nothing to go in for.
            if (roomHasLock && room.occupants.size() < 2)
                throw Refusal(level.At(level.lock).path, "a room holding only a lock can never be entered");
            // Checked after the whole room is read, so the order of key and lock within it does
            // not matter.
            if (roomHasLock && roomHasKey)
                throw Refusal(level.At(level.lock).path, "the key lies in the room its lock closes; put it where the hero can reach it");
        }
    }
    if (visitRooms > kMaxVisitRooms) throw Refusal("visitTowers", "at most " + std::to_string(kMaxVisitRooms) + " visit rooms in all");
    if (visitOccupants > kMaxVisitOccupants)
        throw Refusal("visitTowers", "at most " + std::to_string(kMaxVisitOccupants) + " occupants in all");

    // Each label must end up with exactly two ends in different rooms of one tower. The map is
    // sorted by label, so with several faulty pairs the same one is reported each time.
    for (auto& [label, places] : pairs) {
        const LevelOccupant& first = level.At(places[0]);
        if (places.size() == 1) throw Refusal(first.path + ".pair", "teleport '" + label + "' has no pair (no other teleport names it)");
        // The third end in reading order is the one blamed.
        if (places.size() > 2)
            throw Refusal(level.At(places[2]).path + ".pair", "teleport pair '" + label + "' is named by more than two teleports");
        const OccupantPlace a = places[0], b = places[1];
        if (a.tower != b.tower)
            throw Refusal(level.At(b).path + ".pair", "teleport pair '" + label + "' joins two towers; both ends stand in one visit tower");
        if (a.room == b.room) throw Refusal(level.At(b).path + ".pair", "teleport pair '" + label + "' has both ends in one room");
        auto link = [&](OccupantPlace from, OccupantPlace to) {
            // Walks the towers directly because At() gives only const access.
            auto& occ = level.visitTowers[static_cast<size_t>(from.tower)].rooms[static_cast<size_t>(from.room)]
                            .occupants[static_cast<size_t>(from.occupant)];
            occ.pairTower = to.tower;
            occ.pairRoom = to.room;
            occ.pairOccupant = to.occupant;
        };
        // Linked both ways, so each end knows the other: ends in rooms 0 and 3 of one tower store
        // pairRoom 3 and 0.
        link(a, b);
        link(b, a);
    }

    // The checks from here on need the totals of the whole level, so they can't move into the
    // loop.
    if (locks > 0 && keys == 0) throw Refusal(level.At(level.lock).path, "a lock but no key anywhere to open it");
    if (chests > 0 && !BoardRules::WonByTaking(OccupantClass::ItemChest, level.condition))
        throw Refusal(firstChestPath, "a chest on a " + std::string(ToString(level.condition)) +
                                          " level: an opened chest is found again and again, so chests stand only on CollectChest levels");
    // Makes sure that what the condition asks for is present at all. Kill conditions are not
    // covered here; DesignProblems only remarks on them.
    switch (level.condition) {
        case ELevelCondition::CollectChest:
            if (chests == 0) throw Refusal("condition", "a CollectChest level without a chest");
            if (keys == 0) throw Refusal("condition", "a CollectChest level without a key (every chest needs the key)");
            break;
        case ELevelCondition::CollectGold:
            if (gemPiles == 0) throw Refusal("condition", "a CollectGold level without a gem pile");
            break;
        case ELevelCondition::SavePrincess:
            if (princesses == 0) throw Refusal("condition", "a SavePrincess level without a princess");
            break;
        default: break;
    }
    if (lockedPrincess && keys == 0) throw Refusal("condition", "the princess is locked but there is no key");
    // The last kraken seen is blamed, because there is no great kraken to point at.
    if (krakenFamily > 0 && krakenBodies == 0)
        throw Refusal(lastKrakenPath, "Kraken parts without the great kraken (EnemyKraken1)");
    if (krakenBodies > 1) throw Refusal(secondBodyPath, "a second great kraken (a Kraken level holds one EnemyKraken1)");
    // By now at most one great kraken is left, so the sum is its own count. Two tentacles allow
    // two plain krakens and refuse a third; spare tentacles are fine.
    if (plainKrakens > tentacles)
        throw Refusal(lastKrakenPath, std::to_string(plainKrakens) + " plain EnemyKraken but only " + std::to_string(tentacles) +
                                          " tentacles on the great kraken (each plain kraken takes one with it)");
}

// Bounds a lesson of the other kinds; the first lesson has its own limit of one step.
inline constexpr int kMaxLessonSteps = 16;

// The lesson block; its rooms are checked against the towers read before it.
Lesson ReadLesson(const json& v, const LevelFile& level) {
    Obj o(v, "lesson", "a lesson");
    o.OnlyFields({"kind", "steps"}, "a lesson");
    Lesson lesson;
    lesson.kind = o.Enum<LessonKind>("kind", kLessonKindNames);
    const json& steps = o.Array("steps");
    if (steps.empty()) throw Refusal(o.At("steps"), "a lesson needs at least one step");
    // Tested before the general limit, so a first lesson with too many steps gets the more telling
    // message.
    if (lesson.kind == LessonKind::First && steps.size() != 1)
        throw Refusal(o.At("steps"), "the first lesson has exactly one step (the drag it shows)");
    if (steps.size() > static_cast<size_t>(kMaxLessonSteps))
        throw Refusal(o.At("steps"), "at most " + std::to_string(kMaxLessonSteps) + " steps");
    for (size_t i = 0; i < steps.size(); ++i) {
        Obj so(steps[i], o.At("steps") + "[" + std::to_string(i) + "]", "a lesson step");
        so.OnlyFields({"tower", "room", "caption"}, "a lesson step");
        LessonStep step;
        step.path = so.path();
        // The tower may be left out and then means the first visit tower; the room must be stated.
        // Both count from 0 and never refer to the home tower.
        step.tower = so.Int("tower", 0);
        step.room = so.Int("room");
        step.caption = so.Text("caption", "");
        const int towers = static_cast<int>(level.visitTowers.size());
        // Must come before the room check, which uses this index to reach the tower.
        if (step.tower < 0 || step.tower >= towers)
            throw Refusal(so.At("tower"), "no visit tower " + std::to_string(step.tower) + " (the level has " +
                                              std::to_string(towers) + ")");
        const int rooms = static_cast<int>(level.visitTowers[static_cast<size_t>(step.tower)].rooms.size());
        if (step.room < 0 || step.room >= rooms)
            throw Refusal(so.At("room"), "no room " + std::to_string(step.room) + " in visitTowers[" +
                                             std::to_string(step.tower) + "] (it has " + std::to_string(rooms) + ")");
        lesson.steps.push_back(std::move(step));
    }
    return lesson;
}

// The order matters: the towers are read first, CheckConsistency needs all of them, and the lesson
// needs their room counts. "$schema" is let through for editors but not read.
LevelFile ReadLevel(const json& root) {
    Obj o(root, "", "a level");
    o.OnlyFields({"$schema", "format", "notes", "condition", "DurationMoveCamera", "theme", "background", "homeTower",
                  "visitTowers", "lesson"}, "a level");
    LevelFile level;
    // A file without the field counts as format 1. It is tested first, so a file of another format
    // is refused for that and not for some later detail.
    level.format = o.Int("format", 1);
    if (level.format != 1) throw Refusal("format", "unknown format " + std::to_string(level.format) + " (this game reads format 1)");
    level.notes = o.Text("notes", "");
    level.condition = o.Enum<ELevelCondition>("condition", kELevelConditionNames);
    level.DurationMoveCamera = o.Float("DurationMoveCamera", 0);
    if (level.DurationMoveCamera < 0) throw Refusal("DurationMoveCamera", "must be 0 or more");
    // Without the field the theme keeps the default of LevelFile.
    if (o.Has("theme")) level.theme = o.Enum<LevelTheme>("theme", kLevelThemeNames);
    level.background = o.Text("background", "");
    level.homeTower = ReadTower(o.Get("homeTower"), "homeTower", true);
    const json& visits = o.Array("visitTowers");
    if (visits.empty()) throw Refusal("visitTowers", "a level needs at least one visit tower");
    if (visits.size() > static_cast<size_t>(kMaxVisitTowers))
        throw Refusal("visitTowers", "at most " + std::to_string(kMaxVisitTowers) + " visit towers");
    for (size_t t = 0; t < visits.size(); ++t)
        level.visitTowers.push_back(ReadTower(visits[t], "visitTowers[" + std::to_string(t) + "]", false));
    // Needs the whole list of visit towers in place, since keys, locks and pairs are counted
    // across it.
    CheckConsistency(level);
    if (o.Has("lesson")) level.lesson = ReadLesson(o.Get("lesson"), level);
    return level;
}

}  // namespace

// Returns a level only if the whole text passes; otherwise the result is empty and `error` tells
// why. A Refusal ends here and does not reach the caller.
std::optional<LevelFile> ParseLevelFile(std::string_view text, const std::string& sourceName, std::string& error) {
    JsonLimits limits;
    limits.maxBytes = kMaxLevelFileBytes;
    // Without the recorded lines LineOf would have nothing to map the path of a refusal to.
    limits.recordLines = true;
    auto doc = ParseJson(text, sourceName, error, limits);
    if (!doc) return std::nullopt;
    try {
        LevelFile level = ReadLevel(doc->root);
        // Set only after reading; the readers work with field paths and do not need the source.
        level.source = sourceName;
        return level;
    } catch (const Refusal& r) {
        // Gives, for example, "Level3.json:12: homeTower.rooms: a tower needs at least one room".
        // The path part is left out when the root itself is refused.
        error = sourceName + ":" + std::to_string(doc->LineOf(r.path)) + ": " + (r.path.empty() ? "" : r.path + ": ") + r.what();
        return std::nullopt;
    }
}

// The same byte limit holds for reading and for parsing. The path becomes the level's source, from
// which Name() takes the short name.
std::optional<LevelFile> LoadLevelFile(const std::string& path, std::string& error) {
    auto text = ReadTextFile(path, kMaxLevelFileBytes, error);
    if (!text) return std::nullopt;
    return ParseLevelFile(*text, path, error);
}

// Lists things that are allowed by the format but play badly; an empty list means none were found.
// Unlike the reader it goes on after a finding. The level must have at least one visit tower, as
// any level from ParseLevelFile has.
std::vector<std::string> DesignProblems(const LevelFile& level) {
    std::vector<std::string> problems;
    // Tells whether a class is the monster a kill condition is named for. Conditions without a
    // case accept any class, so there an enemy of whatever kind is enough.
    auto featured = [](ELevelCondition c, OccupantClass k) {
        switch (c) {
            case ELevelCondition::KillDemon: return k == OccupantClass::EnemyDemon;
            case ELevelCondition::KillDragon: return k == OccupantClass::EnemyDragon;
            case ELevelCondition::KillGhost: return k == OccupantClass::EnemyGhost;
            case ELevelCondition::KillWolf: return k == OccupantClass::EnemyWolf || k == OccupantClass::EnemyWolfGhost;
            case ELevelCondition::KillBear: return k == OccupantClass::EnemyBear;
            case ELevelCondition::KillBone: return k == OccupantClass::EnemyMelee || k == OccupantClass::EnemyRange;
            case ELevelCondition::KillYeti: return k == OccupantClass::EnemyYeti;
            case ELevelCondition::KillPoliceStick: return k == OccupantClass::EnemyPoliceStick;
            case ELevelCondition::KillSpider: return k == OccupantClass::EnemySpider || k == OccupantClass::EnemySpider2;
            case ELevelCondition::KillDragonGold: return k == OccupantClass::EnemyDragonGold;
            case ELevelCondition::KillFire: return k == OccupantClass::EnemyFire;
            default: return true;
        }
    };
    bool hasFeatured = false;
    for (const auto& tower : level.visitTowers)
        for (const auto& room : tower.rooms)
            for (const auto& occ : room.occupants) {
                // The enemy test comes first because the default case of `featured` would also say
                // yes to items.
                hasFeatured = hasFeatured || (IsEnemyClass(occ.cls) && featured(level.condition, occ.cls));
                if (IsEnemyClass(occ.cls) && occ.power < 1) problems.push_back(occ.path + ": an enemy with power 0 shows no number");
                // Kinds that ignore their own power are left out, since the reader refuses a power
                // for them and a 0 there says nothing.
                if ((occ.cls == OccupantClass::ItemEquip || occ.cls == OccupantClass::ItemTrap) && !BoardRules::IgnoresOwnPower(occ.equip) &&
                    occ.power < 1)
                    problems.push_back(occ.path + ": an item with power 0 shows no number and does nothing");
                if (occ.cls == OccupantClass::GemHandles && !BoardRules::WonByTaking(occ.cls, level.condition))
                    problems.push_back(occ.path + ": a gem pile on a level that is not CollectGold stays in its room forever");
            }
    // KillAll names no special monster, so it is left to the check of the last tower below.
    if (IsKillGroup(level.condition) && level.condition != ELevelCondition::KillAll && !hasFeatured)
        problems.push_back(std::string(ToString(level.condition)) + " level without its monster");
    // Looks at the last visit tower alone: with two towers and all the enemies in the first, the
    // remark is made although the level has enemies.
    if (BoardRules::WonByClearing(level.condition)) {
        bool enemyInLast = false;
        for (const auto& room : level.visitTowers.back().rooms)
            for (const auto& occ : room.occupants) enemyInLast = enemyInLast || IsEnemyClass(occ.cls);
        if (!enemyInLast) problems.push_back("the last visit tower of a kill level holds no enemy, so clearing it never wins");
    }
    return problems;
}

}  // namespace lf
