#pragma once

#include "game/units/Enemy.h"

namespace lf {

// Takes power from the hero instead of giving it (its label shows "-N") and
// hides its whole object 1 s after its death starts.
class EnemyGoblin : public Enemy {
public:
    static constexpr float HideDelay = 1;

    EnemyGoblin() : Enemy(OccupantClass::EnemyGoblin) {}
    void PlayDead() override;
};

}  // namespace lf
