#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace lf {

// Decides how long the windowed loop sleeps after a frame, so the game runs
// at most at the target rate whether or not the present waits for vsync (it
// does not under Xvfb or with a software renderer). Frames are scheduled on
// a fixed grid of periods: a frame that ends early sleeps to the next slot, a
// late one starts the next at once, and a stall of more than a period moves
// the grid rather than rushing frames to catch up. Once several frames in a
// row showed nothing new, the screen is still: the loop then waits an idle
// period between frames (woken at once by input, which the caller reports
// with Wake), and the first frame that shows something new brings the full
// rate back. Pure: the caller passes the clock's readings, so tests drive it
// with made-up times.
//
// Looping idle motion (a breathing hero, twinkling stars) never makes the
// screen still. Once nothing else has moved for kAmbientAfterSeconds (no
// input, no tween that ends, no one-shot animation: the caller reports each
// frame with NoteActivity) frames come at the ambient rate instead; the first
// busy frame or any input brings the full rate back at once.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = Clock::duration;

    explicit FramePacer(double framesPerSecond = 60);

    // Call when a frame begins; returns the seconds since the last frame began
    // (the frame period for the first one).
    double BeginFrame(Clock::time_point now);
    // Call when the frame's work (update, draw, present) is done: how long to
    // sleep before the next frame (zero when it is already due).
    Duration SleepAfterFrame(Clock::time_point now);
    Duration period() const { return _period; }

    // After the frame: whether it showed anything new (a frame the renderer skipped did not).
    void FrameShown(bool changed);
    // Input or other outside work arrived: the next frame is due now and the screen is no longer still.
    void Wake();
    bool still() const { return _unchanged >= kStillFrames; }

    // Frames a second while only ambient motion runs; at or above the frame rate: off.
    void SetAmbientRate(double framesPerSecond);
    // After each frame: whether anything but looping idle motion moved (input, a tween, a
    // gameplay animation, pending work). `now` is the clock's reading.
    void NoteActivity(bool busy, Clock::time_point now);
    bool ambient() const { return _ambient; }

    // NoteActivity with what kept the frame busy, a bit each (0: only idle loops moved), so
    // the pacing log can say what held the full rate.
    enum Busy : unsigned { kBusyInput = 1u, kBusyTween = 2u, kBusyAnimation = 4u, kBusyParticles = 8u };
    void NoteBusy(unsigned busy, Clock::time_point now);
    // Frames since the last report by pace, and the busy frames by cause.
    struct Tally {
        int frames = 0, full = 0, ambient = 0, still = 0;
        std::array<int, 4> busyBy{};  // input, tween, animation, particles
    };
    const Tally& tally() const { return _tally; }
    // One line for the log over the time since the last report ("pacer: 5.0 s, 150 frames ..."),
    // then the tally starts again.
    std::string TakeReport(Clock::time_point now);
    static constexpr double kAmbientAfterSeconds = 3.0;
    static constexpr double kDefaultAmbientRate = 30.0;

    // Unchanged frames in a row after which the screen counts as still, and the time between
    // frames then: long enough that a still screen costs next to nothing, short enough that
    // a timer or a reply from the network shows within a tenth of a second.
    static constexpr int kStillFrames = 30;
    static constexpr double kIdlePeriodSeconds = 1.0 / 12.0;

private:
    Duration _period;
    Duration _idlePeriod;
    Duration _ambientPeriod{};
    bool _ambient = false;
    bool _quietKnown = false;  // _quietSince holds a time
    Clock::time_point _quietSince{};
    int _unchanged = 0;
    bool _started = false;
    Clock::time_point _lastBegin{};
    Clock::time_point _nextDue{};
    Tally _tally;
    bool _reportKnown = false;
    Clock::time_point _reportSince{};
};

}  // namespace lf
