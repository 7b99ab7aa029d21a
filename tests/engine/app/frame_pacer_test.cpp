#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/app/FramePacer.h"

namespace lf {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Runs the loop's pacing on a made-up clock: each frame's work takes `work`
// (update, draw and a present that does not wait for vsync, as under Xvfb),
// then the loop sleeps what the pacer says. Returns the frames begun in `span`.
int FramesIn(Clock::duration span, Clock::duration work, Clock::duration stallAt = {}, Clock::duration stall = {}) {
    FramePacer pacer(60);
    Clock::time_point t{};
    const Clock::time_point end = t + span;
    int frames = 0;
    bool stalled = false;
    while (t < end) {
        pacer.BeginFrame(t);
        ++frames;
        t += work;
        if (!stalled && stall > Clock::duration::zero() && t - Clock::time_point{} >= stallAt) {
            t += stall;
            stalled = true;
        }
        t += pacer.SleepAfterFrame(t);
    }
    return frames;
}

struct PaceCase {
    int workMicros;
    int expectedFramesIn10s;
};

class FramePacerRate : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerRate, HoldsAtMostSixtyFramesASecondWhateverTheFrameCosts) {
    const PaceCase c = GetParam();
    int frames = FramesIn(10s, std::chrono::microseconds(c.workMicros));
    EXPECT_NEAR(frames, c.expectedFramesIn10s, 2) << c.workMicros << " us of work a frame";
}

INSTANTIATE_TEST_SUITE_P(WorkPerFrame, FramePacerRate,
                         ::testing::Values(PaceCase{0, 600},        // a still screen: nothing to draw
                                           PaceCase{1000, 600},     // a cheap frame
                                           PaceCase{16000, 600},    // just inside the period
                                           PaceCase{25000, 400},    // too slow: runs flat out, no sleep
                                           PaceCase{50000, 200}));

TEST(FramePacer, SleepsTheRestOfThePeriodAndReportsTheFrameTime) {
    FramePacer pacer(60);
    Clock::time_point t{};
    EXPECT_NEAR(pacer.BeginFrame(t), 1.0 / 60, 1e-9) << "the first frame counts as one period";
    t += 4ms;
    auto sleep = pacer.SleepAfterFrame(t);
    EXPECT_NEAR(std::chrono::duration<double>(sleep).count(), 1.0 / 60 - 0.004, 1e-6);
    t += sleep;
    EXPECT_NEAR(pacer.BeginFrame(t), 1.0 / 60, 1e-6);
    // A frame over its period: no sleep, and the next frame's time is what really passed.
    t += 30ms;
    EXPECT_EQ(pacer.SleepAfterFrame(t), Clock::duration::zero());
    EXPECT_NEAR(pacer.BeginFrame(t), 0.030, 1e-6);
}

TEST(FramePacer, AStallDoesNotMakeTheFramesAfterItRush) {
    // 1 ms frames with one 500 ms stall after 1 s: 10 s still hold about 600 - 30 frames, not 600
    // (catching up the stalled slots would run 30 frames back to back, unslept).
    int frames = FramesIn(10s, 1ms, 1s, 500ms);
    EXPECT_NEAR(frames, 570, 2);
    FramePacer pacer(60);
    Clock::time_point t{};
    pacer.BeginFrame(t);
    t += 500ms;
    pacer.SleepAfterFrame(t);
    pacer.BeginFrame(t);
    t += 1ms;
    EXPECT_GT(pacer.SleepAfterFrame(t), 15ms) << "the first frame after a stall is paced like any other";
}

// The loop on a still screen: frames that show nothing new slow it to the idle period; input
// (arriving during a sleep, which it cuts short) and a frame that shows something new bring the
// full rate back at once.
struct IdleCase {
    const char* name;
    int changeEveryMs;  // a frame begun at or after each multiple shows something new (0: never)
    int inputEveryMs;   // input arrives at each multiple (0: never)
    int expectedFramesIn10s;
};

class FramePacerIdle : public ::testing::TestWithParam<IdleCase> {};

