#pragma once

#include "engine/scene/Ref.h"
#include "game/units/Enemy.h"

namespace lf {

class ParticleEmitter;

// Breathes fire at the hero 0.2 s into its attack; the breath is only a
// picture, the hit is the attack's own hit event. Lower-case animation names.
class EnemyDragon : public Enemy {
public:
    // The breath; destroyed when its first flight arrives.
    Ref<ParticleEmitter> fire;

    EnemyDragon() : Enemy(OccupantClass::EnemyDragon) {}
    void PlayAttack() override;
};

// Fire breath of the dragons: after `delay` the effect shows, plays and flies
// to the hero in 0.3 s (linear), and is destroyed on arrival.
void BreatheFire(Enemy& dragon, Ref<ParticleEmitter> fire, float delay);

}  // namespace lf
