/*
 * Scrolls a content rectangle within a view by drag, wheel, glide or direct request. All of these
 * go through MoveContent, which shifts the content on the enabled axes and then applies the
 * correction from ClampOffset. OnDrag builds up `_velocity`, and LateUpdate spends it once
 * `_dragging` is cleared. The correction MoveContent returns tells LateUpdate that an edge was
 * reached, so the glide stops on that axis.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace lf {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& c, Rect& v) const {
    RectTransform* view = View();
    RectTransform* ct = content.Get();
    if (!view || !ct) return false;
    Vec3 corners[4];
    // Going through world space lets the content have its own scale or sit deeper than a direct
    // child of the view.
    ct->GetWorldCorners(corners);
    Affine toView = view->transform().WorldToLocal();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto& w : corners) {
        Vec3 p = toView.Apply(w);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    c = {minX, minY, maxX - minX, maxY - minY};
    v = view->rect();
    return true;
}

Vec2 ScrollRect::ClampOffset() const {
    Rect c, v;
    if (!Bounds(c, v)) return {};
    Vec2 off{};
    // Content larger than the view may not show a gap at either end; smaller content sits at the top/left.
    if (horizontal) {
        // For a view spanning x 0 to 300 and content 500 wide starting at -250, the right end is
        // at 250, so the last branch returns 50 to close the gap.
        if (c.width <= v.width) off.x = v.x - c.x;
        else if (c.x > v.x) off.x = v.x - c.x;
        else if (c.x + c.width < v.x + v.width) off.x = (v.x + v.width) - (c.x + c.width);
    }
    if (vertical) {
        // With y pointing up, the top is y plus height, and lining up the tops makes a short list
        // hang from the top.
        float cTop = c.y + c.height, vTop = v.y + v.height;
        if (c.height <= v.height) off.y = vTop - cTop;
        else if (cTop < vTop) off.y = vTop - cTop;
        else if (c.y > v.y) off.y = v.y - c.y;
    }
    return off;
}

Vec2 ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* ct = content.Get();
    RectTransform* view = View();
    if (!ct || !view) return {};
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // Viewport units -> the content's parent units.
    auto toParent = [&](Vec2 d) {
        Affine viewToWorld = view->transform().LocalToWorld();
        Vec2 world = viewToWorld.ApplyVector(d);
        GameObject* parent = ct->gameObject().parent();
        return parent ? parent->transform.WorldToLocal().ApplyVector(world) : world;
    };
    Vec3 lp = ct->transform().localPosition();
    Vec2 d = toParent(delta);
    ct->transform().SetLocalPosition({lp.x + d.x, lp.y + d.y, lp.z});
    // The clamp reads the content's transform, so it must come after the shift. It is in view
    // units and needs the same conversion as the delta.
    Vec2 clamp = ClampOffset();
    if (clamp.x != 0 || clamp.y != 0) {
        Vec2 c = toParent(clamp);
        lp = ct->transform().localPosition();
        ct->transform().SetLocalPosition({lp.x + c.x, lp.y + c.y, lp.z});
    }
    // Records the new position as the placement, so FollowParent later adds only changes of the
    // anchor reference.
    ct->MarkPlaced();
    return clamp;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* view = View();
    if (!view) return;
    _dragging = true;
    // Pressing and dragging a gliding list catches it.
    _velocity = {};
    // From where the press began, so the content stays under the finger across the drag threshold.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.pressPosition, nullptr, _lastLocal);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* view = View();
    if (!view || !_dragging) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, nullptr, local)) return;
    Vec2 delta = local - _lastLocal;
    // Updated only after a successful conversion, so a skipped event's movement is included in the
    // next delta.
    _lastLocal = local;
    MoveContent(delta);
    float dt = Time::unscaledDeltaTime();
    // Averages the old and the newest speed, which smooths uneven events: from rest, 10 units in
    // 0.02 s is 500 per second and gives 250, and a second such step gives 375. The guard avoids
    // dividing by a zero frame time.
    if (dt > 1e-6f) _velocity = Lerp(_velocity, delta / dt, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
    _velocity = {};
    // Wheel away from the user shows what is above: the content moves down.
    MoveContent(vertical ? Vec2(0, -e.scrollDelta * scrollSensitivity) : Vec2(e.scrollDelta * scrollSensitivity, 0));
}

void ScrollRect::LateUpdate() {
    float dt = Time::unscaledDeltaTime();
    if (_dragging || !inertia || dt <= 0) {
        // During a drag the velocity is left alone, as the glide after release starts from it.
        if (!_dragging) _velocity = {};
        // Keep the content inside even when the list shrank.
        if (!_dragging && content) MoveContent({});
        return;
    }
    // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, one second
    // leaves 13.5% of the speed, whether taken in one step or in many.
    _velocity = _velocity * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // Decay alone would only creep towards zero, so speeds below one unit per second on both axes
    // end the glide.
    if (std::fabs(_velocity.x) < 1 && std::fabs(_velocity.y) < 1) _velocity = {};
    Vec2 clamp = MoveContent(_velocity * dt);
    if (clamp.x != 0) _velocity.x = 0;
    if (clamp.y != 0) _velocity.y = 0;
}

void ScrollRect::ScrollIntoView(const RectTransform& target, float margin) {
    RectTransform* view = View();
    if (!view || !content) return;
    Vec3 corners[4];
    target.GetWorldCorners(corners);
    Affine toView = view->transform().WorldToLocal();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto& w : corners) {
        Vec3 p = toView.Apply(w);
        minX = std::min(minX, p.x - margin);
        minY = std::min(minY, p.y - margin);
        maxX = std::max(maxX, p.x + margin);
        maxY = std::max(maxY, p.y + margin);
    }
    const Rect v = view->rect();
    Vec2 delta{};
    // Content moves the opposite way to the view: to see what is above, move it down.
    if (maxY > v.y + v.height || maxY - minY > v.height) delta.y = (v.y + v.height) - maxY;
    else if (minY < v.y) delta.y = v.y - minY;
    if (minX < v.x || maxX - minX > v.width) delta.x = v.x - minX;
    else if (maxX > v.x + v.width) delta.x = (v.x + v.width) - maxX;
    // A glide still running would carry the target away again.
    _velocity = {};
    if (delta.x != 0 || delta.y != 0) MoveContent(delta);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect c, v;
    if (!Bounds(c, v) || c.height <= v.height) return 1;
    // Content 1000 high in a view of 300 has 700 to travel; with its bottom 350 below the view's
    // bottom the result is 0.5.
    return std::clamp((v.y - c.y) / (c.height - v.height), 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Rect c, v;
    if (!Bounds(c, v) || c.height <= v.height) return;
    // The inverse of the getter: where the content's bottom edge has to be for this value.
    float targetY = v.y - std::clamp(value, 0.0f, 1.0f) * (c.height - v.height);
    bool h = horizontal;
    // MoveContent drops movement on disabled axes, so vertical is forced on for this call and
    // horizontal off. Both settings are put back afterwards.
    horizontal = false;
    bool vv = vertical;
    vertical = true;
    MoveContent({0, targetY - c.y});
    horizontal = h;
    vertical = vv;
}

}  // namespace lf
