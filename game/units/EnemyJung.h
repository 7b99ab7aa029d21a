#pragma once

#include "engine/scene/Prefab.h"
#include "game/units/Enemy.h"

namespace lf {

// 0.6 s into its attack the Jung leaves an effect in front of itself, unless it died meanwhile.
class EnemyJung : public Enemy {
public:
    Prefab Fx;
    bool isDead = false;

    EnemyJung() : Enemy(OccupantClass::EnemyJung) {}
    void PlayAttack() override;
    void PlayDead() override;
};

}  // namespace lf
