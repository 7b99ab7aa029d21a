#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/units/Enemy.h"

namespace lf {

class GameObject;

// The Kraken's body: hands its tentacle decorations to the level play
// controller when it starts (before its start cue).
class EnemyKraken1 : public Enemy {
public:
    // Tentacle objects, each with a skeletal figure that has "Die".
    std::vector<Ref<GameObject>> Kraken0s;

    EnemyKraken1() : Enemy(OccupantClass::EnemyKraken1) {}

protected:
    void BeforeStartCue() override;
};

}  // namespace lf
