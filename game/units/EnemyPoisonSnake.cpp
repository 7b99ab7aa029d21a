/*
 * Plays the snake's effects at the hit event, then reports the hit.
 */
#include "game/units/EnemyPoisonSnake.h"

#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "game/units/EnemyBoard.h"

namespace lf {

void EnemyPoisonSnake::OnAttackByEvent() {
    if (ParticleEmitter* fx = Fx.Get()) {
        fx->gameObject().SetActive(true);
        fx->Play();
    }
    if (Fx2) {
        if (GameObject* hero = EnemyBoard::HeroObject()) {
            // Placed under the hero's parent, not the hero, so the copy does not follow his
            // movement.
            GameObject* copy = Fx2.Instantiate(hero->parent());
            copy->transform.SetPosition(hero->transform.position() + Vec3(0, 1, 0));
        }
    }
    // Outside both tests, so missing effects do not hold back the hit.
    InvokeCallbackAttackPlayer();
}

}  // namespace lf
