#pragma once

#include <string>

#include "game/intro/IntroActor.h"

namespace lf {

// A dragon of the intro: flies, and breathes fire in a loop in the last shot.
class DragonIntro : public IntroActor {
public:
    std::string Fly = "Fly", Attack = "Attack";

    void PlayFly() { PlayAnim(Fly, true, 0.2f); }
    void PlayAttack() { PlayAnim(Attack, true, 0.2f); }
};

}  // namespace lf
