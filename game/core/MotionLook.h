#pragma once

#include <algorithm>

#include "game/core/Data.h"

namespace lf {

// What the reduced-motion option changes: the look of what moves, never its
// timing. A camera pan still lasts as long (the board waits for it the same),
// but the camera glides only for its first moments and then holds still.
struct MotionLook {
    // Seconds of a camera glide with reduced motion.
    static constexpr float kReducedPanSeconds = 0.3f;

    // Seconds the camera travels during a pan of `seconds`.
    static float PanTravelSeconds(float seconds) {
        return Data::ReducedMotion() ? std::min(seconds, kReducedPanSeconds) : seconds;
    }
};

}  // namespace lf
