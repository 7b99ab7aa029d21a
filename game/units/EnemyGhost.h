#pragma once

#include "engine/scene/Ref.h"
#include "game/units/Enemy.h"

namespace lf {

class ParticleEmitter;

// The ghost floats (no move animation), honours the loop flag of its idle and
// leaves a puff (`fxDie`) when it dies.
class EnemyGhost : public Enemy {
public:
    Ref<ParticleEmitter> fxDie;

    EnemyGhost() : Enemy(OccupantClass::EnemyGhost) {}
    void PlayIdle(bool isLoop) override;
    void PLayMove(bool) override {}
    void PlayDead() override;

protected:
    void OnEndAttackByEvent() override;
};

}  // namespace lf
