/*
 * Play tweens the panel away from its current position and Reset cancels that and restores the
 * recorded origin; before an origin is recorded, Reset only cancels.
 */
#include "game/ui/MoveOutAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace lf {

namespace {
// Compares the squared length, so 1e-10 here means a length of 1e-5.
bool Taken(Vec2 v) { return v.x * v.x + v.y * v.y >= 1e-10f; }
}  // namespace

void MoveOutAnimation::Play() {
    Vec3 p = transform().localPosition();
    // A recorded origin is kept, so playing again from a displaced position does not overwrite it.
    if (!Taken(_positionOrigin)) _positionOrigin = Vec2(p.x, p.y);
    Vec2 target(p.x, p.y);
    switch (direction) {
        case DirectionMoveOut::TOP: target.y += offset; break;
        case DirectionMoveOut::RIGHT: target.x += offset; break;
        case DirectionMoveOut::BOTTOM: target.y -= offset; break;
        case DirectionMoveOut::LEFT: target.x -= offset; break;
    }
    Tween::LocalMove(&gameObject(), Vec3(target.x, target.y, 0), duration).SetEase(ease).SetDelay(delay);
}

void MoveOutAnimation::Reset() {
    Tween::Kill(&gameObject());
    if (Taken(_positionOrigin)) transform().SetLocalPosition(Vec3(_positionOrigin.x, _positionOrigin.y, 0));
}

}  // namespace lf
