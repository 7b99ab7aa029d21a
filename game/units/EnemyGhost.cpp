/*
 * Passes the caller's loop flag to the idle and adds the puff to the shared death.
 */
#include "game/units/EnemyGhost.h"

#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"

namespace lf {

void EnemyGhost::PlayIdle(bool isLoop) { Play(Info().idle, isLoop); }

void EnemyGhost::OnEndAttackByEvent() {
    // In the Invalid state the idle must not replace the present animation.
    if (state == EUnitState::Invalid) return;
    PlayIdle(true);
}

void EnemyGhost::PlayDead() {
    Enemy::PlayDead();  // animation, then the cue
    if (ParticleEmitter* fx = fxDie.Get()) {
        fx->gameObject().SetActive(true);
        fx->Play();
    }
}

}  // namespace lf
