/*
 * Turns skeleton JSON into a read-only SkeletonData and keeps the results in a cache keyed by
 * path. SkeletonDataCache::Get resolves the path, LoadFile reads the text, and SkeletonLoader
 * checks and fills the data. The loader reads bones, slots, skins and animations in that order,
 * because each section names things from earlier ones and stores them as indexes. The first bad
 * field ends the load, and callers see a null pointer with a message. The cache is shared between
 * threads and remembers failures as well until it is cleared.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/base/AssetLocation.h"
#include "engine/base/Log.h"
#include "engine/base/JsonReader.h"
#include "engine/render/TextureCache.h"

namespace lf {

using nlohmann::json;

// The asset folder wins over the generated one. When neither has the file the asset path is
// returned, so a later read error names the usual place. Empty and absolute paths come back
// unchanged.
std::string ResolveAssetFile(std::string_view relative) {
    std::string rel(relative);
    if (rel.empty() || rel.front() == '/') return rel;
    // With an error code exists() reports a failed lookup as false instead of throwing.
    std::error_code ec;
    std::string inAssets = TextureCache::AssetDir() + "/" + rel;
    if (std::filesystem::exists(inAssets, ec)) return inAssets;
    std::string generated = AssetLocation::GeneratedDir() + "/" + rel;
    if (std::filesystem::exists(generated, ec)) return generated;
    return inAssets;
}

// Reads one skeleton file into a SkeletonData. Collects the first error with
// the path of the offending field and stops there.
class SkeletonLoader {
public:
    // `source` is not opened here: it prefixes the messages, is stored in the data, and its stem
    // names a skeleton that has no name of its own.
    explicit SkeletonLoader(std::string source) : _source(std::move(source)) {}

    std::shared_ptr<SkeletonData> Load(std::string_view text);
    const std::string& error() const { return _error; }

private:
    // Carries nothing, since the message is already in `_error`; Load catches it, so it does not
    // reach callers.
    struct Fail {};
    // Gives messages such as "hero.json: bones[2].name: empty"; an empty field leaves out the
    // middle part. It does not return, so code after a failed check can rely on the value.
    [[noreturn]] void Error(const std::string& field, const std::string& what) {
        _error = _source + ": " + (field.empty() ? "" : field + ": ") + what;
        throw Fail{};
    }
    // Only an absent key gives the fallback. An explicit null is an error here, while Text, Object
    // and Array treat null as absent.
    float Number(const json& obj, const char* key, float fallback, const std::string& field) {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (!it->is_number()) Error(field + "." + key, "expected a number");
        double v = it->get<double>();
        if (!std::isfinite(v)) Error(field + "." + key, "expected a finite number");
        return static_cast<float>(v);
    }
    // The 0 passed on is never used as a fallback, because the key is known to exist by then.
    float RequiredNumber(const json& obj, const char* key, const std::string& field) {
        if (!obj.contains(key)) Error(field + "." + key, "missing");
        return Number(obj, key, 0, field);
    }
    // An optional text that is absent, null or "" comes back empty in each case. Callers that must
    // tell a missing key from null test contains() first.
    std::string Text(const json& obj, const char* key, const std::string& field, bool required) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) {
            if (required) Error(field + "." + key, "missing");
            return {};
        }
        if (!it->is_string()) Error(field + "." + key, "expected text");
        return it->get<std::string>();
    }
    // White is the neutral tint, so a part without a colour is drawn unchanged.
    Color ColorOf(const json& obj, const char* key, const std::string& field) {
        std::string hex = Text(obj, key, field, false);
        if (hex.empty()) return Color::White();
        Color c;
        if (!Color::FromHex(hex.c_str(), c)) Error(field + "." + key, "expected \"#rrggbb\" or \"#rrggbbaa\"");
        return c;
    }
    // Returns a reference into the parsed document, or to a shared empty object, so callers can
    // loop without a null test. The reference into the document is good just as long as the
    // document lives.
    const json& Object(const json& parent, const char* key, const std::string& field) {
        // Initialisation of a local static is thread-safe, which matters because different files
        // can be loading on several threads at once.
        static const json kEmpty = json::object();
        auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) return kEmpty;
        if (!it->is_object()) Error(field.empty() ? key : field + "." + key, "expected an object");
        return *it;
    }
    const json& Array(const json& parent, const char* key, const std::string& field) {
        static const json kEmpty = json::array();
        auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) return kEmpty;
        if (!it->is_array()) Error(field.empty() ? key : field + "." + key, "expected an array");
        return *it;
    }
    // Ids count up in order of first use and index `_attachmentNames`: "sword" gets 0, "shield" 1,
    // and "sword" again 0. Slots, skins and animations share the numbering, so a name means the
    // same id wherever it appears.
    int NameId(const std::string& name) {
        // The size is taken before the push below, so the new id is the place the name is about to
        // get.
        auto [it, added] = _data->_attachmentNameIds.emplace(name, static_cast<int>(_data->_attachmentNames.size()));
        if (added) _data->_attachmentNames.push_back(name);
        return it->second;
    }
    Curve CurveOf(const json& key, const std::string& field);
    void ReadBones(const json& root);
    void ReadSlots(const json& root);
    void ReadSkins(const json& root);
    void ReadAnimations(const json& root);
    void ReadImage(Attachment& a, const std::string& field);
    template <class Key>
    void CheckOrder(const std::vector<Key>& keys, const std::string& field) {
        // Equal times pass, which allows a jump at one moment: 0, 0.5, 0.5 is accepted, while 0,
        // 0.5, 0.4 fails at [2]. Lists of no or one key need no check.
        for (size_t i = 1; i < keys.size(); ++i)
            if (keys[i].time < keys[i - 1].time)
                Error(field + "[" + std::to_string(i) + "].time", "keys must be in increasing time order");
    }

    std::string _source;
    std::string _error;
    // Partly filled during a load. The Read methods look names up in it, so they find just what
    // has been read so far.
    std::shared_ptr<SkeletonData> _data;
};

// A key without a curve, with null or with "linear" gets the default Curve. The x limits are
// checked before the Bezier kind is set.
Curve SkeletonLoader::CurveOf(const json& key, const std::string& field) {
    Curve c;
    auto it = key.find("curve");
    if (it == key.end() || it->is_null()) return c;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (s == "linear") return c;
        if (s == "stepped") {
            c.kind = Curve::Kind::Stepped;
            return c;
        }
        Error(field + ".curve", "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2], got \"" + s + "\"");
    }
    if (!it->is_array() || it->size() != 4) Error(field + ".curve", "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!(*it)[i].is_number()) Error(field + ".curve[" + std::to_string(i) + "]", "expected a number");
        v[i] = (*it)[i].get<float>();
    }
    // With both x values in 0..1 time never runs backwards along the curve, so a moment has one
    // value. The y values are free, so [0.3, -0.5, 0.7, 1.5] is accepted and can overshoot.
    if (v[0] < 0 || v[0] > 1 || v[2] < 0 || v[2] > 1) Error(field + ".curve", "the x of the control points must lie in 0..1");
    c.kind = Curve::Kind::Bezier;
    c.cx1 = v[0];
    c.cy1 = v[1];
    c.cx2 = v[2];
    c.cy2 = v[3];
    return c;
}

// A parent is looked up among the bones already stored, so it has a lower index than its children.
// That rules out cycles and lets one pass in index order see a parent before its children.
void SkeletonLoader::ReadBones(const json& root) {
    const json& bones = Array(root, "bones", "");
    if (bones.empty()) Error("bones", "a skeleton needs at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
        std::string field = "bones[" + std::to_string(i) + "]";
        const json& b = bones[i];
        if (!b.is_object()) Error(field, "expected an object");
        BoneData d;
        d.index = static_cast<int>(i);
        d.name = Text(b, "name", field, true);
        if (d.name.empty()) Error(field + ".name", "empty");
        // The bone is not stored yet, so a match here is an earlier bone, never this one.
        if (_data->FindBone(d.name) >= 0) Error(field + ".name", "duplicate bone \"" + d.name + "\"");
        std::string parent = Text(b, "parent", field, false);
        if (!parent.empty()) {
            // The first bone finds an empty list, so naming any parent there fails; together with
            // the check below this leaves exactly one root, at index 0.
            d.parent = _data->FindBone(parent);
            if (d.parent < 0) Error(field + ".parent", "unknown bone \"" + parent + "\" (a parent must come before its children)");
        } else if (i > 0) {
            Error(field + ".parent", "only the first bone may have no parent");
        }
        d.x = Number(b, "x", 0, field);
        d.y = Number(b, "y", 0, field);
        d.rotation = Number(b, "rotation", 0, field);
        // Scales default to 1 and the other values to 0, so an omitted field changes nothing.
        d.scaleX = Number(b, "scaleX", 1, field);
        d.scaleY = Number(b, "scaleY", 1, field);
        d.length = Number(b, "length", 0, field);
        // One bone is stored per turn, or the load fails, so `index` equals the place in the
        // vector. FindBone's result depends on that.
        _data->_bones.push_back(std::move(d));
    }
}

// Needs the bones read first. A slot's index is its place in the file's list, which skins and
// animations then use to refer to it.
void SkeletonLoader::ReadSlots(const json& root) {
    const json& slots = Array(root, "slots", "");
    for (size_t i = 0; i < slots.size(); ++i) {
        std::string field = "slots[" + std::to_string(i) + "]";
        const json& s = slots[i];
        if (!s.is_object()) Error(field, "expected an object");
        SlotData d;
        d.index = static_cast<int>(i);
        d.name = Text(s, "name", field, true);
        if (d.name.empty()) Error(field + ".name", "empty");
        if (_data->FindSlot(d.name) >= 0) Error(field + ".name", "duplicate slot \"" + d.name + "\"");
        std::string bone = Text(s, "bone", field, true);
        d.bone = _data->FindBone(bone);
        if (d.bone < 0) Error(field + ".bone", "unknown bone \"" + bone + "\"");
        std::string att = Text(s, "attachment", field, false);
        // -1 means that the slot shows nothing. The name is not checked against the skins, which
        // are read later; it is just given an id.
        d.attachment = att.empty() ? -1 : NameId(att);
        d.color = ColorOf(s, "color", field);
        _data->_slots.push_back(std::move(d));
    }
}

// Expects `image` to be set and fills `imagePath` from it. Which extension is allowed is decided
// without regard to case, while the path keeps its own spelling.
void SkeletonLoader::ReadImage(Attachment& a, const std::string& field) {
    if (a.image.empty()) Error(field + ".image", "empty");
    std::filesystem::path p(a.image);
    if (p.is_absolute()) Error(field + ".image", "must be relative to assets/");
    // Compares whole path components: "hair/../arm.svg" is refused, but a file called "arm..svg"
    // is not.
    for (const auto& part : p)
        if (part == "..") Error(field + ".image", "may not contain \"..\"");
    std::string ext = p.extension().string();
    // Taking unsigned char matters, since tolower is undefined for the negative values a plain
    // char may hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".svg" && ext != ".png") Error(field + ".image", "expected an .svg or .png file");
    // Keep relative paths for files in the asset folder (the texture cache resolves those);
    // files only present among the generated assets are asked for by absolute path.
    std::string resolved = ResolveAssetFile(a.image);
    // rfind from position 0 is a starts-with test. A file found in the asset folder, or in neither
    // folder, keeps its relative path; one found just among the generated assets gets the resolved
    // path.
    a.imagePath = resolved.rfind(TextureCache::AssetDir() + "/", 0) == 0 ? a.image : resolved;
}

void SkeletonLoader::ReadSkins(const json& root) {
    const json& skins = Object(root, "skins", "");
    // The JSON library keeps object members sorted by key, so skins are stored in name order and
    // not in file order. The same holds for the slots and attachments inside them.
    for (auto it = skins.begin(); it != skins.end(); ++it) {
        std::string skinField = "skins." + it.key();
        if (!it->is_object()) Error(skinField, "expected an object of slots");
        auto skin = std::make_unique<Skin>(it.key());
        for (auto st = it->begin(); st != it->end(); ++st) {
            std::string slotField = skinField + "." + st.key();
            int slot = _data->FindSlot(st.key());
            if (slot < 0) Error(slotField, "unknown slot \"" + st.key() + "\"");
            if (!st->is_object()) Error(slotField, "expected an object of attachments");
            for (auto at = st->begin(); at != st->end(); ++at) {
                std::string field = slotField + "." + at.key();
                const json& j = *at;
                if (!j.is_object()) Error(field, "expected an object");
                auto a = std::make_unique<Attachment>();
                a->name = at.key();
                a->image = Text(j, "image", field, true);
                ReadImage(*a, field);
                a->width = RequiredNumber(j, "width", field);
                a->height = RequiredNumber(j, "height", field);
                // Zero and negative sizes are refused, and Draw divides by the longer side when it
                // picks a texture size. An attachment can still be mirrored with a negative scaleX
                // or scaleY.
                if (!(a->width > 0)) Error(field + ".width", "must be > 0");
                if (!(a->height > 0)) Error(field + ".height", "must be > 0");
                a->x = Number(j, "x", 0, field);
                a->y = Number(j, "y", 0, field);
                a->rotation = Number(j, "rotation", 0, field);
                a->scaleX = Number(j, "scaleX", 1, field);
                a->scaleY = Number(j, "scaleY", 1, field);
                a->color = ColorOf(j, "color", field);
                // Combined once at load. Width and height are not part of the matrix and stay
                // separate fields.
                a->local = Affine::Make(Vec3(a->x, a->y, 0), a->rotation, Vec3(a->scaleX, a->scaleY, 1));
                // The skin gets a bare pointer and `_attachments` the ownership. Growth of that
                // vector moves the owning pointers, not the attachments, so the skin's pointer
                // stays good.
                skin->Set(slot, NameId(a->name), a.get());
                _data->_attachments.push_back(std::move(a));
            }
        }
        // Points into an object that `_skins` takes over on the next line; moving the unique_ptr
        // leaves its address unchanged.
        if (skin->name() == "default") _data->_defaultSkin = skin.get();
        _data->_skins.push_back(std::move(skin));
    }
}

// Each animation becomes a set of time lines, one per property of a bone or slot, plus a list of
// events. Names are turned into indexes here, so a name the skeleton lacks is found at load and
// not during play.
void SkeletonLoader::ReadAnimations(const json& root) {
    const json& anims = Object(root, "animations", "");
    for (auto it = anims.begin(); it != anims.end(); ++it) {
        std::string field = "animations." + it.key();
        const json& j = *it;
        if (!j.is_object()) Error(field, "expected an object");
        auto anim = std::make_unique<Animation>();
        anim->_name = it.key();
        // Collects the greatest time of any key or event for the duration below. Starting at 0
        // gives an animation without keys a length of 0.
        float latest = 0;

        const json& bones = Object(j, "bones", field);
        for (auto bt = bones.begin(); bt != bones.end(); ++bt) {
            std::string boneField = field + ".bones." + bt.key();
            int bone = _data->FindBone(bt.key());
            if (bone < 0) Error(boneField, "unknown bone \"" + bt.key() + "\"");
            if (!bt->is_object()) Error(boneField, "expected an object");
            for (auto pt = bt->begin(); pt != bt->end(); ++pt) {
                Animation::BoneTimeline tl;
                tl.bone = bone;
                std::string tlField = boneField + "." + pt.key();
                if (pt.key() == "rotate") tl.property = Animation::BoneProperty::Rotate;
                else if (pt.key() == "translate") tl.property = Animation::BoneProperty::Translate;
                else if (pt.key() == "scale") tl.property = Animation::BoneProperty::Scale;
                else Error(tlField, "unknown bone time line (expected rotate, translate or scale)");
                if (!pt->is_array()) Error(tlField, "expected an array of keys");
                for (size_t k = 0; k < pt->size(); ++k) {
                    std::string kf = tlField + "[" + std::to_string(k) + "]";
                    const json& key = (*pt)[k];
                    if (!key.is_object()) Error(kf, "expected an object");
                    // Zeroed first, because a rotate key fills just `a` and leaves `b` at 0.
                    Animation::ValueKey v{};
                    v.time = Number(key, "time", 0, kf);
                    if (v.time < 0) Error(kf + ".time", "must be >= 0");
                    if (tl.property == Animation::BoneProperty::Rotate) {
                        v.a = RequiredNumber(key, "value", kf);
                    } else {
                        // The default is the value that changes nothing: {"y": 2} becomes (1, 2)
                        // on a scale line and (0, 2) on a translate line.
                        float def = tl.property == Animation::BoneProperty::Scale ? 1.0f : 0.0f;
                        v.a = Number(key, "x", def, kf);
                        v.b = Number(key, "y", def, kf);
                    }
                    v.curve = CurveOf(key, kf);
                    latest = std::max(latest, v.time);
                    tl.keys.push_back(v);
                }
                CheckOrder(tl.keys, tlField);
                anim->_bones.push_back(std::move(tl));
            }
        }

        // One flag per slot of the skeleton, even for an animation that keys none, so any slot
        // index is in range.
        anim->_keyedSlots.assign(_data->_slots.size(), false);
        const json& slots = Object(j, "slots", field);
        for (auto st = slots.begin(); st != slots.end(); ++st) {
            std::string slotField = field + ".slots." + st.key();
            int slot = _data->FindSlot(st.key());
            if (slot < 0) Error(slotField, "unknown slot \"" + st.key() + "\"");
            if (!st->is_object()) Error(slotField, "expected an object");
            for (auto pt = st->begin(); pt != st->end(); ++pt) {
                std::string tlField = slotField + "." + pt.key();
                if (!pt->is_array()) Error(tlField, "expected an array of keys");
                if (pt.key() == "color") {
                    Animation::ColorTimeline tl{slot, {}};
                    for (size_t k = 0; k < pt->size(); ++k) {
                        std::string kf = tlField + "[" + std::to_string(k) + "]";
                        const json& key = (*pt)[k];
                        if (!key.is_object()) Error(kf, "expected an object");
                        // Checked apart, since ColorOf would turn a forgotten colour into white
                        // without a word. An explicit null still means white.
                        if (!key.contains("color")) Error(kf + ".color", "missing");
                        Animation::ColorKey c{Number(key, "time", 0, kf), ColorOf(key, "color", kf), CurveOf(key, kf)};
                        if (c.time < 0) Error(kf + ".time", "must be >= 0");
                        latest = std::max(latest, c.time);
                        tl.keys.push_back(c);
                    }
                    CheckOrder(tl.keys, tlField);
                    anim->_colors.push_back(std::move(tl));
                } else if (pt.key() == "attachment") {
                    Animation::AttachmentTimeline tl{slot, {}};
                    for (size_t k = 0; k < pt->size(); ++k) {
                        std::string kf = tlField + "[" + std::to_string(k) + "]";
                        const json& key = (*pt)[k];
                        if (!key.is_object()) Error(kf, "expected an object");
                        // Hiding a slot has to be written out: null or "" gives -1, while a
                        // forgotten key is an error and not a hidden part.
                        if (!key.contains("name")) Error(kf + ".name", "missing (null hides the slot)");
                        std::string name = Text(key, "name", kf, false);
                        Animation::AttachmentKey a{Number(key, "time", 0, kf), name.empty() ? -1 : NameId(name)};
                        if (a.time < 0) Error(kf + ".time", "must be >= 0");
                        latest = std::max(latest, a.time);
                        tl.keys.push_back(a);
                    }
                    CheckOrder(tl.keys, tlField);
                    anim->_attachments.push_back(std::move(tl));
                } else if (pt.key() == "drawOrder") {
                    Animation::DrawOrderTimeline tl{slot, {}};
                    for (size_t k = 0; k < pt->size(); ++k) {
                        std::string kf = tlField + "[" + std::to_string(k) + "]";
                        const json& key = (*pt)[k];
                        if (!key.is_object()) Error(kf, "expected an object");
                        if (!key.contains("behind")) Error(kf + ".behind", "missing (null: back to its own place)");
                        std::string other = Text(key, "behind", kf, false);
                        // -1 stands for the slot's own place, chosen by null or "". Otherwise the
                        // key holds the index of the slot to be drawn behind.
                        int behind = -1;
                        if (!other.empty()) {
                            behind = _data->FindSlot(other);
                            if (behind < 0) Error(kf + ".behind", "unknown slot \"" + other + "\"");
                            if (behind == slot) Error(kf + ".behind", "a slot cannot be drawn behind itself");
                        }
                        Animation::DrawOrderKey d{Number(key, "time", 0, kf), behind};
                        if (d.time < 0) Error(kf + ".time", "must be >= 0");
                        latest = std::max(latest, d.time);
                        tl.keys.push_back(d);
                    }
                    CheckOrder(tl.keys, tlField);
                    anim->_drawOrder.push_back(std::move(tl));
                } else {
                    Error(tlField, "unknown slot time line (expected color, attachment or drawOrder)");
                }
                // Set for all three kinds of time line, so the flag says that something about the
                // slot is keyed, not what.
                anim->_keyedSlots[static_cast<size_t>(slot)] = true;
            }
        }

        const json& events = Array(j, "events", field);
        for (size_t k = 0; k < events.size(); ++k) {
            std::string ef = field + ".events[" + std::to_string(k) + "]";
            const json& e = events[k];
            if (!e.is_object()) Error(ef, "expected an object");
            Event ev;
            ev.name = Text(e, "name", ef, true);
            if (ev.name.empty()) Error(ef + ".name", "empty");
            ev.time = RequiredNumber(e, "time", ef);
            if (ev.time < 0) Error(ef + ".time", "must be >= 0");
            // Presence is tested first because operator[] on a const json must not be given a key
            // that is absent. A number written as 2.0 is not an integer here and fails.
            if (e.contains("int")) {
                if (!e["int"].is_number_integer()) Error(ef + ".int", "expected an integer");
                ev.intValue = e["int"].get<int>();
            }
            ev.floatValue = Number(e, "float", 0, ef);
            ev.stringValue = Text(e, "string", ef, false);
            latest = std::max(latest, ev.time);
            anim->_events.push_back(std::move(ev));
        }
        // Events may stand in any order in the file, unlike keys, whose order is checked. The
        // stable sort keeps file order for equal times, so two events at 0.5 stay as written.
        std::stable_sort(anim->_events.begin(), anim->_events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });

        // With the latest key at 0.8, a duration of 1.0 is kept and holds the end for 0.2 s, 0.5
        // is an error, and none at all gives 0.8. The small slack lets through a duration that is
        // short by no more than a rounding difference.
        if (j.contains("duration")) {
            anim->_duration = Number(j, "duration", 0, field);
            if (anim->_duration < 0) Error(field + ".duration", "must be >= 0");
            if (anim->_duration + 1e-6f < latest)
                Error(field + ".duration", "shorter than its latest key or event (" + std::to_string(latest) + " s)");
        } else {
            anim->_duration = latest;
        }
        _data->_animations.push_back(std::move(anim));
    }
}

// Returns the filled data, or null with the reason in `_error`. Text that is not valid JSON is
// reported by line, and a bad value by the path of its field.
std::shared_ptr<SkeletonData> SkeletonLoader::Load(std::string_view text) {
    _data = std::make_shared<SkeletonData>();
    _data->_source = _source;
    JsonError parseError;
    auto doc = ParseJson(text, parseError);
    if (!doc) {
        _error = _source + ": line " + std::to_string(parseError.line) + ": " + parseError.why;
        return nullptr;
    }
    const json& root = doc->root;
    try {
        if (!root.is_object()) Error("", "expected a JSON object at the top");
        const json& info = Object(root, "skeleton", "");
        _data->_name = Text(info, "name", "skeleton", false);
        // A source of "figures/hero.json" gives the name "hero".
        if (_data->_name.empty()) _data->_name = std::filesystem::path(_source).stem().string();
        // A file without a version is read as version 1.
        if (info.contains("version") && Number(info, "version", 1, "skeleton") != 1)
            Error("skeleton.version", "unsupported version (this runtime reads version 1)");
        ReadBones(root);
        ReadSlots(root);
        ReadSkins(root);
        ReadAnimations(root);
    } catch (const Fail&) {
        return nullptr;
    } catch (const json::exception& e) {
        _error = _source + ": " + e.what();
        return nullptr;
    }
    return _data;
}

// `error` may be null and is written just on failure, so a caller should test the returned pointer
// and not the text. The result is const from here on, which lets many figures share it.
std::shared_ptr<const SkeletonData> SkeletonData::LoadJson(std::string_view json, const std::string& source,
                                                           std::string* error) {
    SkeletonLoader loader(source);
    auto data = loader.Load(json);
    if (!data && error) *error = loader.error();
    return data;
}

// A read failure and a bad file are reported the same way: null, with the message in `error`. The
// default JsonLimits cap how many bytes are read.
std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path, std::string* error) {
    std::string readError;
    auto text = ReadTextFile(path, JsonLimits{}.maxBytes, readError);
    if (!text) {
        if (error) *error = readError;
        return nullptr;
    }
    return LoadJson(*text, path, error);
}

// Walks the list in order and compares names exactly, case included. The loader also calls it on
// the unfinished list, which is how parents are forced to come first.
int SkeletonData::FindBone(std::string_view name) const {
    for (const BoneData& b : _bones)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (const SlotData& s : _slots)
        if (s.name == name) return s.index;
    return -1;
}

// The data keeps ownership, so the pointer is good as long as the SkeletonData is held. Null means
// that there is no such skin.
const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : _skins)
        if (s->name() == name) return s.get();
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : _animations)
        if (a->name() == name) return a.get();
    return nullptr;
}

// Unlike the other lookups this uses the table that NameId filled. The -1 for an unknown name is
// also the value for "show nothing", so a caller who needs the difference must test for it.
int SkeletonData::FindAttachmentName(std::string_view name) const {
    auto it = _attachmentNameIds.find(std::string(name));
    return it == _attachmentNameIds.end() ? -1 : it->second;
}

namespace {
using Loaded = std::shared_future<std::shared_ptr<const SkeletonData>>;
// Guards the table and not the loading, which runs outside the lock.
std::mutex g_cacheMutex;
// A path's entry is made before its file is read, so a second caller waits for that one
// load instead of starting another; other paths load meanwhile.
std::map<std::string, Loaded>& CacheTable() {
    // Made on first use, so it exists whatever the order in which static objects are set up.
    // Callers hold `g_cacheMutex`.
    static std::map<std::string, Loaded> table;
    return table;
}
}  // namespace

// The table is keyed by the path as given, before it is resolved, so two spellings of one file are
// loaded twice. The first caller loads on its own thread and later ones wait for its result.
std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(const std::string& path) {
    std::promise<std::shared_ptr<const SkeletonData>> promise;
    Loaded pending;
    {
        std::lock_guard lock(g_cacheMutex);
        auto& table = CacheTable();
        // `pending` stays invalid for the caller who adds the entry, and that is how it knows
        // below that the load is its own.
        if (auto it = table.find(path); it != table.end()) pending = it->second;
        else table.emplace(path, promise.get_future().share());  // a failure is remembered too, so it is reported once
    }
    // Waits after the lock is released; waiting inside it would hold up every other path, and
    // Clear too.
    if (pending.valid()) return pending.get();
    std::string error;
    auto data = SkeletonData::LoadFile(ResolveAssetFile(path), &error);
    if (!data) Log::Error("skeleton: " + error);
    // Done for a null result as well, since waiting callers are released just by this. They get
    // null without a second log line.
    promise.set_value(data);
    return data;
}

// The list is moved into the thread, so the caller's copy need not outlive it. Files load one
// after another, and a Get for a path in progress waits for it. The caller must join or detach the
// returned thread before it is destroyed.
std::thread SkeletonDataCache::Preload(std::vector<std::string> paths) {
    return std::thread([paths = std::move(paths)] {
        for (const std::string& p : paths) (void)Get(p);
    });
}

// Figures keep their data alive through their own pointers, and callers waiting on a load still
// get its result. Later calls read the files again, including those that failed before.
void SkeletonDataCache::Clear() {
    std::lock_guard lock(g_cacheMutex);
    CacheTable().clear();
}

}  // namespace lf
