#include <gtest/gtest.h>

#include <chrono>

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

}  // namespace
}  // namespace lf
