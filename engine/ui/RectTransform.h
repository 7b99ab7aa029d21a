#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UILayout.h"

namespace lf {

// The rectangle of a UI element, laid out in its parent's rectangle. The
// object's transform stays the source of truth for where the pivot is
// (localPosition); anchors decide how the element follows its parent when the
// parent's rectangle changes and how its size stretches with it. Units are
// canvas units (reference pixels) in screen canvases, the canvas's local
// units in world canvases. A parent without a RectTransform counts as an
// empty rectangle at its origin. Until an element is first laid out (or its
// anchored position set), its local position is read as its anchored position,
// as a builder means it.
class RectTransform : public Component {
public:
    unsigned RoleBits() const override { return kRoleRectTransform; }
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Size minus the stretched anchor area (the size itself when the anchors meet).
    Vec2 sizeDelta{100, 100};

    // Local rectangle relative to the pivot: x, y is the lower-left corner.
    Rect rect() const;
    Vec2 size() const;
    // Sets sizeDelta so that the size becomes `size` with the current anchors.
    void SetSize(Vec2 size);
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The same, given the parent's rectangle (what ParentRect() would answer): a layout group
    // sizing its children knows it, and asking walks every rectangle above.
    void SetSizeWithCurrentAnchorsIn(const Rect& parentRect, int axis, float size);

    // Pivot position relative to the anchor reference point in the parent.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Anchors and size in one call, keeping the pivot where it is.
    void SetAnchors(Vec2 min, Vec2 max);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();

    // The parent's rectangle in the parent's local space (empty for a non-UI parent).
    Rect ParentRect() const;
    RectTransform* parentRect() const;

    // World corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec3 out[4]) const;

    // Layout: keeps the anchored position when the parent's rectangle moved or
    // resized since the last call. Returns true when the element was moved.
    bool FollowParent();
    // The same, given the parent's rectangle (what ParentRect() would answer).
    bool FollowParent(const Rect& parentRect);
    // size() and rect() for a parent of this rectangle.
    Vec2 SizeIn(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;
    // Layout: the current placement is the reference from now on.
    void MarkPlaced();
    void MarkPlacedIn(const Rect& parentRect);

private:
    Vec2 AnchorReference(const Rect& parent) const;
    bool _hasReference = false;
    Vec2 _reference;
    HandleId _referenceParent;
};

}  // namespace lf
