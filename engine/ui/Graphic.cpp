/*
 * Supplies what visible UI elements share: the final draw colour and the pointer hit test against
 * their rectangle.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lf {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor(const DrawContext& context) const {
    Color c = color * tint;
    c.a *= context.alpha;
    return c;
}

bool Graphic::HitTest(Vec2 screenPoint, const Affine& spaceToScreen) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Affine m = spaceToScreen * transform().LocalToWorld();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
    // Taking the point back into local space lets a rotated or scaled element be tested against
    // its plain rectangle.
    Vec2 local = m.Inverse().Apply(Vec3(screenPoint.x, screenPoint.y, 0)).xy();
    return rt->rect().Contains(local);
}

}  // namespace lf
