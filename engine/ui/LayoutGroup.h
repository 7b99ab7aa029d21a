#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UILayout.h"

namespace lf {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

// Base of the layout groups: places the active children of its object (those
// with a RectTransform and no ignoring LayoutElement) inside its rectangle
// minus `padding`. Runs in the frame's layout pass, so margins and spacing
// changed at run time take effect that frame.
class LayoutGroup : public Component {
public:
    unsigned RoleBits() const override { return kRoleLayoutGroup; }
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Size the group needs for its children along the axis (0 x, 1 y), padding included.
    virtual float PreferredSize(int axis) const = 0;
    // Positions (and, where the group controls them, sizes) the children.
    virtual void Arrange() = 0;

    // Children taking part in the layout, in hierarchy order.
    std::vector<RectTransform*> LayoutChildren() const;
    // The same into `out` (cleared first): the layout pass asks several times a frame, and a
    // buffer kept by the group spares an allocation each time.
    void LayoutChildren(std::vector<RectTransform*>& out) const;
    RectTransform* rectTransform() const;

    // Helpers shared by groups: an element's sizes as the layout sees them.
    static float MinSize(const RectTransform& rt, int axis);
    static float PreferredSizeOf(const RectTransform& rt, int axis);
    // The same for a child of this group, whose parent rectangle the group hands in.
    static float PreferredSizeOf(const RectTransform& rt, int axis, const Rect& parentRect);
    static float FlexibleSize(const RectTransform& rt, int axis);
    // Puts the child's rectangle with its lower-left corner at `corner` (parent local units),
    // `scale` being the child's scale on that axis.
    static void PlaceAlongAxis(RectTransform& child, int axis, float start, float size, float scale);
    static void PlaceAlongAxis(RectTransform& child, int axis, float start, float size, float scale,
                               const Rect& parentRect);
    // The rectangle the children are laid out in: this object's own (empty without a RectTransform).
    Rect ChildrenParentRect() const;
};

}  // namespace lf
