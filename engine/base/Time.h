#pragma once

#include <cstdint>

namespace lf {

// The game's clocks, advanced once per frame by the engine loop.
// Scaled time follows the time scale (0 while paused); unscaled time does not.
// All values are seconds.
class Time {
public:
    static float deltaTime() { return static_cast<float>(_delta); }
    static float unscaledDeltaTime() { return static_cast<float>(_unscaledDelta); }
    // Full precision, for accumulating clocks (tweens) without drift.
    static double deltaTimeExact() { return _delta; }
    static double unscaledDeltaTimeExact() { return _unscaledDelta; }
    static double time() { return _time; }
    static double unscaledTime() { return _unscaledTime; }
    static float timeScale() { return _timeScale; }
    // Negative scales are refused (treated as 0).
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static uint64_t frameCount() { return _frameCount; }

    // Engine use: advance both clocks by one frame of `unscaledDelta` seconds.
    static void Advance(double unscaledDelta) {
        _unscaledDelta = unscaledDelta;
        _delta = unscaledDelta * _timeScale;
        _unscaledTime += unscaledDelta;
        _time += unscaledDelta * _timeScale;
        ++_frameCount;
    }
    static void Reset() {
        _delta = _unscaledDelta = 0;
        _time = _unscaledTime = 0;
        _timeScale = 1;
        _frameCount = 0;
    }

private:
    static inline double _delta = 0, _unscaledDelta = 0;
    static inline float _timeScale = 1;
    static inline double _time = 0, _unscaledTime = 0;
    static inline uint64_t _frameCount = 0;
};

}  // namespace lf
