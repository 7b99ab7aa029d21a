#pragma once

#include "engine/base/Math.h"

namespace lf {

class Camera;
class Canvas;
class RectTransform;

// Conversions between screen points and UI rectangles.
class RectTransformUtility {
public:
    // Space of the rectangle's canvas -> screen pixels. Screen-space canvases use
    // their own placement; world-space ones (or none) `camera`, else the main camera.
    static Affine SpaceToScreen(const RectTransform& rect, const Camera* camera);
    // Screen point -> the rectangle's local space; false when the transform is degenerate.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* camera,
                                                   Vec2& local);
    // Whether the screen point lies inside the rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera);
    // Screen pixels (y up) of the rectangle's bounding box.
    static Rect ScreenRect(const RectTransform& rect, const Camera* camera);
    // World rectangle assuming a centred pivot: size times world scale, centred on the world position.
    static Rect WorldRect(const RectTransform& rect);
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
};

}  // namespace lf
