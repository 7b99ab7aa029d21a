#pragma once

#include <functional>

#include "engine/physics/Collision2D.h"
#include "engine/scene/Component.h"

namespace lf {

class GameObject;

// Contact handler of a projectile: when its trigger touches a living hero (a
// collider tagged "Player" with a Player among its parents) it calls back with
// the projectile's object. No enemy in this game fires one; the shots are part
// of the attack animations.
class ArrowHandle : public Component, public ICollisionHandler2D {
public:
    void Initialize(std::function<void(GameObject&)> callbackAttackPlayer);
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    std::function<void(GameObject&)> _callbackAttackPlayer;
};

}  // namespace lf
