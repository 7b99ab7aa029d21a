#pragma once

#include <vector>

#include "engine/scene/Prefab.h"
#include "game/units/Enemy.h"

namespace lf {

// At its hit event the ice dragon throws copies of its first two particle
// effects at the hero (0.3 s), whether it wins or loses.
class EnemyIceDragon : public Enemy {
public:
    std::vector<Prefab> particleSystems;

    EnemyIceDragon() : Enemy(OccupantClass::EnemyIceDragon) {}

protected:
    void OnAttackByEvent() override;
};

}  // namespace lf
