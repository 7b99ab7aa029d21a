/*
 * Checks the vibration calls without a phone. A test describes a device through SetDevice, calls
 * Vibration, and reads the log lines starting with "vibration:", which stand in for the real buzz.
 * The device and the log sink are both global, so the fixture sets them back after a test.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/core/Vibration.h"

namespace lf {
namespace {

class VibrationTest : public ::testing::Test {
protected:
    std::vector<std::string> lines;
    Log::Sink previous;
    void SetUp() override {
        // The sink captures this and writes to lines, so TearDown must put the previous one back
        // before the fixture is gone.
        previous = Log::SetSink([this](Log::Level, std::string_view line) {
            if (line.starts_with("vibration:")) lines.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink(previous);
        // An empty device is neither mobile nor Android, which returns later tests to the desktop
        // case.
        Vibration::SetDevice({});
    }
    static Vibration::Device Phone(const char* os) { return {.isMobile = true, .isAndroid = true, .osDescription = os, .hasVibrator = true}; }
};

TEST_F(VibrationTest, AndroidVersionIsTheTwoDigitsAfterApi) {
    EXPECT_EQ(Vibration::ParseAndroidVersion("Android OS 10 / API-29 (QP1A.190711.020)"), 29);
    EXPECT_EQ(Vibration::ParseAndroidVersion("Android OS 7.1 / API-25"), 25);
    // Two characters are taken after the marker, and here they are "9 ", which still reads as 9.
    // Without a digit the result is 0.
    EXPECT_EQ(Vibration::ParseAndroidVersion("API-9 beta"), 9);
    EXPECT_EQ(Vibration::ParseAndroidVersion("Android OS 14 / API-"), 0) << "nothing after the marker";
    EXPECT_EQ(Vibration::ParseAndroidVersion("API-xx"), 0);
    EXPECT_EQ(Vibration::ParseAndroidVersion("Linux 6.1"), 0);
    EXPECT_EQ(Vibration::ParseAndroidVersion(""), 0);

    EXPECT_EQ(Vibration::AndroidVersion(), 0) << "the desktop is not Android";
    Vibration::SetDevice(Phone("Android OS 10 / API-29"));
    EXPECT_EQ(Vibration::AndroidVersion(), 29);
    Vibration::SetDevice({.isMobile = true, .isAndroid = false, .osDescription = "iOS 17 API-29"});
    EXPECT_EQ(Vibration::AndroidVersion(), 0) << "only read on Android";
}

TEST_F(VibrationTest, DesktopDoesNothing) {
    Vibration::Init();
    EXPECT_TRUE(Vibration::IsInitialized());
    Vibration::VibratePeek();
    Vibration::VibrateNope();
    Vibration::Cancel();
    EXPECT_FALSE(Vibration::HasVibrator());
    EXPECT_TRUE(lines.empty());
}

TEST_F(VibrationTest, InitRunsOnce) {
    Vibration::SetDevice(Phone("Android OS 10 / API-29"));
    Vibration::Init();
    Vibration::Init();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("VibrationEffect"), std::string::npos);
}

TEST_F(VibrationTest, PhoneBuzzesWithTheCallItsApiLevelOffers) {
    Vibration::SetDevice(Phone("Android OS 7.1 / API-25"));
    // Level 25 gets the plain timed call; from 26 on, the same API goes through an effect object.
    // Init is not called first in this test.
    Vibration::VibratePeek();
    Vibration::SetDevice(Phone("Android OS 8.0 / API-26"));
    Vibration::VibratePop();
    Vibration::VibrateNope();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "vibration: vibrate(100 ms)");
    EXPECT_EQ(lines[1], "vibration: vibrate(createOneShot(50 ms, default amplitude))");
    EXPECT_EQ(lines[2], "vibration: vibrate(createWaveform([0, 50, 50, 50] ms, repeat -1))");
    EXPECT_TRUE(Vibration::HasVibrator());
}

}  // namespace
}  // namespace lf
