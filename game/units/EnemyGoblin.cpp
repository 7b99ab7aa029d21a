/*
 * Runs the shared death, then deactivates the object after HideDelay.
 */
#include "game/units/EnemyGoblin.h"

#include "engine/scene/GameObject.h"

namespace lf {

void EnemyGoblin::PlayDead() {
    Enemy::PlayDead();
    After(HideDelay, [this] { gameObject().SetActive(false); });
}

}  // namespace lf
