/*
 * Runs the shared attack, then schedules BreatheFire with a shorter delay.
 */
#include "game/units/EnemyDragonGold.h"

#include "game/units/EnemyDragon.h"

namespace lf {

void EnemyDragonGold::PlayAttack() {
    Enemy::PlayAttack();
    BreatheFire(*this, fire, 0.1f);
}

}  // namespace lf
