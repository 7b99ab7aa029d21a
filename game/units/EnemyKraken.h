#pragma once

#include "game/units/Enemy.h"

namespace lf {

// A plain Kraken: when it dies it takes the first remaining tentacle of the
// level with it. Silent.
class EnemyKraken : public Enemy {
public:

    EnemyKraken() : Enemy(OccupantClass::EnemyKraken) {}
    void PlayDead() override;
};

}  // namespace lf
