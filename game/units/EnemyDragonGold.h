#pragma once

#include "engine/scene/Ref.h"
#include "game/units/Enemy.h"

namespace lf {

class ParticleEmitter;

// The golden dragon: breathes fire 0.1 s into its attack.
class EnemyDragonGold : public Enemy {
public:
    Ref<ParticleEmitter> fire;

    EnemyDragonGold() : Enemy(OccupantClass::EnemyDragonGold) {}
    void PlayAttack() override;
};

}  // namespace lf
