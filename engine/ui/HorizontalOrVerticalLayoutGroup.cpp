/*
 * Lays children out in one run, with a single code path for rows and columns: `main` is the axis
 * of the run and `cross` the other. PreferredSize measures through ChildSize, adding up along the
 * main axis and taking the largest across. Arrange measures again into slots, shares spare room
 * among controlled children, then walks a cursor along the run to place them. Both take the child
 * list from Children, which gathers it once per layout pass.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lf {

// `parentRect`: this group's rectangle, the children's parent rectangle (worked out once per pass).
float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& c, int axis, float* scaleOut,
                                                 const Rect& parentRect) const {
    // The size returned is unscaled and the scale goes out separately, so callers multiply the two
    // for the room taken. With scaling off the factor is 1, and a shrunken child still holds its
    // full room.
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    Vec3 s = c.transform().localScale();
    *scaleOut = useScale ? (axis == 0 ? s.x : s.y) : 1.0f;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    if (control) return PreferredSizeOf(c, axis, parentRect);
    Vec2 own = c.SizeIn(parentRect);
    return axis == 0 ? own.x : own.y;
}

const std::vector<RectTransform*>& HorizontalOrVerticalLayoutGroup::Children() const {
    const unsigned long long pass = UILayout::Pass();
    // Pass 0 means no layout pass is running, so children may change between two asks and the list
    // is gathered anew.
    if (pass == 0 || pass != _childrenPass) {
        LayoutChildren(_children);
        _childrenPass = pass;
    }
    return _children;
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    const std::vector<RectTransform*>& children = Children();
    int main = _vertical ? 1 : 0;
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float total = 0;
    const Rect inside = children.empty() ? Rect{} : ChildrenParentRect();
    for (auto* c : children) {
        float scale;
        float size = ChildSize(*c, axis, &scale, inside) * scale;
        total = axis == main ? total + size : std::max(total, size);
    }
    // The size test also keeps the unsigned subtraction from wrapping when there are no children.
    if (axis == main && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    RectTransform* self = rectTransform();
    if (!self) return;
    std::vector<RectTransform*>& children = _arranged;
    // A copy, since reversing the cached list itself would turn the order round for later asks in
    // the same pass.
    children = Children();
    if (children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    Rect r = self->rect();
    int main = _vertical ? 1 : 0, cross = 1 - main;
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    float innerMain = main == 0 ? innerW : innerH;
    float innerCross = cross == 0 ? innerW : innerH;
    Vec2 frac = AnchorFraction(childAlignment);

    size_t n = children.size();
    _slots.resize(n);
    float total = 0, flexible = 0;
    for (size_t i = 0; i < n; ++i) {
        Slot& s = _slots[i];
        s.size = ChildSize(*children[i], main, &s.scale, r);
        s.csize = ChildSize(*children[i], cross, &s.cscale, r);
        total += s.size * s.scale;
        flexible += FlexibleSize(*children[i], main);
    }
    total += spacing * static_cast<float>(n - 1);
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
    float extra = innerMain - total;
    // Only spare room is handed out; a run that is too long is not shrunk. Flexible weights take
    // precedence over equal shares: 60 spare units with weights 1 and 2 give 20 and 40, and a
    // child of weight 0 gets nothing.
    if (controlMain && extra > 0 && (flexible > 0 || expandMain)) {
        for (size_t i = 0; i < n; ++i) {
            float share = flexible > 0 ? extra * FlexibleSize(*children[i], main) / flexible : extra / static_cast<float>(n);
            // The slot holds an unscaled size, so the share is divided by the scale: at scale 0.5
            // a share of 20 adds 40, which covers 20. A scale near zero is passed over to avoid
            // the division.
            if (_slots[i].scale > 1e-6f) _slots[i].size += share / _slots[i].scale;
        }
        total = innerMain;
        extra = 0;
    }
    // Leftover space goes before, around or after the run, as the alignment says.
    float offset = std::max(0.0f, extra) * (main == 0 ? frac.x : 1.0f - frac.y);
    if (extra < 0) offset = 0;

    // The cursor starts at the left edge and moves right in a row, or at the top edge and moves
    // down in a column.
    float cursor = main == 0 ? r.x + padding.left + offset : r.y + r.height - padding.top - offset;
    for (size_t i = 0; i < n; ++i) {
        RectTransform& c = *children[i];
        Slot& s = _slots[i];
        // Stretching across replaces the measured size, again divided by the scale so that the
        // scaled child spans the inner extent.
        if (controlCross && expandCross && s.cscale > 1e-6f) s.csize = innerCross / s.cscale;
        if (controlMain) c.SetSizeWithCurrentAnchorsIn(r, main, s.size);
        if (controlCross) c.SetSizeWithCurrentAnchorsIn(r, cross, s.csize);
        float extent = s.size * s.scale;
        // In a column the cursor is the child's top, while PlaceAlongAxis takes the lower edge.
        float start = main == 0 ? cursor : cursor - extent;
        PlaceAlongAxis(c, main, start, s.size, s.scale, r);
        // This may go negative, unlike the offset along the run: a centred child of 120 in 100
        // starts 10 before the padding edge and sticks out equally on both sides.
        float crossFree = innerCross - s.csize * s.cscale;
        float crossStart = cross == 0 ? r.x + padding.left + crossFree * frac.x
                                      : r.y + padding.bottom + crossFree * frac.y;
        PlaceAlongAxis(c, cross, crossStart, s.csize, s.cscale, r);
        cursor = main == 0 ? cursor + extent + spacing : cursor - extent - spacing;
    }
}

}  // namespace lf
