/*
 * Throws a water ball alongside the shared attack. The timer creates the ball, and a tween carries
 * it to where the hero stood at the throw; PlayDead sets isDead, which stops a throw still waiting
 * but not a ball in flight.
 */
#include "game/units/EnemyUmibozu.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/SoundController.h"
#include "game/units/EnemyBoard.h"

namespace lf {

void EnemyUmibozu::PlayAttack() {
    // The timer starts before the animation.
    After(0.5f, [this] {
        if (isDead || !Fx) return;
        GameObject* ball = Fx.Instantiate(nullptr);
        GameObject* from = FxTransform.Get();
        ball->transform.SetPosition(from ? from->transform.position() : transform().position());
        auto hero = EnemyBoard::HeroPosition();
        if (!hero) return;
        Ref<GameObject> ref(ball);
        // A local copy lets the arrival callback work without `this`, so the splash does not
        // depend on the Umibozu still existing.
        Prefab splash = FxWater;
        Tween::Move(ball, *hero + Vec3(0, 1, 0), 0.3f).OnComplete([ref, splash] {
            GameObject* b = ref.Get();
            // A ball destroyed on the way leaves no splash.
            if (!b) return;
            if (splash) {
                GameObject* water = splash.Instantiate(nullptr);
                water->transform.SetPosition(b->transform.position());
            }
            GameObject::Destroy(b);
        });
    });
    Enemy::PlayAttack();
}

void EnemyUmibozu::PlayDead() {
    Play(Info().die, false);
    isDead = true;
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(SoundType::BearDie);
}

}  // namespace lf
