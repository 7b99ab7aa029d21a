#pragma once

#include "engine/scene/Ref.h"
#include "engine/tween/TweenManager.h"
#include "game/units/Enemy.h"

namespace lf {

class ParticleEmitter;

// The spider's hit lands 0.3 s after its hit event, and its web shows 0.5 s
// into the attack unless the spider died before.
class EnemySpider : public Enemy {
public:
    static constexpr float HitDelay = 0.3f;
    static constexpr float WebDelay = 0.5f;
    Ref<ParticleEmitter> particle;
    // The web's pending timer.
    TweenHandle sequence;

    EnemySpider() : Enemy(OccupantClass::EnemySpider) {}
    void PlayAttack() override;
    void OnDead() override;

protected:
    void OnAttackByEvent() override;
};

}  // namespace lf
