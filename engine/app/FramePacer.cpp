#include "engine/app/FramePacer.h"

#include <algorithm>

namespace lf {

FramePacer::FramePacer(double framesPerSecond)
    : _period(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / std::max(1.0, framesPerSecond)))),
      _idlePeriod(std::max(_period, std::chrono::duration_cast<Duration>(std::chrono::duration<double>(kIdlePeriodSeconds)))) {}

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
    if (!_started) return Duration::zero();
    const Clock::time_point due = still() ? std::max(_nextDue, _lastBegin + _idlePeriod) : _nextDue;
    if (now >= due) return Duration::zero();
    return due - now;
}

void FramePacer::FrameShown(bool changed) {
    if (changed) _unchanged = 0;
    else if (_unchanged < kStillFrames) ++_unchanged;
}

void FramePacer::Wake() { _unchanged = 0; }

}  // namespace lf
