#pragma once

#include "game/units/Enemy.h"

namespace lf {

// The skeleton soldier: armed (`IsSword`) it cuts with "AttackSword", else it
// shoots with "Attack".
class EnemyMelee : public Enemy {
public:
    static const EnemyKindInfo kInfo;
    bool IsSword = false;

    EnemyMelee() : Enemy(kInfo) {}
    void PlayAttack() override;
};

}  // namespace lf
