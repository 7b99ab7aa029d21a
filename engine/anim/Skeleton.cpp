/*
 * Holds one figure's pose and derives from it bone transforms, visible quads and bounds. Local
 * bone values and slot states are written first, by the setup methods or through the pose;
 * UpdateWorldTransform then turns the bones into world transforms, which BoneWorld, CollectQuads
 * and Bounds read. Bone changes stay invisible to those three until it runs, while slot changes
 * count at once. Two generation counters, for transforms and for skins, tell Bounds when its
 * stored result is out of date.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/base/Log.h"

namespace lf {

// The arrays are sized once here and indexed by bone and slot number everywhere else, so they must
// keep the sizes of the data.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    _pose.bones.resize(_data->bones().size());
    _pose.slots.resize(_data->slots().size());
    _world.resize(_data->bones().size());
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    const auto& bones = _data->bones();
    for (size_t i = 0; i < bones.size(); ++i)
        _pose.bones[i] = {bones[i].x, bones[i].y, bones[i].rotation, bones[i].scaleX, bones[i].scaleY};
}

void Skeleton::SetSlotsToSetupPose() {
    const auto& slots = _data->slots();
    for (size_t i = 0; i < slots.size(); ++i) _pose.slots[i] = {slots[i].color, slots[i].attachment};
}

// An empty name or "default" drops the skin, leaving GetAttachment with the data's default one. An
// unknown name keeps the skin already set.
bool Skeleton::SetSkin(std::string_view name) {
    ++_skinGeneration;
    if (name.empty() || name == "default") {
        _skin.reset();
        return true;
    }
    const Skin* s = _data->FindSkin(name);
    if (!s) {
        Log::Warning("skeleton " + _data->name() + ": no skin named \"" + std::string(name) + "\"");
        return false;
    }
    // Skins of the data live as long as the data, which this skeleton keeps alive.
    _skin = std::shared_ptr<const Skin>(_data, s);
    return true;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
    ++_skinGeneration;
    _skin = std::move(skin);
}

// Missing names are skipped with a warning and the remaining skins are still applied, so false
// means incomplete, not unchanged.
bool Skeleton::SetCombinedSkin(const std::vector<std::string>& skinNames, const std::string& combinedName) {
    auto combined = std::make_shared<Skin>(combinedName);
    bool all = true;
    for (const std::string& n : skinNames) {
        const Skin* s = _data->FindSkin(n);
        if (!s) {
            Log::Warning("skeleton " + _data->name() + ": no skin named \"" + n + "\" to combine into \"" +
                         combinedName + "\"");
            all = false;
            continue;
        }
        combined->AddSkin(*s);
    }
    ++_skinGeneration;
    _skin = std::move(combined);
    return all;
}

std::string_view Skeleton::skinName() const { return _skin ? std::string_view(_skin->name()) : "default"; }

// The active skin is asked first and the default skin fills its gaps, so a skin needs to hold only
// what differs. A negative id means the slot shows nothing. The slot number is not checked.
const Attachment* Skeleton::GetAttachment(int slot) const {
    int id = _pose.slots[static_cast<size_t>(slot)].attachment;
    if (id < 0) return nullptr;
    if (_skin)
        if (const Attachment* a = _skin->Find(slot, id)) return a;
    if (const Skin* d = _data->defaultSkin()) return d->Find(slot, id);
    return nullptr;
}

// An empty name hides the slot. The name is checked against the data, not the active skin, so true
// can still mean nothing is drawn when neither skin has that attachment for the slot.
bool Skeleton::SetAttachment(std::string_view slotName, std::string_view name) {
    int slot = _data->FindSlot(slotName);
    if (slot < 0) return false;
    if (name.empty()) {
        _pose.slots[static_cast<size_t>(slot)].attachment = -1;
        return true;
    }
    int id = _data->FindAttachmentName(name);
    if (id < 0) return false;
    _pose.slots[static_cast<size_t>(slot)].attachment = id;
    return true;
}

// Needs parents stored before their children, since each bone multiplies by a parent transform
// computed earlier in the same loop. The flips sit in the root transform, so they mirror the whole
// figure and take effect only when this runs.
void Skeleton::UpdateWorldTransform() {
    ++_worldGeneration;
    const auto& bones = _data->bones();
    Affine root = Affine::Make(Vec3(0, 0, 0), 0, Vec3(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f, 1));
    for (size_t i = 0; i < bones.size(); ++i) {
        const BonePose& p = _pose.bones[i];
        Affine local = Affine::Make(Vec3(p.x, p.y, 0), p.rotation, Vec3(p.scaleX, p.scaleY, 1));
        int parent = bones[i].parent;
        _world[i] = (parent < 0 ? root : _world[static_cast<size_t>(parent)]) * local;
        _world[i].tz = 0;
    }
}

Affine Skeleton::BoneWorld(std::string_view bone) const {
    int i = _data->FindBone(bone);
    return i < 0 ? Affine{} : _world[static_cast<size_t>(i)];
}

// Appends quads in drawing order, back to front, without clearing `out`. Slots with no attachment
// or no opacity give none.
void Skeleton::CollectQuads(std::vector<SkeletonQuad>& out) const {
    const auto& slots = _data->slots();
    auto emit = [&](size_t i) {
        const Attachment* a = GetAttachment(static_cast<int>(i));
        if (!a) return;
        Color c = color * _pose.slots[i].color * a->color;
        if (c.a <= 0) return;
        SkeletonQuad q;
        q.attachment = a;
        q.slot = static_cast<int>(i);
        q.model = _world[static_cast<size_t>(slots[i].bone)] * a->local;
        // The rectangle is centered on the attachment's origin: 40 by 20 gives x = -20, y = -10.
        q.rect = {-a->width / 2, -a->height / 2, a->width, a->height};
        q.color = c;
        out.push_back(q);
    };
    bool reordered = false;
    for (const SlotPose& p : _pose.slots) reordered |= p.behind >= 0;
    if (!reordered) {
        for (size_t i = 0; i < slots.size(); ++i) emit(i);
        return;
    }
    // A slot keyed behind another is drawn just before it (several in file
    // order); slots keyed behind each other in a ring keep their own places.
    const size_t n = slots.size();
    std::vector<int> behind(n, -1);
    // Follows the links from each slot to see whether they lead back to it. If 1 is behind 2 and 2
    // behind 1, both links are dropped. A slot that merely leads into such a ring keeps its link,
    // and the step limit stops the walk going round forever.
    for (size_t i = 0; i < n; ++i) {
        int b = _pose.slots[i].behind;
        if (b < 0 || static_cast<size_t>(b) >= n || b == static_cast<int>(i)) continue;
        int at = b;
        size_t steps = 0;
        while (at >= 0 && at != static_cast<int>(i) && ++steps <= n) {
            int next = _pose.slots[static_cast<size_t>(at)].behind;
            at = next >= 0 && static_cast<size_t>(next) < n ? next : -1;
        }
        if (at != static_cast<int>(i)) behind[i] = b;
    }
    std::vector<uint8_t> done(n, 0);
    // Places the slots behind this one first, then the slot itself. With 2 behind 0, three slots
    // come out as 2, 0, 1. Rings were cut above, so the recursion ends and each slot is reached
    // from one that has no link.
    auto place = [&](auto&& self, size_t i) -> void {
        for (size_t j = 0; j < n; ++j)
            if (!done[j] && behind[j] == static_cast<int>(i)) self(self, j);
        done[i] = 1;
        emit(i);
    };
    for (size_t i = 0; i < n; ++i)
        if (behind[i] < 0) place(place, i);
}

// Measures again only when an input changed. Slots and color can be written without raising a
// counter, so they are compared by content; a new input to CollectQuads must join this check.
Rect Skeleton::Bounds() const {
    BoundsMemo& m = _boundsMemo;
    const auto& slots = _pose.slots;
    // memcmp also compares padding, whose bytes are unspecified, so the size check makes sure
    // there is none.
    static_assert(std::is_trivially_copyable_v<SlotPose> && sizeof(SlotPose) == sizeof(Color) + 2 * sizeof(int));
    if (m.valid && m.worldGeneration == _worldGeneration && m.skinGeneration == _skinGeneration &&
        std::memcmp(&m.color, &color, sizeof(Color)) == 0 && m.slots.size() == slots.size() &&
        (slots.empty() || std::memcmp(m.slots.data(), slots.data(), slots.size() * sizeof(SlotPose)) == 0))
        return m.bounds;
    m.bounds = MeasureBounds();
    m.valid = true;
    m.worldGeneration = _worldGeneration;
    m.skinGeneration = _skinGeneration;
    m.color = color;
    m.slots = slots;
    return m.bounds;
}

Rect Skeleton::MeasureBounds() const {
    // Asked every frame for the figures the rooms hold in: a kept buffer spares the allocation.
    thread_local std::vector<SkeletonQuad> quads;
    quads.clear();
    CollectQuads(quads);
    if (quads.empty()) return {};
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const SkeletonQuad& q : quads) {
        const Rect& r = q.rect;
        // All four corners are needed because a bone may rotate the quad: 40 by 20 turned by 90
        // degrees measures 20 by 40.
        Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
        for (Vec2 c : corners) {
            Vec3 p = q.model.Apply(Vec3(c.x, c.y, 0));
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace lf
