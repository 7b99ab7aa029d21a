/*
 * Tracks enabled cameras and converts between world, screen and output coordinates. OnEnable and
 * OnDisable maintain one shared list, which main and ui search by role. All conversions rest on
 * WorldToScreenMatrix: points go through it or its inverse, and ViewMatrix adds the step to output
 * pixels.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace lf {

namespace {
// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

Camera* LastWithRole(Camera::Role role) {
    auto& list = Enabled();
    // Drops references whose camera no longer exists, so the loop below can dereference each
    // entry.
    std::erase_if(list, [](const Ref<Camera>& r) { return !r; });
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->role == role && (*it)->isActiveAndEnabled()) return it->Get();
    return nullptr;
}
}  // namespace

Camera* Camera::main() { return LastWithRole(Role::Main); }
Camera* Camera::ui() { return LastWithRole(Role::UI); }

void Camera::OnEnable() {
    auto& list = Enabled();
    // Removing an earlier entry first prevents duplicates and puts a re-enabled camera last, where
    // the backwards search finds it first.
    std::erase_if(list, [this](const Ref<Camera>& r) { return !r || r.Get() == this; });
    list.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Camera>& r) { return !r || r.Get() == this; });
}

float Camera::WorldUnitsPerPixel() const {
    // The lower bounds here and on the height keep the scale finite and above zero, so its
    // reciprocal and the inverse matrix exist. A size of 5 on a 1000-pixel-high screen gives 0.01
    // units per pixel.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return 2.0f * size / static_cast<float>(std::max(1, Screen::height()));
}

Affine Camera::WorldToScreenMatrix() const {
    Vec3 pos = transform().position();
    float rot = transform().rotation();
    float ppu = 1.0f / WorldUnitsPerPixel();
    // screen = centre + ppu * R(-rot) * (world - pos)
    Affine toCamera = Affine::Make({0, 0, 0}, -rot, {1, 1, 1}) * Affine::Make({-pos.x, -pos.y, 0}, 0, {1, 1, 1});
    Affine scale = Affine::Make({Screen::width() * 0.5f, Screen::height() * 0.5f, 0}, 0, {ppu, ppu, 1});
    // The rightmost matrix applies first: move and turn into camera space, then scale and centre.
    // On a 2000 by 1000 screen at 100 pixels per unit, a point one unit right of an unrotated
    // camera lands at (1100, 500).
    return scale * toCamera;
}

Affine Camera::ViewMatrix() const { return Screen::ScreenToOutputMatrix() * WorldToScreenMatrix(); }

Vec2 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreenMatrix().Apply(world).xy(); }

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec3 p = WorldToScreenMatrix().Inverse().Apply(Vec3(screen.x, screen.y, 0));
    return {p.x, p.y, 0};
}

Rect Camera::ViewRect() const {
    Affine inv = WorldToScreenMatrix().Inverse();
    Vec2 corners[4] = {{0, 0},
                       {static_cast<float>(Screen::width()), 0},
                       {0, static_cast<float>(Screen::height())},
                       {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // With a rotated camera this is the box around the tilted view, larger than the view itself: a
    // 10 by 10 view turned 45 degrees gives about 14.1 by 14.1.
    for (Vec2 c : corners) {
        Vec3 w = inv.Apply(Vec3(c.x, c.y, 0));
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace lf
