#pragma once

#include <string>

#include "game/intro/IntroActor.h"

namespace lf {

// An enemy of the intro (the goblin and the wolf): waits, attacks once and dies.
class GoblinIntro : public IntroActor {
public:
    std::string Idle = "Idle", Attack = "Attack", Die = "Die";

    void PlayIdle() { PlayAnim(Idle, true, 0.2f); }
    void PlayAttack() { PlayAnim(Attack, false, 0.2f); }
    void PlayDie() { PlayAnim(Die, false, 0.2f); }
};

}  // namespace lf
