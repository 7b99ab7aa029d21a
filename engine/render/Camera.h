#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace lf {

// An orthographic camera looking down -z at the xy plane. Its object's world
// position is the centre of the view; rotation about z is honoured, the
// object's scale is not. `orthographicSize` is half the view height in world
// units; the width follows the screen aspect. Screen points are pixels of the
// letterboxed screen, bottom-left origin (see Screen).
class Camera : public Component {
public:
    enum class Role { Main, UI, Other };

    Role role = Role::Main;
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool clearBackground = true;

    // The enabled camera with role Main (most recently enabled wins); may be null.
    static Camera* main();
    // The enabled UI camera; may be null.
    static Camera* ui();

    Vec2 WorldToScreenPoint(Vec3 world) const;
    // z of the result is 0 (the xy plane).
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    // World units per screen pixel.
    float WorldUnitsPerPixel() const;
    // World rectangle currently visible.
    Rect ViewRect() const;
    // World -> screen pixels (y up).
    Affine WorldToScreenMatrix() const;
    // World -> output pixels (y down), what the renderer draws with.
    Affine ViewMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lf
