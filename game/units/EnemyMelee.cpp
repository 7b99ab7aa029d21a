/*
 * Chooses the attack by IsSword; the armed one bypasses the shared attack and its cue.
 */
#include "game/units/EnemyMelee.h"

#include "game/core/SoundController.h"

namespace lf {

void EnemyMelee::PlayAttack() {
    if (!IsSword) {
        Enemy::PlayAttack();
        return;
    }
    Play("AttackSword", false);
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(SoundType::EnemyCut);
}

}  // namespace lf