TEST_P(FramePacerIdle, SlowsOnAStillScreenAndWakesForInputAndChange) {
    const IdleCase c = GetParam();
    FramePacer pacer(60);
    using Ms = std::chrono::milliseconds;
    Clock::time_point t{};
    const Clock::time_point end = t + 10s;
    auto nextOf = [&](int every, Clock::time_point after) {
        if (every <= 0) return Clock::time_point::max();
        auto ms = std::chrono::duration_cast<Ms>(after - Clock::time_point{}).count();
        return Clock::time_point{} + Ms((ms / every + 1) * every);
    };
    Clock::time_point nextChange = nextOf(c.changeEveryMs, t), nextInput = nextOf(c.inputEveryMs, t);
    int frames = 0;
    Clock::duration longestInputWait{};
    while (t < end) {
        pacer.BeginFrame(t);
        ++frames;
        bool changed = c.changeEveryMs == 1;
        if (t >= nextChange) {
            changed = true;
            nextChange = nextOf(c.changeEveryMs, t);
        }
        t += 1ms;  // the frame's work
        pacer.FrameShown(changed);
        const Clock::time_point wake = t + pacer.SleepAfterFrame(t);
        if (nextInput <= wake) {
            // The wait for events ends when the input arrives (or at once if it came during the frame).
            const Clock::time_point at = std::max(t, nextInput);
            longestInputWait = std::max(longestInputWait, at - nextInput);
            t = at;
            pacer.Wake();
            nextInput = nextOf(c.inputEveryMs, nextInput);
        } else {
            t = wake;
        }
    }
    EXPECT_NEAR(frames, c.expectedFramesIn10s, 3) << c.name;
    EXPECT_LE(longestInputWait, 1ms) << "input is seen as soon as it arrives, still or not";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FramePacerIdle,
    ::testing::Values(IdleCase{"Moving", 1, 0, 600},
                      // 30 frames to tell, then twelve a second: 30 + 9.5 * 12.
                      IdleCase{"Still", 0, 0, 144},
                      // Each 2 s: half a second at full rate after the input, then 1.5 s idle: 5 * (30 + 18).
                      IdleCase{"StillWithInputEvery2s", 0, 2000, 240},
                      // A picture change every second (a clock's label): 10 * (30 + 6).
                      IdleCase{"ChangesOnceASecond", 1000, 0, 360}),
    [](const ::testing::TestParamInfo<IdleCase>& i) { return std::string(i.param.name); });

TEST(FramePacer, AStillScreenWaitsTheIdlePeriodUntilAFrameShowsSomethingNew) {
    FramePacer pacer(60);
    Clock::time_point t{};
    for (int i = 0; i < FramePacer::kStillFrames; ++i) {
        EXPECT_FALSE(pacer.still()) << "frame " << i;
        pacer.BeginFrame(t);
        t += 1ms;
        pacer.FrameShown(false);
        t += pacer.SleepAfterFrame(t);
    }
    EXPECT_TRUE(pacer.still());
    pacer.BeginFrame(t);
    t += 1ms;
    pacer.FrameShown(false);
    EXPECT_NEAR(std::chrono::duration<double>(pacer.SleepAfterFrame(t)).count(), FramePacer::kIdlePeriodSeconds - 0.001, 1e-6);
    t += pacer.SleepAfterFrame(t);
    EXPECT_NEAR(pacer.BeginFrame(t), FramePacer::kIdlePeriodSeconds, 1e-6) << "the game's clock sees the time that passed";
    t += 1ms;
    pacer.FrameShown(true);
    EXPECT_FALSE(pacer.still());
    EXPECT_LT(pacer.SleepAfterFrame(t), 17ms) << "the frame after a change is due a period later";
}

// The loop on a moving screen whose motion is only ambient except while `busyFrom`..`busyTo`
// (seconds; a tween, a gameplay animation) and an input at `inputAt`: frames begun in each
// second of a 12 s run, 1 ms of work a frame.
struct AmbientRun {
    double ambientFps;
    double busyFrom, busyTo;
    double inputAt;  // < 0: none
};

std::vector<int> FramesPerSecond(const AmbientRun& run, Clock::duration* sleepAfterInput = nullptr) {
    FramePacer pacer(60);
    pacer.SetAmbientRate(run.ambientFps);
    std::vector<int> perSecond(12, 0);
    const Clock::time_point start{};
    const Clock::time_point input = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(run.inputAt));
    Clock::time_point t = start;
    bool inputDone = run.inputAt < 0, justWoken = false;
    auto seconds = [&](Clock::time_point p) { return std::chrono::duration<double>(p - start).count(); };
    while (seconds(t) < 12) {
        pacer.BeginFrame(t);
        ++perSecond[static_cast<size_t>(seconds(t))];
        t += 1ms;
        pacer.FrameShown(true);  // ambient motion: every frame shows something new
        pacer.NoteActivity(seconds(t) >= run.busyFrom && seconds(t) < run.busyTo, t);
        const Clock::duration sleep = pacer.SleepAfterFrame(t);
        if (justWoken && sleepAfterInput) *sleepAfterInput = sleep;
        justWoken = false;
        if (!inputDone && t + sleep > input) {
            // Input arrives during the wait: the loop wakes and begins the next frame then.
            inputDone = justWoken = true;
            t = std::max(t, input);
            pacer.Wake();
            continue;
        }
        t += sleep;
    }
    return perSecond;
}

