/*
 * Derives an element's size and local rectangle from its anchors, pivot and sizeDelta, and
 * converts between the transform's local position and one measured from the anchors. Sizes are not
 * cached: each query asks the parent, which asks its own parent, up to the first object without a
 * RectTransform. The stored state is the anchor reference and parent of the last placement.
 * FollowParent compares the present reference with it and shifts the local position by the
 * difference.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace lf {

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p && (p->roleBits() & kRoleRectTransform) ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vec2 RectTransform::size() const { return SizeIn(ParentRect()); }

Vec2 RectTransform::SizeIn(const Rect& pr) const {
    // Anchors 0 to 1 in a parent 800 wide with a sizeDelta of -20 give 780; meeting anchors cancel
    // the parent's share and leave sizeDelta alone.
    return {(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(const Rect& parentRect) const {
    Vec2 s = SizeIn(parentRect);
    // The pivot is the local origin: size 100 x 40 with pivot (0.5, 0) gives {-50, 0, 100, 40}.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vec2 s) {
    Rect pr = ParentRect();
    // The inverse of SizeIn: the parent's share is taken off, so SizeIn adds it back to reach s.
    sizeDelta = {s.x - (anchorMax.x - anchorMin.x) * pr.width, s.y - (anchorMax.y - anchorMin.y) * pr.height};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) { SetSizeWithCurrentAnchorsIn(ParentRect(), axis, s); }

void RectTransform::SetSizeWithCurrentAnchorsIn(const Rect& pr, int axis, float s) {
    Vec2 cur = SizeIn(pr);
    if (axis == 0) cur.x = s;
    else cur.y = s;
    sizeDelta = {cur.x - (anchorMax.x - anchorMin.x) * pr.width, cur.y - (anchorMax.y - anchorMin.y) * pr.height};
}

Vec2 RectTransform::AnchorReference(const Rect& pr) const {
    // The point of the anchor area at the pivot's fraction: with meeting anchors, the anchor itself.
    Vec2 aMin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vec2 aMax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    // With a parent spanning x -400 to 400, anchors 0 to 1 and pivot.x 0.25, the reference is
    // -200.
    return {Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
}

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy() - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3 lp = transform().localPosition();
    Vec2 ref = AnchorReference(ParentRect());
    transform().SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
    // Without this, the first FollowParent would take the position as never placed and add the
    // reference again.
    MarkPlaced();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Size and anchored position both depend on the anchors, so they are read before the anchors
    // change.
    Vec2 s = size();
    Vec2 anchored = anchoredPosition();
    anchorMin = min;
    anchorMax = max;
    SetSize(s);
    SetAnchoredPosition(anchored);
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = rect();
    Affine m = transform().LocalToWorld();
    out[0] = m.Apply(Vec3(r.x, r.y, 0));
    out[1] = m.Apply(Vec3(r.x, r.y + r.height, 0));
    out[2] = m.Apply(Vec3(r.x + r.width, r.y + r.height, 0));
    out[3] = m.Apply(Vec3(r.x + r.width, r.y, 0));
}

bool RectTransform::FollowParent() { return FollowParent(ParentRect()); }

bool RectTransform::FollowParent(const Rect& parentRect) {
    Vec2 ref = AnchorReference(parentRect);
    GameObject* p = gameObject().parent();
    HandleId parentId = p ? p->Handle() : HandleId{};
    bool moved = false;
    if (!_hasReference && (ref.x != 0 || ref.y != 0)) {
        // Never placed yet: the local position was meant relative to the anchors.
        Vec3 lp = transform().localPosition();
        transform().SetLocalPosition({lp.x + ref.x, lp.y + ref.y, lp.z});
        moved = true;
    }
    // A new parent is a new reference: the object was placed against it, nothing to follow.
    if (_hasReference && parentId == _referenceParent && (ref.x != _reference.x || ref.y != _reference.y)) {
        Vec3 lp = transform().localPosition();
        // Only the change is added. For an element anchored to the right edge, a parent edge
        // moving from 400 to 500 shifts it by 100.
        transform().SetLocalPosition({lp.x + ref.x - _reference.x, lp.y + ref.y - _reference.y, lp.z});
        moved = true;
    }
    // Recorded even when nothing moved, so after a change of parent the next call compares against
    // the new one.
    _hasReference = true;
    _reference = ref;
    _referenceParent = parentId;
    return moved;
}

void RectTransform::MarkPlaced() { MarkPlacedIn(ParentRect()); }

void RectTransform::MarkPlacedIn(const Rect& parentRect) {
    GameObject* p = gameObject().parent();
    _hasReference = true;
    _reference = AnchorReference(parentRect);
    _referenceParent = p ? p->Handle() : HandleId{};
}

}  // namespace lf
