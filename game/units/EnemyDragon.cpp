/*
 * Starts the shared attack and schedules the fire breath, which EnemyDragonGold reuses with a
 * delay of its own.
 */
#include "game/units/EnemyDragon.h"

#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/units/EnemyBoard.h"

namespace lf {

void BreatheFire(Enemy& dragon, Ref<ParticleEmitter> fire, float delay) {
    Tween::Delay(dragon.Handle(), delay, [fire] {
        ParticleEmitter* effect = fire.Get();
        if (!effect) return;  // the first breath already used it
        GameObject* object = &effect->gameObject();
        object->SetActive(true);
        effect->Play();
        auto hero = EnemyBoard::HeroPosition();
        // Without a hero the effect plays where it is and is not destroyed here, so a later attack
        // can still use it.
        if (!hero) return;
        // The arrival callback holds a Ref because the object may be gone before the flight ends.
        Ref<GameObject> ref(object);
        Tween::Move(object, Vec3(hero->x - 1, hero->y + 0.5f, hero->z), 0.3f)
            .SetEase(Ease::Linear)
            .OnComplete([ref] {
                if (GameObject* o = ref.Get()) GameObject::Destroy(o);
            });
    });
}

void EnemyDragon::PlayAttack() {
    Enemy::PlayAttack();
    BreatheFire(*this, fire, 0.2f);
}

}  // namespace lf
