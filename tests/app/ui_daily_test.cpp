/*
 * Checks the daily calendar, the quest rewards and the in-level quest notices by preparing a saved
 * game, running the ui command on it at a fixed clock and reading the report. Seed writes values
 * into the test's folder, Ui starts the command on that folder, and Key reads back what was
 * stored. Later seeds and runs build on what is already in the folder, so a test that needs the
 * same start twice must seed again the values a run may have changed. UiQuestNotice extends the
 * setup with a level where one fight completes a quest.
 */
#include <gtest/gtest.h>

#include "tests/app/CommandOutput.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/UiCommand.h"
#include "engine/app/CommandLine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"

namespace lf {
namespace {

using test::Output;
using test::ReadAll;

// The daily calendar, the quest list and the in-level notice, driven through
// the real screens with a moved wall clock. The store is seeded as a player
// past the first lessons (level 3 on), for whom the calendar opens by itself.
class UiDaily : public ::testing::Test {
protected:
    // The folder must exist before Seed opens it. The start date of 21 December puts runs on the
    // 25th at day four, so five calendar slots, zero to four, are due unless a test seeds another
    // date.
    void SetUp() override {
        dir = test::FreshTestDir("lf_ui_daily_");
        Seed([] {
            Data::SetString(Constants::LEVELAKVAR, "Abcd");
            Data::SetString(AD_KEY::ANDROID_IS_FULL, "0");
            Data::SetString(AD_KEY::ANDROID_IS_BANNER, "0");
            Data::SetInt(Constants::CURRENT_LEVEL, 3);
            Data::SetString("DateInitialized", "2026-12-21T10:00:00");
            Data::SetString("DATE_TIME_START", "2026-12-21T10:00:00");
        });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Opens the folder's store, lets the callback write, then installs a memory store so that this
    // process no longer works on the folder when the command opens it. Only the keys written
    // change; earlier ones stay. If the folder cannot be opened, the assertion leaves this
    // function before anything is written, but the calling test goes on.
    void Seed(const std::function<void()>& write) {
        ASSERT_TRUE(Store::OpenDataDir(dir.string()));
        write();
        Store::Install(std::make_unique<MemoryStore>());
    }

    // The clock is a required argument, so a result does not depend on the day the tests are run.
    // Scene, folder and clock follow the steps.
    nlohmann::json Ui(std::vector<std::string> args, const std::string& clock, const std::string& scene = "HomeScene") {
        args.insert(args.end(), {"--scene", scene, "--data-dir", dir.string(), "--clock", clock});
        return test::UiReport(std::move(args));
    }
    // Static, so that a lambda which captures nothing can call it too.
    static bool Has(const nlohmann::json& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    // A key that was not stored comes back as null, so tests can tell it from a stored 0. The
    // contains check comes first because reading a missing key from a const JSON object is not
    // allowed.
    static nlohmann::json Key(const nlohmann::json& j, const std::string& key) {
        return j["store"].contains(key) ? j["store"][key] : nlohmann::json();
    }
    std::filesystem::path dir;
};

TEST_F(UiDaily, OnTheFirstDayOnlyDayOneIsClaimedAndTheButtonRestsAfterwards) {
    // Moves the calendar's start to the day of the run, which leaves slot zero as the only one
    // due.
    Seed([] { Data::SetString("DateInitialized", "2026-12-25T08:00:00"); });
    // The two-second wait gives the calendar time to go away after the claim, so that DailyButton
    // can be reached to open it again. The second claim is the one refusal expected.
    const auto j = Ui({"wait:0.2", "click:ClaimBtn", "wait:2", "click:DailyButton", "wait:0.3", "click:ClaimBtn"},
                      "2026-12-25T09:30:00");
    ASSERT_EQ(j["refused"].size(), 1u) << j["refused"];
    EXPECT_EQ(j["coins"], 100);
    EXPECT_EQ(Key(j, "SpinTime"), 1);
    EXPECT_EQ(Key(j, "0Background"), "BackgroundAvailable");
    EXPECT_TRUE(Key(j, "1Background").is_null());
    EXPECT_FALSE(Has(j["buttons"], "ClaimBtn")) << "disabled until a slot can be claimed";
}

TEST_F(UiDaily, TheFourthDayPaysDaysZeroToFourInOnePressAndTheCalendarOpensByItself) {
    // From 21 December 10:00 to 25 December 09:30 is half an hour short of four full days, yet
    // slot four is paid: days are counted by date.
    const auto j = Ui({"wait:0.2", "click:ClaimBtn", "wait:0.3"}, "2026-12-25T09:30:00");
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    // The total of five slots. The first two bring 100 each, as the test with the claim at ten in
    // the evening shows, so slots two to four bring 600.
    EXPECT_EQ(j["coins"], 800);
    EXPECT_EQ(Key(j, "SpinTime"), 5);
    for (int d = 0; d <= 4; ++d) EXPECT_EQ(Key(j, std::to_string(d) + "Background"), "BackgroundAvailable") << d;
    EXPECT_TRUE(Key(j, "5Background").is_null());
}

TEST_F(UiDaily, OnDaySevenThePageShowsDaysSevenToThirteenAndDaySixKeepsItsMark) {
    // Seven dates after the start with slots zero to six marked, so slot seven is the first
    // unclaimed one and the first of the second page.
    Seed([] {
        Data::SetString("DateInitialized", "2026-12-18T10:00:00");
        for (int d = 0; d <= 6; ++d) Data::SetString(std::to_string(d) + "Background", "BackgroundAvailable");
    });
    const auto j = Ui({"wait:0.2", "screenshot:/dev/null", "click:ClaimBtn", "wait:0.3"}, "2026-12-25T09:30:00");
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(Key(j, "RewardPage"), 7);
    // Labels run one ahead of the slots: slots 7 to 13 read Day 8 to Day 14, and Day 7 belongs to
    // the page before.
    EXPECT_TRUE(Has(j["texts"], "Day 8"));
    EXPECT_TRUE(Has(j["texts"], "Day 14"));
    EXPECT_FALSE(Has(j["texts"], "Day 7"));
    EXPECT_EQ(j["coins"], 100) << "the first slot of a page";
    EXPECT_EQ(Key(j, "7Background"), "BackgroundAvailable");
    // Turning the page must not clear the marks of the slots already claimed.
    EXPECT_EQ(Key(j, "6Background"), "BackgroundAvailable");
}

TEST_F(UiDaily, AClaimAtTenPmLeavesTheNextDayClaimableFromMidnight) {
    Seed([] { Data::SetString("DateInitialized", "2026-12-25T08:00:00"); });
    // 22:00 plus 7200 s, with the waits, lands just after midnight. Only sixteen hours have passed
    // since the calendar's start at 08:00, and the next slot must open all the same.
    const auto j = Ui({"wait:0.2", "click:ClaimBtn", "wait:2", "clock:+7200", "wait:0.5", "click:DailyButton",
                       "wait:0.3", "click:ClaimBtn", "wait:0.3"},
                      "2026-12-25T22:00:00");
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(j["coins"], 200);
    EXPECT_EQ(Key(j, "1Background"), "BackgroundAvailable");
}

TEST_F(UiDaily, ASetBackClockPaysNoDayTwice) {
    // After the claim of all five slots the clock goes back one day and then three more, to 21
    // December. A claim is tried at each stop and both must be refused, leaving the totals of the
    // first one.
    const auto j = Ui({"wait:0.2", "click:ClaimBtn", "wait:2", "clock:-86400", "click:DailyButton", "wait:0.3",
                       "click:ClaimBtn", "clock:-259200", "wait:0.3", "click:ClaimBtn"},
                      "2026-12-25T09:30:00");
    EXPECT_EQ(j["refused"].size(), 2u) << j["refused"];
    EXPECT_EQ(j["coins"], 800);
    EXPECT_EQ(Key(j, "SpinTime"), 5);
}

TEST_F(UiDaily, TheCountdownShowsTwoDigitsPerField) {
    const auto j = Ui({"wait:0.1"}, "2026-12-25T18:52:50");
    // At 18:52:50 there are 5:07:10 left to midnight. The 0.1 s wait makes it slightly less, and
    // the fraction is cut off, giving 05:07:09.
    EXPECT_TRUE(Has(j["texts"], "New day in 05:07:09")) << j["texts"];
}

TEST_F(UiDaily, BackClosesTheCalendarAndTheDailyButtonOpensItAgain) {
    const auto j = Ui({"wait:0.2", "key:Escape", "wait:0.2"}, "2026-12-25T09:30:00");
    EXPECT_FALSE(Has(j["buttons"], "ClaimBtn"));
    EXPECT_TRUE(Has(j["buttons"], "TapToStart"));
    // Nothing was claimed in the first run, so the calendar opens by itself here too and has to be
    // closed before DailyButton can be reached.
    const auto again = Ui({"wait:0.2", "key:Escape", "click:DailyButton", "wait:0.2"}, "2026-12-25T09:30:00");
    EXPECT_TRUE(Has(again["buttons"], "ClaimBtn"));
    EXPECT_FALSE(Has(again["buttons"], "TapToStart")) << "the panel covers the home screen";
}

// The calendar and the rate panel due at the same start: the calendar shows
// alone, the rate panel comes once it is closed (by its button or by Back), and
// Back never closes a panel the player cannot see.
TEST_F(UiDaily, TheRatePanelDueWithTheCalendarWaitsUntilTheCalendarCloses) {
    const auto rateTexts = [](const nlohmann::json& j) {
        return Has(j["texts"], "Enjoying Lanternfall? Tell us with five stars!");
    };
    struct Case {
        const char* close;  // how the calendar is closed
    };
    // Each way of closing gets two runs: one stops with the calendar open to see that the rate
    // panel is held back, the other closes it to see the panel arrive.
    for (const Case c : {Case{"click:OffDayPenal"}, Case{"key:Escape"}}) {
        Seed([] { Data::SetInt(Constants::RATEUSCOUNTER, 3); });
        const auto first = Ui({"wait:1"}, "2026-12-25T09:30:00");
        EXPECT_TRUE(Has(first["buttons"], "ClaimBtn")) << c.close;
        EXPECT_FALSE(rateTexts(first)) << c.close << ": nothing under the calendar";
        EXPECT_FALSE(Has(first["buttons"], "BackRateUs")) << c.close;

        // The run above used the same folder, so the counter is put back to make the rate panel
        // due again.
        Seed([] { Data::SetInt(Constants::RATEUSCOUNTER, 3); });
        const auto then = Ui({"wait:1", c.close, "wait:0.5"}, "2026-12-25T09:30:00");
        EXPECT_TRUE(then["refused"].empty()) << then["refused"];
        EXPECT_FALSE(Has(then["buttons"], "ClaimBtn")) << c.close;
        EXPECT_TRUE(rateTexts(then)) << c.close << ": " << then["texts"];
        EXPECT_TRUE(Has(then["buttons"], "BackRateUs")) << c.close << ": " << then["buttons"];
        EXPECT_FALSE(Has(then["buttons"], "TapToStart")) << c.close << ": the panel covers the home screen";
    }
    // Back twice: the calendar, then the rate panel; the home screen is free.
    Seed([] { Data::SetInt(Constants::RATEUSCOUNTER, 3); });
    const auto free = Ui({"wait:1", "key:Escape", "wait:0.3", "key:Escape", "wait:0.3"}, "2026-12-25T09:30:00");
    EXPECT_FALSE(rateTexts(free));
    EXPECT_FALSE(Has(free["buttons"], "ClaimBtn"));
    EXPECT_TRUE(Has(free["buttons"], "TapToStart")) << free["buttons"];
}

TEST_F(UiDaily, CoinsOfAClaimSurviveQuittingDuringTheFlight) {
    // The run stops 0.1 s after the press, with the coins still flying. The next start finds all
    // 800, so the reward has to be stored with the press and not when the animation ends.
    const auto first = Ui({"wait:0.2", "click:ClaimBtn", "wait:0.1"}, "2026-12-25T09:30:00");
    EXPECT_EQ(first["coins"], 800);
    const auto second = Ui({"wait:0.2"}, "2026-12-25T09:31:00");
    EXPECT_EQ(second["coins"], 800);
    EXPECT_EQ(Key(second, "SpinTime"), 5);
}

TEST_F(UiDaily, TheCalendarWaitsForTheFirstLessonsToEnd) {
    // One level below the fixture's value. The dates still make slots due, so the level alone
    // keeps the calendar shut.
    Seed([] { Data::SetInt(Constants::CURRENT_LEVEL, 2); });
    const auto j = Ui({"wait:0.3"}, "2026-12-25T09:30:00");
    EXPECT_FALSE(Has(j["buttons"], "ClaimBtn"));
    EXPECT_TRUE(Has(j["buttons"], "TapToStart"));
}

TEST_F(UiDaily, AQuestOverItsTargetShowsItsTargetAndPaysOnce) {
    // Day 4 of the schedule's seven days: its list is the fifth; use the first day's list instead.
    Seed([] {
        Data::SetString("DATE_TIME_START", "2026-12-25T08:00:00");
        // With the start date set to today and slot zero marked, no slot is due, so the calendar
        // does not open over DailyQuestButton.
        Data::SetString("0Background", "BackgroundAvailable");
        Data::SetString("DateInitialized", "2026-12-25T08:00:00");
        // Two above the target of ten, to show that the display stops at 10/10.
        Data::SetInt("DAILY_QUEST_NUMBER_CURRENTDAILY_QUEST_DAY1_ENEMY", 12);
        Data::SetInt(Constants::COIN_TOTAL, 5);
    });
    // The second press follows after 0.05 s, so the claim must be gone at once, not when the
    // reward has finished playing.
    const auto j = Ui({"wait:0.2", "click:DailyQuestButton", "until:DailyQuestPopup", "click:ClaimButton1",
                       "wait:0.05", "click:ClaimButton1", "wait:2"},
                      "2026-12-25T09:30:00");
    ASSERT_EQ(j["popups"].size(), 1u);
    EXPECT_EQ(j["popups"][0], "DailyQuestPopup");
    EXPECT_TRUE(Has(j["texts"], "10/10")) << j["texts"];
    EXPECT_TRUE(Has(j["texts"], "Defeat 10 soldiers"));
    // The 5 coins seeded plus one reward of 100; a second payment would make 205.
    EXPECT_EQ(j["coins"], 105);
    EXPECT_EQ(Key(j, "DAILY_QUEST_DAY1_ENEMYClaimed"), 1);
    EXPECT_EQ(j["refused"].size(), 1u) << "the second press finds the claim gone";
}

// The daily reward popup of the skins screen: one day a calendar day.
TEST_F(UiDaily, TheDailyRewardRowsPayOneDayPerCalendarDayAndASetBackClockPaysNothing) {
    Seed([] {
        Data::SetInt(Constants::CURRENT_LEVEL, 0);  // the calendar panel stays shut
        Data::SetCoinTotal(0);
    });
    // Used three times, each from the home screen. The item is scrolled to before its button is
    // clicked.
    const std::vector<std::string> open{"click:SkinButton", "until:SkinPopup", "scroll:SKIN_HERO_10",
                                        "click:SKIN_HERO_10/buttonDailyReward", "until:DailyRewardPopup"};
    std::vector<std::string> steps{"wait:0.3"};
    auto add = [&steps](const std::vector<std::string>& more) { steps.insert(steps.end(), more.begin(), more.end()); };
    add(open);
    // Day 0 is paid and day 1 refused on the same date. Two close clicks leave the reward popup
    // and then the skins popup, and the clock goes back two days to 23 December, where day 1 is
    // refused again.
    add({"click:ClaimDay0", "wait:0.1", "click:ClaimDay1", "wait:1.5", "click:CloseButton", "click:CloseButton",
         "clock:-172800", "wait:0.2"});
    add(open);
    // Three days forward from the 23rd is 26 December, the first date after the claim, so the last
    // attempt at day 1 pays.
    add({"click:ClaimDay1", "wait:1.5", "click:CloseButton", "click:CloseButton", "clock:+259200", "wait:0.2"});
    add(open);
    add({"click:ClaimDay1", "wait:1.5"});
    const auto j = Ui(steps, "2026-12-25T09:30:00");
    EXPECT_EQ(j["refused"], nlohmann::json::array({"click:ClaimDay1", "click:ClaimDay1"})) << j["refused"];
    EXPECT_EQ(j["coins"], 200);
    EXPECT_EQ(Key(j, "DAILY_REWARD_CURRENT"), 2);
    EXPECT_EQ(Key(j, "DAILY_REWARD0"), 1);
    EXPECT_EQ(Key(j, "DAILY_REWARD1"), 1);
}

// Level 6's board: room 0 a trap and a sword, room 1 a wolf (12), room 2 a
// soldier (4); the hero starts at 7. Today's first list wants 10 soldiers.
class UiQuestNotice : public UiDaily {
protected:
    // The base setup goes first because it creates the folder and writes a DATE_TIME_START that is
    // replaced here. The count of nine is one short of the target, so a single kill completes the
    // quest.
    void SetUp() override {
        UiDaily::SetUp();
        Seed([] {
            Data::SetString("DATE_TIME_START", "2026-12-25T08:00:00");
            Data::SetInt(Constants::LEVELNUMBER, 6);
            Data::SetInt(Constants::LEVELTEXT, 5);
            Data::SetInt(kEnemyQuest, 9);
        });
    }
    // The leading wait lets the opening fade end before the first move. Tests that look at the
    // fade itself call Ui directly.
    nlohmann::json Play(std::vector<std::string> steps) {
        steps.insert(steps.begin(), "wait:3");
        return Ui(steps, "2026-12-25T09:30:00", "GameScene");
    }
    static constexpr const char* kEnemyQuest = "DAILY_QUEST_NUMBER_CURRENTDAILY_QUEST_DAY1_ENEMY";
    // Becomes 1 once the notice has been shown; null or 0 means that it has not.
    static constexpr const char* kShown = "DAILY_QUEST_DAY1_ENEMYShownNoti";
};

TEST_F(UiQuestNotice, TheQuestFinishedInThisLevelIsAnnouncedInThisLevelOnceAcrossARestart) {
    // Room 2 is the fight the hero can win at once, 7 against 4. That kill lifts the running count
    // from 9 to 10.
    const auto j = Play({"drag:2", "wait:0.3"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_TRUE(Has(j["texts"], "10/10")) << j["texts"];
    EXPECT_EQ(Key(j, kShown), 1);
    EXPECT_EQ(Key(j, kEnemyQuest), 9) << "the count is stored only when the level is won";
    // The notice slides out after its stay.
    const auto later = Play({"drag:2", "wait:3.5"});
    // The level was left without a win, so the stored count is still 9 and the same kill reaches
    // ten again in this run.
    EXPECT_FALSE(Has(later["texts"], "10/10")) << "announced once, even after a restart";
}

TEST_F(UiQuestNotice, AQuestCompletedAsTheLevelOpensIsAnnouncedWhenTheFadeEndsAndATapOpensTheList) {
    // Today's login quest (target 1) completes as the game scene starts, under the
    // opening fade (a second long); the notice waits for the fade, then stays about two.
    const auto underFade = Ui({"wait:0.5"}, "2026-12-25T09:30:00", "GameScene");
    // The run stops half a second in, midway through the fade. The flag is still unset, so the
    // next run on this folder can make the announcement.
    EXPECT_TRUE(Key(underFade, "DAILY_QUEST_DAY1_LOGINShownNoti").is_null());
    // The tap opens the quest tab of the achievements-and-quests popup.
    const auto j = Ui({"wait:1.6", "click:NotiQuest", "until:AchievementDailyQuestPopup"}, "2026-12-25T09:30:00",
                      "GameScene");
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    // At 1.6 s the tap comes about 0.6 s after the fade, well within the notice's stay.
    EXPECT_EQ(Key(j, "DAILY_QUEST_DAY1_LOGINShownNoti"), 1);
    ASSERT_EQ(j["popups"].size(), 1u);
    EXPECT_EQ(j["popups"][0], "AchievementDailyQuestPopup");
    EXPECT_TRUE(Has(j["texts"], "1/1")) << j["texts"];
}

TEST_F(UiQuestNotice, AQuestCompletedWhileAnotherIsAnnouncedWaitsItsTurnInsteadOfCoveringIt) {
    // The login quest's notice comes as the fade ends (about 1 s in) and stays about
    // 2.6 s; the soldier beaten at once completes the enemy quest meanwhile.
    const std::vector<std::string> fight{"wait:1.2", "drag:2", "wait:0.3"};
    const auto during = Ui(fight, "2026-12-25T09:30:00", "GameScene");
    EXPECT_TRUE(during["refused"].empty()) << during["refused"];
    EXPECT_TRUE(Has(during["texts"], "1/1")) << during["texts"];
    EXPECT_FALSE(Has(during["texts"], "10/10")) << "not over the login notice: " << during["texts"];
    EXPECT_EQ(Key(during, "DAILY_QUEST_DAY1_LOGINShownNoti"), 1);
    // The flag must wait for the actual display. If it were set on completion, leaving the level
    // now would lose the notice for good.
    EXPECT_TRUE(Key(during, kShown).is_null() || Key(during, kShown) == 0) << "it waits in line";

    // The enemy quest needs no reset: its level was not won, so its stored count is still 9.
    Seed([] { Data::SetInt("DAILY_QUEST_DAY1_LOGINShownNoti", 0); });  // the same start again, a little longer
    auto after = fight;
    // Brings the waits to 4.0 s, past the login notice's end at about 3.6 s, so the queued notice
    // is on screen when the run stops.
    after.push_back("wait:2.5");
    const auto next = Ui(after, "2026-12-25T09:30:00", "GameScene");
    EXPECT_TRUE(Has(next["texts"], "10/10")) << next["texts"];
    EXPECT_FALSE(Has(next["texts"], "1/1")) << next["texts"];
    EXPECT_EQ(Key(next, kShown), 1);
}

TEST_F(UiQuestNotice, NoNoticeOnTheFirstThreeLevels) {
    // The board stays the one the fixture chose and the kill still completes the quest; only
    // CURRENT_LEVEL differs, and it alone holds the notice back.
    Seed([] { Data::SetInt(Constants::CURRENT_LEVEL, 2); });
    const auto j = Play({"drag:2", "wait:0.3"});
    EXPECT_FALSE(Has(j["texts"], "10/10")) << j["texts"];
    EXPECT_TRUE(Key(j, kShown).is_null());
}

TEST_F(UiQuestNotice, AReplayDiscardsTheLostLevelsPendingCounts) {
    // The first attempt kills the soldier and then loses to the wolf. The replay kills the soldier
    // again and wins, which is when counts are stored; a kill carried over from the lost attempt
    // would make the result 11.
    const auto j = Play({"drag:2", "drag:1", "until:LosePopup", "wait:3", "click:Replay", "wait:3", "drag:0", "drag:2",
                         "drag:0", "until:WinPopup"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(Key(j, kEnemyQuest), 10) << "9 stored + the replay's one kill; the lost attempt's kill is gone";
}

}  // namespace
}  // namespace lf
