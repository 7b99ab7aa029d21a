#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenManager.h"

namespace lf {

class CircleCollider2D;
class GameObject;
class Rigidbody2D;

// One gem of a pile (GemHandles). Its collider is what the hero's search finds.
class Gems : public Component {
public:
    // Flies to `parent`'s origin (linear, `duration` s) as its child, keeping its
    // world position at the start; hidden on arrival.
    void CollectByPlayer(GameObject* parent, float duration);
    // Stops the flight.
    void Dispose();
    const TweenHandle& FlightTween() const { return _tween; }

protected:
    void Start() override;

private:
    void LookUp();
    Ref<Rigidbody2D> _rigid;
    Ref<CircleCollider2D> _coll;
    TweenHandle _tween;
};

}  // namespace lf
