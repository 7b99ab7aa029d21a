/*
 * Filters trigger contacts down to a hero still in play and reports each one through the stored
 * callback, passing this projectile's own object.
 */
#include "game/units/ArrowHandle.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/units/Player.h"

namespace lf {

void ArrowHandle::Initialize(std::function<void(GameObject&)> callbackAttackPlayer) {
    _callbackAttackPlayer = std::move(callbackAttackPlayer);
}

void ArrowHandle::OnTriggerEnter2D(Collider2D& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "Enemy" || tag != "Player") return;
    Player* hero = other.gameObject().GetComponentInParent<Player>();
    if (!hero || hero->State() == EUnitState::Invalid || !_callbackAttackPlayer) return;
    // Called through a copy, so the callback may call Initialize without destroying the function
    // being run.
    auto callback = _callbackAttackPlayer;
    callback(gameObject());
}

}  // namespace lf
