#pragma once

#include "game/units/Enemy.h"

namespace lf {

// The skeleton soldier: armed (`IsSword`) it cuts with "AttackSword", else it
// shoots with "Attack".
class EnemyMelee : public Enemy {
public:
    bool IsSword = false;

    EnemyMelee() : Enemy(OccupantClass::EnemyMelee) {}
    void PlayAttack() override;
};

}  // namespace lf
