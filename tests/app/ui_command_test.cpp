/*
 * Runs the ui command in-process with scripted clicks, keys, waits and clock moves, then checks
 * the JSON report it prints. A session test builds its step list, With adds the test's data
 * folder, Ui runs the command and Report turns its output into JSON. The report describes the
 * state at the end of the run, so a test that cares about a middle state makes a second run with
 * fewer or more steps. Runs within one test share the folder, so what an earlier one stored is
 * there for the next and their order matters. The last test bypasses Report, because it expects
 * the command to fail.
 */
#include <gtest/gtest.h>

#include "tests/app/CommandOutput.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/UiCommand.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Log.h"

namespace lf {
namespace {

using test::Output;

// The list is taken by value, so putting the command name in front leaves the caller's own list
// unchanged.
Output Ui(std::vector<std::string> args) {
    args.insert(args.begin(), "ui");
    return test::RunCommand(RunUiCommand, args);
}

// A failed run is recorded with its error text and yields an empty object, so its output is not
// parsed. The check is EXPECT because googletest's fatal assertions return without a value and
// cannot be used in a function that returns one.
nlohmann::json Report(const Output& o) {
    EXPECT_EQ(o.status, 0) << o.err;
    return o.status == 0 ? nlohmann::json::parse(o.out) : nlohmann::json::object();
}

// Compares whole values, so "Level 2" does not match "Level 20". An empty list gives false, which
// is why tests that loop over a list first assert that it has entries.
bool Has(const nlohmann::json& list, const std::string& name) {
    for (auto& v : list)
        if (v == name) return true;
    return false;
}

// A data folder of its own for each test, removed afterwards.
class UiSession : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::FreshTestDir("lf_ui_");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Works on a copy and appends the folder last, after the steps and options. Each run of a test
    // that goes through here opens the same folder, so the second run starts from the progress the
    // first one saved.
    std::vector<std::string> With(std::vector<std::string> args) const {
        args.push_back("--data-dir");
        args.push_back(dir.string());
        return args;
    }
    std::filesystem::path dir;
};

TEST_F(UiSession, TapToStartFromHomeOpensTheGameScene) {
    const auto j = Report(Ui(With({"click:TapToStart", "until:GameScene", "--scene", "HomeScene"})));
    EXPECT_EQ(j["scene"], "GameScene");
    // Both the click and the until count as steps; the --scene option does not.
    EXPECT_EQ(j["steps_done"], 2);
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
}

TEST_F(UiSession, TheHomeScreenOffersEveryOperationAsAButton) {
    const auto j = Report(Ui(With({"wait:0.5", "--scene", "HomeScene"})));
    EXPECT_EQ(j["scene"], "HomeScene");
    // Names are compared exactly, so each must be spelled as the report gives it, OpneSpin
    // included.
    for (const char* name : {"TapToStart", "SkinButton", "CastleButton", "DailyButton", "DailyQuestButton",
                             "AchievementButton", "AchievementDailyQuestButton", "LibraryButton", "RescuePartyButton",
                             "DailyEvent", "HalloweenButton", "SettingButton", "FacebookButton", "OpneSpin",
                             "LeaderboardButton"})
        EXPECT_TRUE(Has(j["buttons"], name)) << name << " in " << j["buttons"];
    EXPECT_TRUE(j["popups"].empty());
    EXPECT_TRUE(j.contains("coins"));
    EXPECT_TRUE(j["store"].is_object());
}

// Every button a click reaches on a screen is reachable by the keyboard's focus
// too, and Tab then Return presses the focused one.
TEST_F(UiSession, TheFocusReachesEveryButtonOfEachScreen) {
    // One step list per screen: the home screen itself, then three popups opened from it. The wait
    // after each click lets the popup settle before focus is examined.
    const std::vector<std::vector<std::string>> screens = {
        {"wait:0.5"},
        {"click:SettingButton", "wait:1"},
        {"click:SkinButton", "wait:1"},
        {"click:CastleButton", "wait:1"},
    };
    for (const auto& steps : screens) {
        // A copy, because the shared options are added to it while the original still supplies the
        // trace label below.
        auto args = steps;
        // No ad fills: the ads network's own strip and panels are not the game's buttons.
        args.insert(args.end(), {"key:Tab", "--scene", "HomeScene", "--ads-fill", "0"});
        const auto j = Report(Ui(With(args)));
        // Several screens go through the same checks, so the trace adds the screen's first step to
        // each failure message.
        SCOPED_TRACE(steps[0]);
        // Without this an empty button list would let the loop below pass having compared nothing.
        ASSERT_FALSE(j["buttons"].empty());
        for (const auto& b : j["buttons"]) EXPECT_TRUE(Has(j["focusable"], b.get<std::string>())) << b;
        // Tab was the last step, pressed once, so focus must stand on the first entry of the focus
        // order.
        EXPECT_EQ(j["focus"], j["focusable"][0]) << "the first Tab focuses the first button";
    }
    // From home, Tab to the settings button (first in reading order: top right) and press it.
    const auto j = Report(Ui(With({"wait:0.5", "key:Tab", "key:Return", "wait:1", "--scene", "HomeScene"})));
    // Return has to open exactly one popup, which shows that the focused button was really pressed
    // and not just highlighted.
    ASSERT_EQ(j["popups"].size(), 1u) << j["popups"];
}

TEST_F(UiSession, AButtonThatIsNotThereIsRefusedAndTheRunGoesOn) {
    const auto j = Report(Ui(With({"click:NoSuchButton", "wait:0.1", "--scene", "HomeScene"})));
    // Two steps were given and one counts as done: a refused click is listed in refused and left
    // out of steps_done. The run still ends with status 0, since Report checks for that, unlike a
    // step that cannot be parsed.
    EXPECT_EQ(j["steps_done"], 1);
    ASSERT_EQ(j["refused"].size(), 1u);
    EXPECT_EQ(j["refused"][0], "click:NoSuchButton");
}

TEST_F(UiSession, TheSpinButtonOpensTheLuckySpinScene) {
    const auto j = Report(Ui(With({"click:OpneSpin", "wait:0.5", "--scene", "HomeScene"})));
    EXPECT_EQ(j["scene"], "LuckySpinScene");
    EXPECT_TRUE(j["refused"].empty());
}

TEST_F(UiSession, HomeFromTheGameSceneAndBackAgain) {
    const auto j = Report(Ui(With({"click:TapToStart", "until:GameScene", "wait:4", "click:PauseButton", "wait:0.5",
                                   "click:Home", "until:HomeScene", "click:TapToStart", "until:GameScene",
                                   // The simulated network loads on the wall clock: with no fill, no
                                   // interstitial can land over the home screen between the steps.
                                   "--scene", "HomeScene", "--ads-fill", "0"})));
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    // The nine are four clicks, three untils and two waits; a single refusal would bring the
    // number down to eight.
    EXPECT_EQ(j["steps_done"], 9);
    EXPECT_EQ(j["scene"], "GameScene");
}

TEST_F(UiSession, AfterAWinTheHudSlidOffTheScreenCannotBePressed) {
    // The two HUD clicks come last, after the win and a second's wait, so they are tried once the
    // HUD has gone. They must be refused even though the same names belong to buttons of this
    // scene.
    const auto j = Report(Ui(With({"level:1", "wait:2", "drag:0", "until:WinPopup", "wait:1", "click:SkipButton",
                                   "click:PauseButton", "--scene", "GameScene", "--ads-fill", "0"})));
    EXPECT_EQ(j["popups"], nlohmann::json::array({"WinPopup"}));
    EXPECT_TRUE(Has(j["buttons"], "Continue")) << j["buttons"];
    for (const char* hud : {"SkipButton", "PauseButton", "HintButton", "CastleButton"})
        EXPECT_FALSE(Has(j["buttons"], hud)) << hud << " is off the screen";
    // The array is compared as a whole, so both clicks must be refused, in the order given, and
    // nothing else may be.
    EXPECT_EQ(j["refused"], nlohmann::json::array({"click:SkipButton", "click:PauseButton"}));
}

TEST_F(UiSession, EscapeOpensThePausePanelInPlayAndClosesItAgain) {
    // The panel's open state can only be read if the run stops there. The second run therefore
    // repeats the same steps and adds one more Escape to see it closed.
    auto j = Report(Ui(With({"click:TapToStart", "until:GameScene", "wait:4", "key:Escape", "wait:0.5",
                             "--scene", "HomeScene"})));
    EXPECT_TRUE(Has(j["buttons"], "Resume")) << j["buttons"];
    EXPECT_FALSE(Has(j["buttons"], "PauseButton")) << "the panel covers the HUD";
    j = Report(Ui(With({"click:TapToStart", "until:GameScene", "wait:4", "key:Escape", "wait:0.5", "key:Escape",
                        "wait:0.5", "--scene", "HomeScene"})));
    EXPECT_FALSE(Has(j["buttons"], "Resume"));
    EXPECT_TRUE(Has(j["buttons"], "PauseButton"));
}

TEST_F(UiSession, TheIntroOffersSkipAfterFiveSecondsAndSkipOpensTheGame) {
    // The two runs sit on either side of the five-second mark: at 4.8 s the click is refused and
    // the scene stays, at 5.1 s it is accepted and leads on to the game.
    auto j = Report(Ui(With({"wait:4.8", "click:SkipButton", "--scene", "IntroScene"})));
    EXPECT_EQ(j["refused"].size(), 1u) << "hidden for the first five seconds";
    EXPECT_EQ(j["scene"], "IntroScene");
    j = Report(Ui(With({"wait:5.1", "click:SkipButton", "until:GameScene", "--scene", "IntroScene"})));
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    // The skip must also be stored, not just change the scene.
    EXPECT_EQ(j["store"]["IS_INTRO"], 0);
}

// Every meta button of the home screen opens its screen.
struct MetaScreen {
    // Serves both as the click target and as the suffix of the generated test's name.
    const char* button;
    // The name awaited by the until step, and the one expected last in the popup list.
    const char* popup;
};

// WithParamInterface adds only GetParam. TestWithParam would bring in a second testing::Test base
// beside the one from UiSession and make the class ambiguous.
class MetaButton : public UiSession, public ::testing::WithParamInterface<MetaScreen> {};

TEST_P(MetaButton, OpensItsScreen) {
    // The fields are plain C strings, so the prefix is made a std::string first; adding two char
    // pointers would not compile.
    const auto j = Report(Ui(With({"wait:0.3", std::string("click:") + GetParam().button,
                                   std::string("until:") + GetParam().popup, "--scene", "HomeScene"})));
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(j["scene"], "HomeScene");
    // Fatal on purpose: back() on an empty array is undefined.
    ASSERT_FALSE(j["popups"].empty());
    EXPECT_EQ(j["popups"].back(), GetParam().popup);
}

// The lambda names each case after its button. Googletest accepts only letters, digits and
// underscores there and wants the names unique, so a target written with a slash could not be used
// as it stands.
INSTANTIATE_TEST_SUITE_P(Home, MetaButton,
                         ::testing::Values(MetaScreen{"SkinButton", "SkinPopup"},
                                           MetaScreen{"CastleButton", "WorldPopup"},
                                           MetaScreen{"LibraryButton", "LibraryPopup"},
                                           MetaScreen{"RescuePartyButton", "RescuePartyPopup"},
                                           MetaScreen{"DailyQuestButton", "DailyQuestPopup"},
                                           MetaScreen{"AchievementButton", "AchievementPopup"},
                                           MetaScreen{"AchievementDailyQuestButton", "AchievementDailyQuestPopup"},
                                           MetaScreen{"DailyEvent", "DailyRewardPopupEvent"},
                                           MetaScreen{"LeaderboardButton", "LeaderboardLoginPopup"},
                                           MetaScreen{"SettingButton", "SettingPopup"}),
                         [](const auto& info) { return std::string(info.param.button); });


// The kingdom and the bestiary, through the real popups.
TEST_F(UiSession, TheWorldListLocksWorldsAboveTheLevelAndVisitSwitchesTheKingdom) {
    // A locked world is still listed with its level as text, but has no visit button. Both lists
    // are needed to tell locked from absent.
    const auto j = Report(Ui(With({"click:CastleButton", "until:WorldPopup", "click:WorldButton",
                                   "until:WorldCollectPopup", "--scene", "HomeScene"})));
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_TRUE(Has(j["buttons"], "VisitButtonEarth"));
    EXPECT_FALSE(Has(j["buttons"], "VisitButtonDesert")) << "a new player is at level 1";
    EXPECT_TRUE(Has(j["texts"], "Level 20")) << j["texts"];
    EXPECT_TRUE(Has(j["texts"], "Level 150"));
    EXPECT_FALSE(Has(j["texts"], "Level 0"));

    const auto v = Report(Ui(With({"click:CastleButton", "until:WorldPopup", "click:WorldButton",
                                   "until:WorldCollectPopup", "click:VisitButtonEarth", "wait:0.5", "--scene",
                                   "HomeScene"})));
    EXPECT_TRUE(v["refused"].empty()) << v["refused"];
    // Visiting closes the world list and leaves the kingdom view beneath it, so one popup remains
    // of the two that were opened.
    ASSERT_EQ(v["popups"].size(), 1u);
    EXPECT_EQ(v["popups"][0], "WorldPopup");
    EXPECT_EQ(v["store"]["WORLD_CURRENT"], 1) << "Earth";
}

TEST_F(UiSession, TheGameScenesCastleButtonOpensTheKingdomView) {
    // BuildButton is clicked in the kingdom view and checked again in the castle popup, where a
    // disabled button is left out of the list while its price still shows as text.
    const auto j = Report(Ui(With({"until:GameScene", "click:CastleButton", "until:WorldPopup", "click:BuildButton",
                                   "until:CastlePopup", "--scene", "GameScene"})));
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_TRUE(Has(j["texts"], "300")) << "the first Earth castle's first stage" << j["texts"];
    EXPECT_FALSE(Has(j["buttons"], "BuildButton")) << "no coins yet: every stage disabled" << j["buttons"];
}

TEST_F(UiSession, ALockedCreatureTellsTheLevelItOpensAt) {
    // The part after the slash picks Locked within LibraryItem1, so the click lands on that item's
    // lock.
    const auto j = Report(Ui(With({"click:LibraryButton", "until:LibraryPopup", "click:LibraryItem1/Locked",
                                   "until:LibraryItemInfoPopup", "--scene", "HomeScene"})));
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_TRUE(Has(j["texts"], "Wolf")) << j["texts"];
    EXPECT_TRUE(Has(j["texts"], "Unlocks at LV 2")) << j["texts"];
}

TEST_F(UiSession, TheClockStartsWhereAskedFollowsGameTimeAndMovesOnRequest) {
    const auto j = Report(Ui(With({"wait:2", "clock:+3600", "clock:-60", "--clock", "2026-12-25T09:30:00",
                                   "--scene", "HomeScene"})));
    EXPECT_EQ(j["store"]["DATE_TIME_START"], "2026-12-25T09:30:00") << "the day anchors are stamped with it";
    // 09:30:00 plus 2 s of waiting gives 09:30:02, plus 3600 s gives 10:30:02, less 60 s gives
    // 10:29:02. Waiting moves the clock just as the clock steps do.
    EXPECT_EQ(j["clock"], "2026-12-25T10:29:02");
}

// The seasonal calendar through the real popup and a moved clock: one day per
// calendar date, across a month's end, kept when re-opened; a clock set back
// or a window that has ended claims nothing.
TEST_F(UiSession, TheSeasonalCalendarPaysOneDayPerDate) {
    // The first claim is at 20:00 on 31 January and the second click, two seconds later, is
    // refused. Adding 43200 s, twelve hours, reaches 08:00 on 1 February, where the next claim is
    // accepted: a new date is enough, a full day need not pass.
    const auto j = Report(Ui(With({"click:DailyEvent", "until:DailyRewardPopupEvent", "click:ClaimButton", "wait:2",
                                   "click:ClaimButton", "clock:+43200", "click:CloseButton", "wait:0.8",
                                   "click:DailyEvent", "until:DailyRewardPopupEvent", "click:ClaimButton", "wait:0.5",
                                   "--clock", "2027-01-31T20:00:00", "--scene", "HomeScene"})));
    ASSERT_EQ(j["refused"].size(), 1u) << "the same date offers no second claim: " << j["refused"];
    EXPECT_EQ(j["store"]["DAILY_REWARD_EVENT_CURRENT_VALENTINE_2022"], 2) << "1 February follows 31 January";
    EXPECT_EQ(j["coins"], 250) << "100 and 150 coins for the first two days";
    EXPECT_EQ(j["store"]["SEASONAL_CANDY_TOTAL"], 4) << "the candies the cards show are paid";
    EXPECT_TRUE(Has(j["texts"], "Day 14")) << j["texts"];

    // Set back a week: the day after the last claim's date is not open again.
    const auto back = Report(Ui(With({"click:DailyEvent", "until:DailyRewardPopupEvent", "click:ClaimButton",
                                      "wait:0.5", "--clock", "2027-01-25T12:00:00", "--scene", "HomeScene"})));
    // This run starts on 25 January with the last claim stored as 1 February. The claim is
    // refused, and the count and coins stay as the first run left them.
    EXPECT_EQ(back["refused"].size(), 1u) << back["refused"];
    EXPECT_EQ(back["store"]["DAILY_REWARD_EVENT_CURRENT_VALENTINE_2022"], 2);
    EXPECT_EQ(back["coins"], 250);

    // Past the calendar's window from the first start (the rating request comes first).
    const auto over = Report(Ui(With({"wait:0.5", "click:BackRateUs", "wait:0.5", "click:DailyEvent", "until:DailyRewardPopupEvent", "click:ClaimButton",
                                      "wait:0.5", "--clock", "2027-04-01T12:00:00", "--scene", "HomeScene"})));
    EXPECT_TRUE(Has(over["texts"], "The event is over")) << over["texts"];
    // A single refusal is the claim itself, so closing the rating request and opening the calendar
    // must both have worked.
    EXPECT_EQ(over["refused"].size(), 1u) << over["refused"];
    EXPECT_EQ(over["store"]["DAILY_REWARD_EVENT_CURRENT_VALENTINE_2022"], 2);
}

TEST(UiCommand, BadStepsAndClocksAreRefusedWithStatus2) {
    // The first element spells out its type so that the list's element type can be deduced; the
    // others can then be bare braces. Each case is wrong in its own way: a word for a number, an
    // unknown verb, key or scene, a clock shift without a sign, a negative index, a thirteenth
    // month.
    for (std::vector<std::string> args : {std::vector<std::string>{"wait:soon"}, {"jump:3"}, {"clock:5"},
                                          {"key:NoSuchKey"}, {"drag:x"}, {"release:-1"}, {"--clock", "2026-13-01T00:00:00"},
                                          {"--clock", "tomorrow"}, {"--scene", "NoScene"}}) {
        const Output o = Ui(args);
        // Status 2 separates arguments that cannot be understood from a well-formed click that
        // finds no button, which ends with 0.
        EXPECT_EQ(o.status, 2) << args[0];
        EXPECT_FALSE(o.err.empty());
    }
}

}  // namespace
}  // namespace lf
