#pragma once

#include <cstdint>

#include "engine/app/Engine.h"
#include "engine/platform/Clock.h"

namespace lf::test {

// Runs the engine frame by frame for `seconds` of its fixed frame time with the
// frozen wall clock moved along (to the millisecond, the remainder carried), so
// a countdown reads the clock as a player's device would while time passes.
class FollowingClock {
public:
    FollowingClock(Engine& engine, double frameTime) : _engine(engine), _frameMs(frameTime * 1000.0) {}
    void Run(double seconds) {
        const auto frames = static_cast<int64_t>(seconds * 1000.0 / _frameMs + 0.5);
        for (int64_t i = 0; i < frames; ++i) {
            _carry += _frameMs;
            const auto whole = static_cast<int64_t>(_carry);
            _carry -= static_cast<double>(whole);
            Clock::Advance(Clock::Duration(whole));
            _engine.StepFrames(1);
        }
    }

private:
    Engine& _engine;
    double _frameMs;
    double _carry = 0;
};

}  // namespace lf::test
