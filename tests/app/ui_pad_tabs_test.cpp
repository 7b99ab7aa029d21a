#include <gtest/gtest.h>

#include "tests/app/CommandOutput.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/UiCommand.h"
#include "engine/app/CommandLine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStore.h"

// A controller's shoulder buttons step the tabs of the popup on top, wrapping,
// through the real home screen; on a popup without tabs they move the focus.

namespace lf {
namespace {

struct TabCase {
    const char* name;
    std::vector<std::string> open;  // steps that bring the popup up, on its first tab
    std::string popup;
    // A text only the second tab shows (empty: the popup name tells the tabs apart).
    std::string secondTabText;
};

class PadTabs : public ::testing::TestWithParam<TabCase> {
protected:
    void SetUp() override {
        dir = test::FreshTestDir("lf_padtabs_");
        // Past the first start, no rate panel and the daily calendar's next claim far ahead: nothing covers the
        // home buttons.
        std::string error;
        auto store = SqliteStore::Open((dir / Store::kFileName).string(), error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->Set("LevelAkvar", std::string("Abcd")));
        ASSERT_TRUE(store->Set("CURRENT_LANGUAGE", std::string("en")));
        ASSERT_TRUE(store->Set("RateUsComplate", 1));
        ASSERT_TRUE(store->Set("SGLIB_NEXT_DAILY_REWARD_TIME", std::string("662065056000000000")));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    nlohmann::json Run(std::vector<std::string> steps) {
        for (const char* a : {"--scene", "HomeScene", "--clock", "2026-10-20T10:00:00", "--data-dir"}) steps.emplace_back(a);
        steps.push_back(dir.string());
        return test::UiReport(std::move(steps));
    }
    static bool Has(const nlohmann::json& list, const std::string& s) {
        for (auto& v : list)
            if (v == s) return true;
        return false;
    }
    std::filesystem::path dir;
};

TEST_P(PadTabs, TheShouldersStepTheTabsAndWrap) {
    const TabCase c = GetParam();
    auto steps = c.open;
    auto first = Run(steps);
    ASSERT_TRUE(first["refused"].empty()) << first["refused"];
    ASSERT_EQ(first["popups"].back(), c.popup);
    EXPECT_EQ(first["tab"], 0);
    if (!c.secondTabText.empty()) {
        EXPECT_FALSE(Has(first["texts"], c.secondTabText)) << first["texts"];
    }

    for (const char* s : {"pad:rightshoulder", "wait:0.4"}) steps.emplace_back(s);
    auto second = Run(steps);
    EXPECT_EQ(second["tab"], 1);
    if (!c.secondTabText.empty()) {
        EXPECT_TRUE(Has(second["texts"], c.secondTabText)) << second["texts"];
    }

    for (const char* s : {"pad:RIGHTSHOULDER", "wait:0.4"}) steps.emplace_back(s);
    auto wrapped = Run(steps);
    EXPECT_EQ(wrapped["tab"], 0) << "past the last tab comes the first";
    EXPECT_EQ(wrapped["popups"].back(), c.popup);

    for (const char* s : {"pad:leftshoulder", "wait:0.4"}) steps.emplace_back(s);
    auto back = Run(steps);
    EXPECT_EQ(back["tab"], 1) << "before the first, the last";
}

INSTANTIATE_TEST_SUITE_P(
    Popups, PadTabs,
    ::testing::Values(
        TabCase{"QuestsAndAchievements",
                {"wait:0.3", "click:AchievementDailyQuestButton", "until:AchievementDailyQuestPopup", "wait:0.3"},
                "AchievementDailyQuestPopup", "Claimed achievements: 0/18"},
        TabCase{"Leaderboards", {"wait:0.3", "open:LeaderboardPopup", "wait:0.5"}, "LeaderboardPopup", ""},
        TabCase{"SeasonalCalendar", {"wait:0.3", "open:DailyRewardPopupEvent", "wait:0.5"}, "DailyRewardPopupEvent",
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The skins screen's tabs are two popups: the princess's opens over the hero's and closes back to it.
TEST_F(PadTabs, TheSkinsShouldersOpenThePrincessScreenAndCloseItAgain) {
    std::vector<std::string> steps{"wait:0.5", "click:SkinButton", "until:SkinPopup", "wait:0.3"};
    auto hero = Run(steps);
    EXPECT_EQ(hero["tab"], 0);
    for (const char* s : {"pad:rightshoulder", "until:SkinPrincessPopup", "wait:0.3"}) steps.emplace_back(s);
    auto princess = Run(steps);
    EXPECT_TRUE(princess["refused"].empty()) << princess["refused"];
    EXPECT_EQ(princess["popups"], nlohmann::json::array({"SkinPopup", "SkinPrincessPopup"}));
    EXPECT_EQ(princess["tab"], 1);
    for (const char* s : {"pad:leftshoulder", "wait:0.5"}) steps.emplace_back(s);
    auto again = Run(steps);
    EXPECT_EQ(again["popups"], nlohmann::json::array({"SkinPopup"}));
    EXPECT_EQ(again["tab"], 0);
}

TEST_F(PadTabs, OnAPopupWithoutTabsAShoulderMovesTheFocus) {
    auto j = Run({"wait:0.5", "click:SettingButton", "until:SettingPopup", "pad:rightshoulder", "pad:rightshoulder"});
    EXPECT_TRUE(j["tab"].is_null());
    ASSERT_GE(j["focusable"].size(), 2u);
    EXPECT_EQ(j["focus"], j["focusable"][1]) << "two Tabs: the second button in reading order";
}


// The skins grid scrolls: a cell far down is out of the list's view (a click could not reach it)
// until the focus ring comes to it, and then it is in view.
TEST_F(PadTabs, TheFocusScrollsAFarCellOfTheSkinsGridIntoView) {
    std::vector<std::string> steps{"wait:0.5", "click:SkinButton", "until:SkinPopup", "wait:0.3"};
    auto start = Run(steps);
    ASSERT_GE(start["focusable"].size(), 30u);
    const std::string far = start["focusable"][29];
    EXPECT_FALSE(Has(start["buttons"], far)) << far << " starts below the view";
    for (int i = 0; i < 30; ++i) steps.emplace_back("key:Tab");
    auto there = Run(steps);
    EXPECT_EQ(there["focus"], far);
    EXPECT_TRUE(Has(there["buttons"], far)) << far << " scrolled into view: " << there["buttons"];
    // And back up to the first row: the cell the ring returns to shows again.
    for (int i = 0; i < 27; ++i) steps.emplace_back("key:Up");
    auto back = Run(steps);
    ASSERT_TRUE(back["focus"].is_string());
    const std::string now = back["focus"];
    EXPECT_TRUE(now.starts_with("SKIN_HERO_")) << now;
    EXPECT_TRUE(Has(back["buttons"], now)) << now << " in " << back["buttons"];
    EXPECT_FALSE(Has(back["buttons"], far)) << far << " went out of view again";
}

}  // namespace
}  // namespace lf
