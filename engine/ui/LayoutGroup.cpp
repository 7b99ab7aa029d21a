/*
 * Gives the layout groups their common view of children: which ones take part, how large each
 * wants to be, and how to put one at an edge. An enabled LayoutElement overrides what the child
 * would report itself. Measuring a child that is itself a group calls that group's PreferredSize,
 * so sizes are gathered down the tree. Derived groups combine these helpers in their own
 * PreferredSize and Arrange.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lf {

namespace {
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
LayoutElement* Element(const GameObject& o) {
    return (o.roleBits() & kRoleLayoutElement) ? o.GetComponent<LayoutElement>() : nullptr;
}
}  // namespace

RectTransform* LayoutGroup::rectTransform() const { return GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    LayoutChildren(out);
    return out;
}

void LayoutGroup::LayoutChildren(std::vector<RectTransform*>& out) const {
    // Clearing keeps the vector's capacity, so a buffer that is passed in again seldom allocates.
    out.clear();
    GameObject& self = gameObject();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        GameObject* c = self.GetChild(i);
        // Looks at the child's own active flag, not at its ancestors'. A child being destroyed
        // gives up its room at once.
        if (!c->activeSelf() || c->IsBeingDestroyed()) continue;
        // The role bits pass over objects that never had the component, without a lookup.
        auto* rt = (c->roleBits() & kRoleRectTransform) ? c->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        // A disabled LayoutElement has no say, so its ignoreLayout does not take the child out.
        if (auto* le = Element(*c); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
}

float LayoutGroup::MinSize(const RectTransform& rt, int axis) {
    if (auto* le = Element(rt.gameObject()); le && le->enabled()) {
        float v = axis == 0 ? le->minWidth : le->minHeight;
        // Zero is a real setting here; only a negative value falls through to the default.
        if (v >= 0) return v;
    }
    return 0;
}

Rect LayoutGroup::ChildrenParentRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

float LayoutGroup::PreferredSizeOf(const RectTransform& rt, int axis) { return PreferredSizeOf(rt, axis, rt.ParentRect()); }

float LayoutGroup::PreferredSizeOf(const RectTransform& rt, int axis, const Rect& parentRect) {
    // The first source that applies wins: an explicit preferred size, a nested group, a text's
    // measure, and last the child's current size. The axes are decided separately, so an element
    // may fix the width and leave the height to its text.
    if (auto* le = Element(rt.gameObject()); le && le->enabled()) {
        float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (v >= 0) return v;
    }
    const unsigned roles = rt.gameObject().roleBits();
    if (auto* g = (roles & kRoleLayoutGroup) ? rt.GetComponent<LayoutGroup>() : nullptr; g && g->enabled())
        return g->PreferredSize(axis);
    // The role bit covers graphics in general, so the lookup for Text can still find nothing, as
    // for a picture, which then keeps its current size.
    if (auto* t = (roles & Graphic::kRole) ? rt.GetComponent<Text>() : nullptr; t && t->enabled())
        return Axis(t->PreferredSize(), axis);
    return Axis(rt.SizeIn(parentRect), axis);
}

float LayoutGroup::FlexibleSize(const RectTransform& rt, int axis) {
    if (auto* le = Element(rt.gameObject()); le && le->enabled()) {
        float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        // Unset and zero both mean no share of the spare room.
        if (v > 0) return v;
    }
    return 0;
}

void LayoutGroup::PlaceAlongAxis(RectTransform& child, int axis, float start, float size, float scale) {
    PlaceAlongAxis(child, axis, start, size, scale, child.ParentRect());
}

void LayoutGroup::PlaceAlongAxis(RectTransform& child, int axis, float start, float size, float scale,
                                 const Rect& parentRect) {
    Vec3 lp = child.transform().localPosition();
    // The local position is where the pivot sits, so the scaled distance from edge to pivot is
    // added: start 10, size 100, pivot 0.5 and scale 0.5 give 35.
    float p = start + Axis(child.pivot, axis) * size * scale;
    // The other coordinate stays as it is, so groups call this once for each axis.
    if (axis == 0) lp.x = p;
    else lp.y = p;
    child.transform().SetLocalPosition(lp);
    child.MarkPlacedIn(parentRect);
}

}  // namespace lf
