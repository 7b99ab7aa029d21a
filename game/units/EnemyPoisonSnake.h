#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/units/Enemy.h"

namespace lf {

class ParticleEmitter;

// At its hit event the snake plays `Fx` and leaves a copy of `Fx2` on the hero's room, above him.
class EnemyPoisonSnake : public Enemy {
public:
    Ref<ParticleEmitter> Fx;
    Prefab Fx2;

    EnemyPoisonSnake() : Enemy(OccupantClass::EnemyPoisonSnake) {}

protected:
    void OnAttackByEvent() override;
};

}  // namespace lf
