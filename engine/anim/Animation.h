#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace lf {

// Local pose of one bone, the values a bone timeline drives.
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// State of one slot: its tint, the id of the attachment name it shows (-1:
// none) and the slot it is drawn just behind (-1: its own place in the file).
struct SlotPose {
    Color color = Color::White();
    int attachment = -1;
    int behind = -1;
};

// The part of a figure animations write: every bone's local pose and every slot.
struct Pose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
};

// How a key moves towards the next one.
struct Curve {
    enum class Kind : uint8_t { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // Eased progress for linear progress `t` in 0..1.
    float Evaluate(float t) const;

private:
    float Search(float t) const;  // Evaluate for a Bezier, without the memo
};

// A user event on an animation's time line.
struct Event {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonData;

// One named animation of a SkeletonData: keyed bone rotate / translate / scale,
// slot colour and attachment time lines, and user events. Immutable once loaded.
class Animation {
public:
    struct ValueKey {
        float time;
        float a, b;  // rotate: a; translate/scale: a = x, b = y
        Curve curve;
    };
    struct ColorKey {
        float time;
        Color color;
        Curve curve;
    };
    struct AttachmentKey {
        float time;
        int attachment;  // name id, -1 hides the slot
    };
    enum class BoneProperty : uint8_t { Rotate, Translate, Scale };
    struct BoneTimeline {
        int bone;
        BoneProperty property;
        std::vector<ValueKey> keys;
    };
    struct ColorTimeline {
        int slot;
        std::vector<ColorKey> keys;
    };
    struct AttachmentTimeline {
        int slot;
        std::vector<AttachmentKey> keys;
    };
    struct DrawOrderKey {
        float time;
        int behind;  // slot index, -1: back to the slot's own place
    };
    struct DrawOrderTimeline {
        int slot;
        std::vector<DrawOrderKey> keys;
    };

    const std::string& name() const { return _name; }
    float duration() const { return _duration; }
    // Sorted by time; events of the same time keep their file order.
    const std::vector<Event>& events() const { return _events; }
    const std::vector<BoneTimeline>& boneTimelines() const { return _bones; }
    const std::vector<ColorTimeline>& colorTimelines() const { return _colors; }
    const std::vector<AttachmentTimeline>& attachmentTimelines() const { return _attachments; }
    const std::vector<DrawOrderTimeline>& drawOrderTimelines() const { return _drawOrder; }
    // Whether a colour, attachment or draw-order time line drives the slot.
    bool KeysSlot(int slot) const;

    // Writes the pose at animation time `time` (seconds, already wrapped or
    // clamped to 0..duration) over `pose`: keyed bones relative to the setup
    // pose of `data`, keyed slots absolutely. Unkeyed values are left alone.
    void Apply(const SkeletonData& data, float time, Pose& pose) const;

private:
    friend class SkeletonLoader;
    std::string _name;
    float _duration = 0;
    std::vector<BoneTimeline> _bones;
    std::vector<ColorTimeline> _colors;
    std::vector<AttachmentTimeline> _attachments;
    std::vector<DrawOrderTimeline> _drawOrder;
    std::vector<Event> _events;
    std::vector<bool> _keyedSlots;
};

}  // namespace lf
