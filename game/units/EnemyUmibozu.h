#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/units/Enemy.h"

namespace lf {

class GameObject;

// 0.5 s into its attack the Umibozu throws a water ball from `FxTransform` at
// the hero (0.3 s), which splashes on arrival; nothing is thrown once it died.
class EnemyUmibozu : public Enemy {
public:
    Ref<GameObject> FxTransform;
    Prefab Fx;
    Prefab FxWater;
    bool isDead = false;

    EnemyUmibozu() : Enemy(OccupantClass::EnemyUmibozu) {}
    void PlayAttack() override;
    void PlayDead() override;
};

}  // namespace lf
