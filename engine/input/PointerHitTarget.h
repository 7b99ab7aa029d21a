#pragma once

#include "engine/base/Math.h"

namespace lf {

// Something the pointer can hit: a UI graphic or a 2D collider. The class
// implementing it must also be a Component; the input system finds it on the
// objects of the frame's draw order and asks the topmost first, so a collider
// inside a canvas competes in hierarchy order and one in the world by its
// object's sorting (its Drawable's, else 0).
class PointerHitTarget {
public:
    virtual ~PointerHitTarget() = default;
    // `screenPoint` in screen pixels; `spaceToScreen` maps the space the object lives in
    // (world units, or canvas units for screen canvases) to screen pixels, so a collider tests
    // spaceToScreen.Inverse().Apply(screenPoint) against its world shape.
    virtual bool HitTest(Vec2 screenPoint, const Affine& spaceToScreen) const = 0;
    // False: skipped (a disabled collider, an image with raycastTarget off).
    virtual bool IsHitTargetActive() const { return true; }
};

}  // namespace lf
