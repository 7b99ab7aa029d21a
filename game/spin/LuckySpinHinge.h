#pragma once

#include "engine/scene/Component.h"

namespace lf {

// The timed wheel's pointer: every peg that passes it plays LuckySpinHit.
// The wheel (PrizeWheel) does the flick; this is the sound and the count.
class LuckySpinHinge : public Component {
public:
    void Hit();
    int hits = 0;
};

}  // namespace lf