TEST(FramePacer, OnlyAmbientMotionForThreeSecondsDropsToTheAmbientRateAndActivityRestoresTheFull) {
    // Idle from the start: 3 s at the full rate, then the ambient rate.
    std::vector<int> idle = FramesPerSecond({30, -1, -1, -1});
    for (int s : {0, 1, 2}) EXPECT_NEAR(idle[s], 60, 1) << "second " << s;
    for (int s = 4; s < 12; ++s) EXPECT_NEAR(idle[s], 30, 1) << "second " << s;
    // 60 turns it off.
    std::vector<int> off = FramesPerSecond({60, -1, -1, -1});
    for (int s = 0; s < 12; ++s) EXPECT_NEAR(off[s], 60, 1) << "second " << s;
    // Gameplay motion from 5 s to 6 s: the full rate at once, and for 3 s after it ends.
    std::vector<int> busy = FramesPerSecond({30, 5, 6, -1});
    EXPECT_NEAR(busy[4], 30, 1);
    for (int s : {5, 6, 7, 8}) EXPECT_NEAR(busy[s], 60, 1) << "second " << s;
    for (int s : {10, 11}) EXPECT_NEAR(busy[s], 30, 1) << "second " << s;
    // Input at 6.5 s: seen at once, then the full rate for 3 s.
    Clock::duration sleep = 1s;
    std::vector<int> input = FramesPerSecond({30, -1, -1, 6.5}, &sleep);
    EXPECT_LE(sleep, 17ms) << "the frame after the input one comes a full-rate period later";
    EXPECT_NEAR(input[5], 30, 1);
    for (int s : {7, 8}) EXPECT_NEAR(input[s], 60, 1) << "second " << s;
    for (int s : {10, 11}) EXPECT_NEAR(input[s], 30, 1) << "second " << s;
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// The pacing log's tally: frames by pace and busy frames by cause, then a fresh count.
TEST(FramePacer, TheReportCountsFramesByPaceAndWhatKeptTheFullRate) {
    FramePacer pacer(60);
    Clock::time_point t{};
    auto frame = [&](unsigned busy) {
        pacer.BeginFrame(t);
        t += 16667us;
        pacer.NoteBusy(busy, t);
    };
    for (int i = 0; i < 30; ++i) frame(FramePacer::kBusyTween | (i < 10 ? FramePacer::kBusyInput : 0u));
    for (int i = 0; i < 6; ++i) frame(FramePacer::kBusyAnimation);
    for (int i = 0; i < 300; ++i) frame(0);  // 5 s of idle loops only: ambient after 3
    EXPECT_TRUE(pacer.ambient());
    const FramePacer::Tally tally = pacer.tally();
    EXPECT_EQ(tally.frames, 336);
    EXPECT_NEAR(tally.ambient, 120, 2);
    EXPECT_EQ(tally.full, tally.frames - tally.ambient);
    EXPECT_EQ(tally.busyBy[0], 10);
    EXPECT_EQ(tally.busyBy[1], 30);
    EXPECT_EQ(tally.busyBy[2], 6);
    EXPECT_EQ(tally.busyBy[3], 0);
    const std::string line = pacer.TakeReport(t);
    EXPECT_NE(line.find("336 frames"), std::string::npos) << line;
    EXPECT_NE(line.find("input 10, tweens 30, animations 6, particles 0"), std::string::npos) << line;
    EXPECT_EQ(pacer.tally().frames, 0) << "the next report counts afresh";
    frame(FramePacer::kBusyParticles);
    EXPECT_FALSE(pacer.ambient()) << "a burst brings the full rate back";
    EXPECT_EQ(pacer.tally().busyBy[3], 1);
}

}  // namespace
}  // namespace lf
