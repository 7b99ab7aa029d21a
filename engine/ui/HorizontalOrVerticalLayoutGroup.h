#pragma once

#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace lf {

// Children in a row (horizontal) or column (vertical, top to bottom), `spacing`
// apart. With childControlWidth/Height the group sets children's sizes from
// their preferred sizes (and, with childForceExpand, stretches them to fill);
// otherwise they keep their own sizes. With childScaleWidth/Height a child's
// scale counts in its size, so shrinking a child closes the gap.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    float PreferredSize(int axis) const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    float ChildSize(const RectTransform& c, int axis, float* scaleOut, const Rect& parentRect) const;
    bool _vertical;
    // Scratch of the layout pass, kept between frames so that a steady layout allocates nothing.
    // The layout children, worked out once a layout pass (measuring both axes and arranging
    // ask in turn); outside a pass, at every ask. Arranging works on a copy it may reverse.
    const std::vector<RectTransform*>& Children() const;
    mutable std::vector<RectTransform*> _children;
    mutable unsigned long long _childrenPass = 0;
    std::vector<RectTransform*> _arranged;
    struct Slot {
        float size, scale, csize, cscale;
    };
    std::vector<Slot> _slots;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace lf
