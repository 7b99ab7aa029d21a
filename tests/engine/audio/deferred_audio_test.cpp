/*
 * Checks an audio backend that plays silently while a worker thread opens the real device, then
 * moves over to it. The opener passed in blocks on a promise, so each test decides when the device
 * arrives and can look at the state before and after. The opener, the fixture and the tests share
 * the globals below, which must be set before the promise is released.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace lf {
namespace {

// The device the worker "opens": a recording backend, handed over when the test says so.
std::promise<void>* gRelease = nullptr;
// A plain bool is enough: the tests set it before releasing the promise, and the opener reads it
// only after its wait. The call counter is atomic because a test polls it while the worker may be
// adding to it.
bool gDeviceOpens = true;
std::atomic<int> gOpenCalls{0};

std::unique_ptr<AudioBackend> OpenWhenReleased(int, std::string* error) {
    // Counted before the wait, so a test can see that the opening has begun while it is still held
    // up.
    ++gOpenCalls;
    // get_future may be called only once per promise, so each opening needs a fresh one.
    gRelease->get_future().wait();
    if (!gDeviceOpens) {
        *error = "no device";
        return nullptr;
    }
    return std::make_unique<NullAudioBackend>();
}

class DeferredAudio : public ::testing::Test {
protected:
    void SetUp() override {
        gOpenCalls = 0;
        release = std::make_unique<std::promise<void>>();
        gRelease = release.get();
    }
    void TearDown() override {
        // Setting a promise twice throws, so the flag records whether the test has already
        // released it.
        if (!released) release->set_value();
        gRelease = nullptr;
        gDeviceOpens = true;
    }
    void Release() {
        release->set_value();
        released = true;
    }
    std::unique_ptr<std::promise<void>> release;
    bool released = false;
    AudioClip music{"sounds/Music.ogg", ""};
    AudioClip hit{"sounds/Hit.wav", ""};
};

TEST_F(DeferredAudio, TheMusicStartedBeforeTheDeviceOpensGoesOnThereWithItsIdsAndVolume) {
    DeferredAudioBackend audio(32, OpenWhenReleased);
    ASSERT_TRUE(audio.Load(music));
    ASSERT_TRUE(audio.Load(hit));
    auto loop = audio.Play(music, 0.4f, true);
    auto oneShot = audio.Play(hit, 1, false);
    ASSERT_NE(loop, 0u);
    ASSERT_NE(oneShot, 0u);
    audio.Update(1.0 / 60);
    EXPECT_FALSE(audio.settled()) << "the device is still opening; the frame did not wait";
    EXPECT_TRUE(audio.IsPlaying(loop));
    // Changed while still silent, so the device must start the loop at 0.6 and not at the 0.4
    // given to Play.
    audio.SetVolume(loop, 0.6f);

    Release();
    audio.WaitForDevice();
    ASSERT_TRUE(audio.settled());
    // The opener returns a recording backend, so the cast gives access to what reached the device.
    auto* device = dynamic_cast<NullAudioBackend*>(&audio.current());
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->played().size(), 1u) << "only the loop is carried over";
    EXPECT_EQ(device->played()[0].clip, "sounds/Music.ogg");
    EXPECT_TRUE(device->played()[0].loop);
    EXPECT_FLOAT_EQ(device->played()[0].volume, 0.6f);
    EXPECT_TRUE(audio.IsPlaying(loop)) << "the source's voice id still names the music";
    EXPECT_FALSE(audio.IsPlaying(oneShot));
    audio.Pause(loop);
    EXPECT_TRUE(audio.IsPaused(loop));
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
    // Stopping with the id handed out before the switch ends the device's own voice.
    EXPECT_EQ(device->ActiveVoices(), 0);
    // New sounds go straight to the device.
    audio.Play(hit, 1, false);
    EXPECT_EQ(device->CountPlayed("sounds/Hit.wav"), 1);
}

TEST_F(DeferredAudio, APausedLoopStaysPausedAndNoDeviceMeansSilenceThatStillKeepsTime) {
    {
        // The inner block destroys this backend before the promise its opener uses is replaced
        // below.
        DeferredAudioBackend audio(32, OpenWhenReleased);
        audio.Load(music);
        auto loop = audio.Play(music, 1, true);
        audio.Pause(loop);
        Release();
        audio.WaitForDevice();
        EXPECT_TRUE(audio.IsPaused(loop));
        audio.Resume(loop);
        EXPECT_TRUE(audio.IsPlaying(loop));
    }
    release = std::make_unique<std::promise<void>>();
    gRelease = release.get();
    released = false;
    // Makes the opener return null once released, so the backend has to settle without a device.
    gDeviceOpens = false;
    DeferredAudioBackend audio(32, OpenWhenReleased);
    audio.Load(music);
    auto loop = audio.Play(music, 1, true);
    Release();
    audio.WaitForDevice();
    EXPECT_STREQ(audio.name(), "null");
    EXPECT_TRUE(audio.IsPlaying(loop)) << "without a device the silent backend carries on";
}

// A delayed start: nothing is opened before the chosen frame, sounds meanwhile play silently,
// and whoever waits for the device starts the opening itself.
class DelayedDeferredAudio : public DeferredAudio, public ::testing::WithParamInterface<bool> {};

TEST_P(DelayedDeferredAudio, TheDeviceOpensFromTheChosenUpdateOrWhenWaitedFor) {
    const bool waitEarly = GetParam();
    // The opening starts with the third Update, so the two calls below stay just short of it.
    DeferredAudioBackend audio(32, OpenWhenReleased, /*startAtUpdate=*/3);
    ASSERT_TRUE(audio.Load(music));
    auto loop = audio.Play(music, 1, true);
    audio.Update(1.0 / 60);
    audio.Update(1.0 / 60);
    EXPECT_EQ(gOpenCalls.load(), 0) << "two frames in, the device scan has not begun";
    EXPECT_TRUE(audio.IsPlaying(loop));
    if (!waitEarly) {
        // The third call starts the worker. The polling that follows is limited to 2000 waits of 1
        // ms, so a worker that never starts fails the test instead of hanging it.
        audio.Update(1.0 / 60);
        // The worker is running now: it calls the opener, which waits for the release.
        for (int i = 0; i < 2000 && gOpenCalls.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(gOpenCalls.load(), 1);
        EXPECT_FALSE(audio.settled());
    }
    // Must come before WaitForDevice: the opener waits for this promise, so in the other order
    // this thread would block for good. In the early case the wait itself starts the opening,
    // which then finds the promise already set.
    Release();
    audio.WaitForDevice();
    EXPECT_EQ(gOpenCalls.load(), 1);
    ASSERT_TRUE(audio.settled());
    auto* device = dynamic_cast<NullAudioBackend*>(&audio.current());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->CountPlayed("sounds/Music.ogg"), 1) << "the loop carried over to the device";
    // An Update after the device has settled must not start another opening.
    audio.Update(1.0 / 60);
    EXPECT_EQ(gOpenCalls.load(), 1) << "opened once";
}

INSTANTIATE_TEST_SUITE_P(FrameOrWait, DelayedDeferredAudio, ::testing::Bool());

}  // namespace
}  // namespace lf
