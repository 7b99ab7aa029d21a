/*
 * Turns clock readings into sleep times. BeginFrame places each frame on a grid of periods, and
 * SleepAfterFrame waits for the next slot, or longer when the screen is still or only ambient
 * motion runs. FrameShown and NoteActivity feed those two slower paces, and Wake cancels both. A
 * tally of frames by pace builds up until TakeReport prints and clears it.
 */
#include "engine/app/FramePacer.h"

#include <algorithm>
#include <cstdio>

namespace lf {

FramePacer::FramePacer(double framesPerSecond)
    : _period(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / std::max(1.0, framesPerSecond)))),
      _idlePeriod(std::max(_period, std::chrono::duration_cast<Duration>(std::chrono::duration<double>(kIdlePeriodSeconds)))) {
    SetAmbientRate(kDefaultAmbientRate);
}

void FramePacer::SetAmbientRate(double framesPerSecond) {
    Duration p = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / std::max(1.0, framesPerSecond)));
    // Zero means the ambient pace is off. In a 60 fps pacer a rate of 30 gives 33.3 ms, longer
    // than the 16.7 ms period, so it is kept; a rate of 60 or more gives zero.
    _ambientPeriod = p > _period ? p : Duration::zero();
    if (_ambientPeriod == Duration::zero()) _ambient = false;
}

void FramePacer::NoteActivity(bool busy, Clock::time_point now) {
    // The first call after construction or Wake starts the quiet time even when the frame was not
    // busy.
    if (busy || !_quietKnown) {
        _quietSince = now;
        _quietKnown = true;
        if (_ambient) _nextDue = now;  // back to the full rate with the next frame, not a slot later
        _ambient = false;
        return;
    }
    _ambient = _ambientPeriod > Duration::zero() &&
               now - _quietSince >= std::chrono::duration_cast<Duration>(std::chrono::duration<double>(kAmbientAfterSeconds));
}

void FramePacer::NoteBusy(unsigned busy, Clock::time_point now) {
    for (int i = 0; i < 4; ++i)
        if (busy & (1u << i)) ++_tally.busyBy[static_cast<size_t>(i)];
    NoteActivity(busy != 0, now);
}

std::string FramePacer::TakeReport(Clock::time_point now) {
    const double seconds = _reportKnown ? std::chrono::duration<double>(now - _reportSince).count() : 0;
    const Tally& t = _tally;
    char line[256];
    std::snprintf(line, sizeof line,
                  "pacer: %.1f s, %d frames (full rate %d, ambient %d, still %d); full rate kept by input %d, tweens %d, "
                  "animations %d, particles %d",
                  seconds, t.frames, t.full, t.ambient, t.still, t.busyBy[0], t.busyBy[1], t.busyBy[2], t.busyBy[3]);
    _tally = {};
    _reportKnown = true;
    _reportSince = now;
    return line;
}

double FramePacer::BeginFrame(Clock::time_point now) {
    if (!_reportKnown) _reportKnown = true, _reportSince = now;
    ++_tally.frames;
    if (still()) ++_tally.still;
    else if (_ambient) ++_tally.ambient;
    else ++_tally.full;
    double dt = std::chrono::duration<double>(_period).count();
    if (_started) dt = std::chrono::duration<double>(now - _lastBegin).count();
    // With a 16.7 ms period and a slot due at 100 ms, a frame beginning at 110 keeps the grid and
    // the next is due at 116.7. One beginning at 120 is more than a period late, so the grid
    // restarts there and the next is due at 136.7.
    if (!_started || now - _nextDue > _period) _nextDue = now;  // first frame, or a stall: a new grid
    _started = true;
    _lastBegin = now;
    _nextDue += _period;
    return dt;
}

FramePacer::Duration FramePacer::SleepAfterFrame(Clock::time_point now) {
    if (!_started) return Duration::zero();
    // The slower paces count from the start of the last frame and can only push the due time
    // later, never before the grid slot.
    Clock::time_point due = still() ? std::max(_nextDue, _lastBegin + _idlePeriod) : _nextDue;
    if (_ambient) due = std::max(due, _lastBegin + _ambientPeriod);
    if (now >= due) return Duration::zero();
    return due - now;
}

void FramePacer::FrameShown(bool changed) {
    if (changed) _unchanged = 0;
    else if (_unchanged < kStillFrames) ++_unchanged;
}

void FramePacer::Wake() {
    _unchanged = 0;
    // Input: the full rate at once, and the quiet time counts again from the next frame.
    _ambient = false;
    _quietKnown = false;
}

}  // namespace lf
