#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace lf::Physics2D {

Vec2 gravity() {
    auto* s = PhysicsSystem::Current();
    return s ? s->gravity() : Vec2{0, -9.81f};
}

void SetGravity(Vec2 g) {
    if (auto* s = PhysicsSystem::Current()) s->SetGravity(g);
}

int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    auto* s = PhysicsSystem::Current();
    return s ? s->OverlapCollider(collider, filter, results) : 0;
}

Collider2D* OverlapPoint(Vec2 point, const ContactFilter2D& filter) {
    auto* s = PhysicsSystem::Current();
    if (!s) return nullptr;
    std::vector<Collider2D*> found;
    s->OverlapShape(&point, 1, 0, filter, nullptr, found);
    return found.empty() ? nullptr : found.front();
}

int OverlapCircle(Vec2 center, float radius, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    auto* s = PhysicsSystem::Current();
    return s ? s->OverlapShape(&center, 1, radius, filter, nullptr, results) : 0;
}

int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter2D& filter,
               std::vector<Collider2D*>& results) {
    auto* s = PhysicsSystem::Current();
    if (!s) return 0;
    Affine m = Affine::Make(Vec3(center.x, center.y, 0), angleDegrees, Vec3(1, 1, 1));
    Vec2 h = size * 0.5f;
    Vec2 pts[4] = {m.Apply(Vec3(-h.x, -h.y, 0)).xy(), m.Apply(Vec3(h.x, -h.y, 0)).xy(),
                   m.Apply(Vec3(h.x, h.y, 0)).xy(), m.Apply(Vec3(-h.x, h.y, 0)).xy()};
    return s->OverlapShape(pts, 4, 0, filter, nullptr, results);
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* s = PhysicsSystem::Current()) s->IgnoreLayerCollision(a, b, ignore);
}

bool GetIgnoreLayerCollision(int a, int b) {
    auto* s = PhysicsSystem::Current();
    return s && s->GetIgnoreLayerCollision(a, b);
}

}  // namespace lf::Physics2D
