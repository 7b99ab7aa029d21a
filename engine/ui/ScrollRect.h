#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class RectTransform;

// A scrolling list: `content` (a child of `viewport`, usually with a layout
// group and a size fitter) is dragged or wheeled inside the viewport and
// kept from leaving it. Put a RectMask on the viewport to clip the list.
// After a drag the content glides on (inertia) and slows by
// `decelerationRate` per second.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40;  // content units per wheel step

    // 1 at the top (or left end), 0 at the bottom (or right end).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    Vec2 velocity() const { return _velocity; }
    // Scrolls the least distance that shows `target` (inside the content) wholly in
    // the view with `margin` view units around it, as far as the content allows;
    // when it is taller or wider than the view, its top or left end shows.
    void ScrollIntoView(const RectTransform& target, float margin = 0);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Moves the content by `delta` (viewport units) on the enabled axes, then keeps it inside.
    Vec2 MoveContent(Vec2 delta);
    // Content bounds and viewport rect, both in the viewport's local space.
    bool Bounds(Rect& contentRect, Rect& viewRect) const;
    Vec2 ClampOffset() const;
    bool _dragging = false;
    Vec2 _lastLocal;
    Vec2 _velocity;
};

}  // namespace lf
