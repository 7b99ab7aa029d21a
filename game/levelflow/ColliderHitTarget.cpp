/*
 * Takes the pointer's screen point back into world space and asks the collider whether it covers
 * that spot; without a collider nothing is hit and the target is inactive.
 */
#include "game/levelflow/ColliderHitTarget.h"

#include "engine/physics/Collider2D.h"

namespace lf {

bool ColliderHitTarget::HitTest(Vec2 screenPoint, const Affine& spaceToScreen) const {
    const Collider2D* c = collider.Get();
    if (!c) return false;
    Vec3 world = spaceToScreen.Inverse().Apply(Vec3(screenPoint.x, screenPoint.y, 0));
    return c->OverlapPoint(Vec2(world.x, world.y));
}

bool ColliderHitTarget::IsHitTargetActive() const {
    const Collider2D* c = collider.Get();
    return c && c->isActiveAndEnabled();
}

}  // namespace lf
