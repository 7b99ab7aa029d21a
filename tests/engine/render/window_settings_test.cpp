/*
 * Checks WindowSettings in two parts. FitToDisplays is plain geometry, fed from a table of
 * remembered placements and display areas, while Save and Load work on files in a temporary
 * folder. Faults come back through the error string, and a missing file is told from a broken one
 * by that string staying empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/WindowSettings.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

// A placement to fit, the displays to fit it to, and the result. The test compares fullscreen with
// the remembered placement, not the expected one, because fitting must not alter it.
struct FitCase {
    const char* name;
    WindowPlacement remembered;
    std::vector<DisplayArea> displays;
    WindowPlacement expected;
};

class FitToDisplays : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToDisplays, BringsTheWindowBackWhollyIntoView) {
    const FitCase& c = GetParam();
    const WindowPlacement p = WindowSettings::FitToDisplays(c.remembered, c.displays);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.fullscreen, c.remembered.fullscreen);
}

// The two displays touch at x = 1920 and share their top edge, so a window can lie across both.
const DisplayArea kLaptop{0, 0, 1920, 1080};
const DisplayArea kRightMonitor{1920, 0, 2560, 1440};

// On the 1920 by 1080 display, a window 540 wide at x = 1700 would end at 2240, so it moves to
// 1920 - 540 = 1380. Centring gives (1920 - 540) / 2 = 690 and (1080 - 960) / 2 = 60. The
// straddling window spans 1800 to 2340, with 120 columns on the left display and 420 on the right,
// so it moves to the right one's edge at 1920.
INSTANTIATE_TEST_SUITE_P(
    Placements, FitToDisplays,
    ::testing::Values(
        FitCase{"InsideStaysPut", {100, 50, 540, 960}, {kLaptop}, {100, 50, 540, 960}},
        FitCase{"HalfOffTheRightEdgeMovesIn", {1700, 50, 540, 960}, {kLaptop}, {1380, 50, 540, 960}},
        FitCase{"AboveTheTopMovesDown", {100, -300, 540, 960}, {kLaptop}, {100, 0, 540, 960}},
        // Taller than the display: shrunk to it, then placed inside.
        FitCase{"TallerThanTheDisplayShrinks", {100, 40, 540, 1900}, {kLaptop}, {100, 0, 540, 1080}},
        // Left on a monitor that is gone: centred on the first display.
        FitCase{"OnAnUnpluggedMonitorCentresOnTheFirst", {2500, 200, 540, 960}, {kLaptop}, {690, 60, 540, 960}},
        FitCase{"OnTheSecondMonitorStaysThere", {2500, 200, 540, 960}, {kLaptop, kRightMonitor}, {2500, 200, 540, 960}},
        // Straddling two displays: kept on the one it covers most.
        FitCase{"StraddlingGoesToTheLargerShare", {1800, 100, 540, 960}, {kLaptop, kRightMonitor},
                {1920, 100, 540, 960}},
        FitCase{"ATinyWindowGrowsToTheMinimum", {10, 10, 5, 5}, {kLaptop}, {10, 10, 64, 64}},
        FitCase{"NoDisplayKnownLeavesItAlone", {-5000, 9000, 540, 960}, {}, {-5000, 9000, 540, 960}},
        FitCase{"ZeroSizedDisplaysAreIgnored", {3000, 0, 540, 960}, {{0, 0, 0, 0}, kLaptop}, {690, 60, 540, 960}}),
    [](const ::testing::TestParamInfo<FitCase>& i) { return std::string(i.param.name); });

class WindowSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lf_window_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        file = dir + "/" + WindowSettings::kFileName;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Replaces the whole file. The stream is closed on return, so a Load that follows sees the
    // full text.
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string dir, file;
};

TEST_F(WindowSettingsFile, APlacementComesBackAsItWasSaved) {
    std::string error;
    EXPECT_FALSE(WindowSettings::Load(file, error).has_value());
    EXPECT_TRUE(error.empty()) << "no file yet is not a fault: " << error;
    // A negative x is a valid position, as on a display to the left of the main one, and must
    // survive the round trip.
    ASSERT_TRUE(WindowSettings::Save(file, {-40, 120, 600, 1000, true}, error)) << error;
    // Nothing may remain under the temporary name after a successful Save.
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    auto p = WindowSettings::Load(file, error);
    ASSERT_TRUE(p.has_value()) << error;
    EXPECT_EQ(p->x, -40);
    EXPECT_EQ(p->y, 120);
    EXPECT_EQ(p->width, 600);
    EXPECT_EQ(p->height, 1000);
    EXPECT_TRUE(p->fullscreen);
}

// The texts fail for different reasons, among them a missing height, a number in quotes, 1e400
// beyond the range of a double, a zero width, an x far out of range and a fullscreen that is a
// number instead of a boolean. In each case Load must return nothing and put the file's path in
// the error.
TEST_F(WindowSettingsFile, ABrokenFileIsRefusedWithItsName) {
    for (const char* text : {"", "not json", "[1,2]", R"({"x":1,"y":2,"width":3})", R"({"x":1,"y":2,"width":"3","height":4})",
                             R"({"x":1e400,"y":2,"width":3,"height":4})", R"({"x":1,"y":2,"width":0,"height":4})",
                             R"({"x":99999999,"y":2,"width":3,"height":4})",
                             R"({"x":1,"y":2,"width":3,"height":4,"fullscreen":1})"}) {
        Write(text);
        std::string error;
        EXPECT_FALSE(WindowSettings::Load(file, error).has_value()) << text;
        EXPECT_NE(error.find(file), std::string::npos) << text << " -> " << error;
    }
}

TEST_F(WindowSettingsFile, SavingIntoAMissingFolderFailsAndSaysWhere) {
    std::string error;
    EXPECT_FALSE(WindowSettings::Save(dir + "/gone/window.json", {}, error));
    EXPECT_NE(error.find("gone"), std::string::npos) << error;
}

}  // namespace
}  // namespace lf
