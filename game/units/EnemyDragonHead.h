#pragma once

#include "engine/scene/Ref.h"
#include "game/units/Enemy.h"

namespace lf {

class ParticleEmitter;

// A dragon head growing out of the wall: starts its own idle at a random
// moment, breathes fire for 2.2 s from 0.5 s into its attack, and dies by the
// hero's weapon: a sword leaves it hanging ("Die2"), anything else makes it
// fade out. It has no body and raises no counter.
class EnemyDragonHead : public Enemy {
public:
    Ref<ParticleEmitter> fire;
    bool isDead = false;

    EnemyDragonHead() : Enemy(OccupantClass::EnemyDragonHead) {}
    void PlayAttack() override;
    void PlayDead() override;
    void OnDead() override;

protected:
    void Start() override;
};

}  // namespace lf
