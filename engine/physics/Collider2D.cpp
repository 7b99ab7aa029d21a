#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace lf {

Collider2D::~Collider2D() {
    if (_proxy)
        if (auto* s = PhysicsSystem::Current()) s->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
    if (auto* s = PhysicsSystem::Current()) s->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (auto* s = PhysicsSystem::Current()) s->RemoveCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (_proxy && _proxy->attached) return _proxy->attached->owner.Get();
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider2D::WorldOutline(Vec2 out[4], int& count, float& radius) const {
    LocalOutline(out, count, radius);
    Affine m = transform().LocalToWorld();
    for (int i = 0; i < count; ++i) out[i] = m.Apply(Vec3(out[i].x, out[i].y, 0)).xy();
    if (count == 1) {
        Vec3 s = transform().lossyScale();
        radius *= std::max(std::fabs(s.x), std::fabs(s.y));
    } else if (m.a * m.d - m.b * m.c < 0) {
        std::reverse(out, out + count);  // a mirrored object: keep the winding counter-clockwise
    }
}

Rect Collider2D::bounds() const {
    Vec2 p[4];
    int n = 0;
    float r = 0;
    WorldOutline(p, n, r);
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return {x0 - r, y0 - r, x1 - x0 + 2 * r, y1 - y0 + 2 * r};
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
    auto* s = PhysicsSystem::Current();
    return s ? s->OverlapCollider(*this, filter, results) : 0;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    Vec2 p[4];
    int n = 0;
    float r = 0;
    WorldOutline(p, n, r);
    if (n == 1) return (point - p[0]).Length() <= r;
    // Inside a convex quad: the same side of every edge.
    float sign = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n];
        float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        if (std::fabs(cross) < 1e-9f) continue;
        if (sign == 0) sign = cross;
        else if ((cross > 0) != (sign > 0)) return false;
    }
    return true;
}

}  // namespace lf
