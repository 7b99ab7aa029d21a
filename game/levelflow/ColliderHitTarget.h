#pragma once

#include "engine/input/PointerHitTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class Collider2D;

// Lets the pointer hit a 2D collider: rooms and the hero take pointer events
// through their box colliders, so switching the collider off (the room the
// hero stands in, the hero while he is held) also stops its pointer events.
// Sits on the collider's object; the object's own handlers receive the events.
class ColliderHitTarget : public Component, public PointerHitTarget {
public:
    Ref<Collider2D> collider;

    bool HitTest(Vec2 screenPoint, const Affine& spaceToScreen) const override;
    bool IsHitTargetActive() const override;
};

}  // namespace lf
