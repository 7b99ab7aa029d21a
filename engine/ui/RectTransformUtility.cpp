/*
 * Converts between a UI rectangle's local space, the world and the screen, keeping no state of its
 * own. SpaceToScreen picks the canvas's or the camera's matrix, and the rectangle's local-to-world
 * matrix is put in front of it. Hit tests run a screen point backwards through the result, while
 * ScreenRect runs the corners forwards.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace lf {

Affine RectTransformUtility::SpaceToScreen(const RectTransform& rect, const Camera* camera) {
    auto* canvas = rect.GetComponentInParent<Canvas>();
    if (canvas && canvas->isScreenSpace()) return canvas->ToScreen();
    const Camera* cam = camera ? camera : Camera::main();
    return cam ? cam->WorldToScreenMatrix() : Affine{};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const Camera* camera, Vec2& local) {
    // The right-hand matrix applies first: local to world, then world to screen.
    Affine m = SpaceToScreen(rect, camera) * rect.transform().LocalToWorld();
    float det = m.a * m.d - m.b * m.c;
    // A rectangle scaled to zero on an axis has no inverse; `local` is then left as the caller
    // passed it.
    if (std::fabs(det) < 1e-12f) return false;
    local = m.Inverse().Apply(Vec3(screen.x, screen.y, 0)).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    return rect.rect().Contains(local);
}

Rect RectTransformUtility::ScreenRect(const RectTransform& rect, const Camera* camera) {
    Affine m = SpaceToScreen(rect, camera) * rect.transform().LocalToWorld();
    Rect r = rect.rect();
    // The limits start inverted so that the first corner replaces them. Under rotation any corner
    // can be the extreme one: a 100 x 100 square turned by 45 degrees gives a box about 141 wide.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                   Vec2{r.x + r.width, r.y + r.height}}) {
        Vec3 s = m.Apply(Vec3(c.x, c.y, 0));
        minX = std::min(minX, s.x);
        minY = std::min(minY, s.y);
        maxX = std::max(maxX, s.x);
        maxY = std::max(maxY, s.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect RectTransformUtility::WorldRect(const RectTransform& rect) {
    Vec2 size = rect.size();
    Vec3 scale = rect.transform().lossyScale();
    Vec3 pos = rect.transform().position();
    // Size 100 at scale 2 and position 50 gives a width of 200 starting at x = -50.
    float w = size.x * scale.x, h = size.y * scale.y;
    return {pos.x - w / 2, pos.y - h / 2, w, h};
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 world) {
    const Camera* cam = camera ? camera : Camera::main();
    return cam ? cam->WorldToScreenPoint(world) : world.xy();
}

}  // namespace lf
