#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/base/Math.h"

namespace lf {

// One attachment ready to draw: `model` maps the attachment's local rectangle
// `rect` into skeleton space (the space of the component that owns the figure).
struct SkeletonQuad {
    const Attachment* attachment = nullptr;
    int slot = 0;
    Affine model{};
    Rect rect{};
    Color color = Color::White();
};

// The pose of one figure: local bone values, world (skeleton-space) bone
// matrices, slot colours and attachments, the active skin, a tint for the whole
// figure and flips. Holds its SkeletonData alive. Owned by a skeleton component
// (or by a test); not shared between figures.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return _data; }

    Pose& pose() { return _pose; }
    const Pose& pose() const { return _pose; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Colours and attachments back to the file's setup values (attachments are
    // then found through the active skin).
    void SetSlotsToSetupPose();

    // The skin used to find attachments before the "default" skin. False (the
    // skin unchanged, one log line) when the data has no such skin.
    bool SetSkin(std::string_view name);
    // A skin built at run time (the skeleton keeps it alive); null: only "default".
    void SetSkin(std::shared_ptr<const Skin> skin);
    // Builds one skin from the named skins, merged in list order (a later entry
    // for the same slot and name wins), names it `combinedName` and makes it
    // active. Names the data lacks are skipped with a log line; returns false then.
    bool SetCombinedSkin(const std::vector<std::string>& skinNames, const std::string& combinedName = "skin");
    const Skin* skin() const { return _skin.get(); }
    std::string_view skinName() const;

    // The attachment a slot shows now (active skin, then "default"); may be null.
    const Attachment* GetAttachment(int slot) const;
    // Shows attachment `name` in slot `slotName` (empty name: nothing). False if unknown.
    bool SetAttachment(std::string_view slotName, std::string_view name);

    // Tint and alpha of the whole figure, multiplied into every slot.
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // Recomputes every bone's skeleton-space matrix from the local pose.
    void UpdateWorldTransform();
    // Counts the UpdateWorldTransform calls: the bone matrices are as they were while it stays.
    uint64_t worldGeneration() const { return _worldGeneration; }
    const std::vector<Affine>& boneWorld() const { return _world; }
    Affine BoneWorld(std::string_view bone) const;

    // Appends the visible attachments in draw order (back to front), using the
    // matrices of the last UpdateWorldTransform. Fully transparent parts are skipped.
    void CollectQuads(std::vector<SkeletonQuad>& out) const;
    // Skeleton-space bounds of the visible attachments; empty when none.
    Rect Bounds() const;

private:
    std::shared_ptr<const SkeletonData> _data;
    Pose _pose;
    std::vector<Affine> _world;
    uint64_t _worldGeneration = 0;
    std::shared_ptr<const Skin> _skin;
    uint64_t _skinGeneration = 0;  // every skin set counts: a new skin may reuse a freed one's address
    // Bounds() of the last matrices, slots, skin and tint: the rooms ask each frame of figures
    // lying still.
    struct BoundsMemo {
        bool valid = false;
        uint64_t worldGeneration = 0, skinGeneration = 0;
        Color color;
        std::vector<SlotPose> slots;
        Rect bounds;
    };
    mutable BoundsMemo _boundsMemo;
    Rect MeasureBounds() const;
};

}  // namespace lf
