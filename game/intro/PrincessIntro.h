#pragma once

#include <string>

#include "game/intro/IntroActor.h"

namespace lf {

// The princess of the intro: talks (a looping animation) when the hero comes.
class PrincessIntro : public IntroActor {
public:
    std::string Talk = "Talk";

    void PlayTalk() { PlayAnim(Talk, true, 0.2f); }
};

}  // namespace lf
