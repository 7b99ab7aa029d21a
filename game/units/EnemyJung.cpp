/*
 * Adds a delayed effect to the shared attack and replaces the shared death; isDead links the two.
 */
#include "game/units/EnemyJung.h"

#include "engine/scene/GameObject.h"
#include "game/core/SoundController.h"

namespace lf {

void EnemyJung::PlayAttack() {
    Enemy::PlayAttack();
    After(0.6f, [this] {
        if (isDead || !Fx) return;
        GameObject* copy = Fx.Instantiate(nullptr);  // at the top of the scene
        // Measured from where the Jung stands when the timer fires, not when the attack began.
        copy->transform.SetPosition(transform().position() + Vec3(-1, 0, 0));
    });
}

void EnemyJung::PlayDead() {
    Play(Info().die, false);
    isDead = true;
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(SoundType::BearDie);
}

}  // namespace lf
