#include "engine/app/FramePacer.h"

#include <algorithm>

namespace lf {

FramePacer::FramePacer(double framesPerSecond)
    : _period(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / std::max(1.0, framesPerSecond)))) {}

double FramePacer::BeginFrame(Clock::time_point now) {
    double dt = std::chrono::duration<double>(_period).count();
    if (_started) dt = std::chrono::duration<double>(now - _lastBegin).count();
    if (!_started || now - _nextDue > _period) _nextDue = now;  // first frame, or a stall: a new grid
    _started = true;
    _lastBegin = now;
    _nextDue += _period;
    return dt;
}

FramePacer::Duration FramePacer::SleepAfterFrame(Clock::time_point now) {
    if (!_started || now >= _nextDue) return Duration::zero();
    return _nextDue - now;
}

}  // namespace lf
