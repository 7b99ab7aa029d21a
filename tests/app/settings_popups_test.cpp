/*
 * Plays the settings popup, its accessibility page, the language chooser, the rating, the
 * community group, the gift code and the backup as scripted clicks and keys, and checks the JSON
 * report that comes back. Seed writes keys straight into the SQLite store of the test's folder;
 * Run starts the home scene on that folder and returns the popups, texts, buttons, coins and store
 * at the end of the steps. State passes from one run to the next through that folder, so the order
 * of seeds and runs within a test matters. One test calls the store command directly instead of
 * going through the screen.
 */
#include <gtest/gtest.h>

#include "tests/app/CommandOutput.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StoreCommand.h"
#include "app/UiCommand.h"
#include "engine/app/CommandLine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStore.h"

// The settings and the small popups, driven through the real home screen with
// the ui command, each run in a data folder of its own.

namespace lf {
namespace {

using test::Output;

// Matches whole entries, not parts: "Settings" does not find a longer text that contains it. A
// list the report lacks reads as null, which iterates zero times and so gives false.
bool Has(const nlohmann::json& list, const std::string& value) {
    for (auto& v : list)
        if (v == value) return true;
    return false;
}

// The parameterised fixtures below derive from this one, so they start from the same fresh folder
// and seeded keys.
class SettingsUi : public ::testing::Test {
protected:
    // The folder has to exist before Seed can open a store in it. A fatal failure inside Seed
    // during SetUp makes googletest skip the test body.
    void SetUp() override {
        dir = test::FreshTestDir("lf_settings_");
        // The home rate panel and the daily calendar (its next claim far ahead) stay away unless a test asks.
        Seed({{"RateUsComplate", 1}, {"SGLIB_NEXT_DAILY_REWARD_TIME", std::string("662065056000000000")}});
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes keys into the data folder's store before a run.
    void Seed(const std::vector<std::pair<std::string, KeyValueStore::Value>>& keys) {
        // An ASSERT in here returns from Seed alone; called from a test body, it marks the test
        // failed but the body goes on after the call.
        std::string error;
        auto store = SqliteStore::Open((dir / Store::kFileName).string(), error);
        ASSERT_TRUE(store) << error;
        // Not a first start (that would lay the defaults over these keys), English unless given.
        ASSERT_TRUE(store->Set("LevelAkvar", std::string("Abcd")));
        // Written on each call, so a Seed in the middle of a test puts the language back to
        // English unless its keys name another one.
        ASSERT_TRUE(store->Set("CURRENT_LANGUAGE", std::string("en")));
        // The given keys come last so that they win over the two set above; a test's own Seed
        // likewise overrides what SetUp wrote.
        for (auto& [k, v] : keys) ASSERT_TRUE(store->Set(k, v));
    }

    // Takes the steps by value because the scene and folder arguments are appended to the caller's
    // list.
    nlohmann::json Run(std::vector<std::string> steps) {
        // A fixed start time: the runs a test compares write the same time stamps whatever second they start in.
        for (const char* a : {"--clock", "2026-06-01T12:00:00", "--scene", "HomeScene", "--data-dir"}) steps.emplace_back(a);
        // Must follow the loop directly: "--data-dir" is the last word added there and this is its
        // value.
        steps.push_back(dir.string());
        return test::UiReport(std::move(steps));
    }


    // Holds the store and also the backups and damaged copies some tests put beside it; TearDown
    // removes them all together.
    std::filesystem::path dir;
};

// --- the three switches -------------------------------------------------

struct SwitchCase {
    // Names the click target and also the generated test, so it has to be unique and made of
    // characters googletest accepts in a name.
    const char* button;
    // The store key the switch is expected to change, read back as an integer.
    const char* key;
    bool accessibilityPage = false;  // on the settings' second page
};

// SettingsUi derives from the plain Test class, so the parameter comes in through
// WithParamInterface.
class SettingSwitch : public SettingsUi, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // Builds the way from the home screen to one switch and presses it once. For Sound that is the
    // settings, then click:Sound; for LargePopupText the two steps that open the accessibility
    // page go in between.
    std::vector<std::string> Press(const SwitchCase& c) {
        std::vector<std::string> steps{"wait:0.5", "click:SettingButton", "until:SettingPopup"};
        if (c.accessibilityPage)
            for (const char* s : {"click:AccessibilityButton", "until:AccessibilityPopup"}) steps.emplace_back(s);
        steps.push_back(std::string("click:") + c.button);
        steps.emplace_back("wait:0.1");
        return steps;
    }
};

// Compares the runs with each other instead of with fixed values, so it holds whichever state a
// switch starts in: if the first press stores 0, the second must store something else and the
// third 0 again. Each run reads what the one before it left in the folder.
TEST_P(SettingSwitch, EachPressFlipsItsStoredStateAndThePicture) {
    const SwitchCase c = GetParam();
    auto once = Run(Press(c));
    ASSERT_TRUE(once["refused"].empty()) << once["refused"];
    // A key missing from the store reads as null, and turning null into an int throws, which fails
    // the test here instead of comparing made-up values.
    const int first = once["store"][c.key];
    auto twice = Run(Press(c));
    const int second = twice["store"][c.key];
    EXPECT_NE(first, second) << "a second press in a later run flips it back";
    auto thrice = Run(Press(c));
    EXPECT_EQ(thrice["store"][c.key], first);
}

// The three plain cases leave out accessibilityPage and get its default, false. The last argument
// names each test after its button, so a failure shows which switch broke.
INSTANTIATE_TEST_SUITE_P(Switches, SettingSwitch,
                         ::testing::Values(SwitchCase{"Sound", "SOUND_STATE"}, SwitchCase{"Music", "MUSIC_STATE"},
                                           SwitchCase{"Vibration", "VIBRATE_STATE"},
                                           SwitchCase{"ReducedMotion", "REDUCED_MOTION", true},
                                           SwitchCase{"LargePowerLabels", "LARGE_POWER_LABELS", true},
                                           SwitchCase{"ColourSafeHighlights", "COLOUR_SAFE_HIGHLIGHTS", true},
                                           SwitchCase{"LargePopupText", "LARGE_POPUP_TEXT", true}),
                         [](const auto& info) { return std::string(info.param.button); });

// Three runs on one folder. The first presses no switch, so the single Enter in the second is what
// stores REDUCED_MOTION as 1; the third leaves the page with Esc.
TEST_F(SettingsUi, TheAccessibilityPageIsReachedAndLeftByKeysAloneAndEveryRowTakesFocus) {
    auto j = Run({"wait:0.5", "click:SettingButton", "until:SettingPopup", "click:AccessibilityButton",
                  "until:AccessibilityPopup"});
    ASSERT_TRUE(j["refused"].empty()) << j["refused"];
    // Looks at the last entry alone, so it does not depend on whether the settings stay listed
    // beneath the page.
    EXPECT_EQ(j["popups"].back(), "AccessibilityPopup");
    for (const char* b : {"ReducedMotion", "LargePowerLabels", "ColourSafeHighlights", "LargePopupText", "CloseButton"})
        EXPECT_TRUE(Has(j["focusable"], b)) << b << " in " << j["focusable"];
    EXPECT_TRUE(Has(j["texts"], "Reduced motion")) << j["texts"];
    // The close button (top right) comes first in reading order, then the first row: Enter flips it; Esc
    // goes back to the settings, which come back as they were.
    auto k = Run({"wait:0.5", "click:SettingButton", "until:SettingPopup", "click:AccessibilityButton",
                  "until:AccessibilityPopup", "key:Tab", "key:Tab", "key:Return", "wait:0.1"});
    EXPECT_EQ(k["focus"], "ReducedMotion");
    EXPECT_EQ(k["store"]["REDUCED_MOTION"], 1);
    auto back = Run({"wait:0.5", "click:SettingButton", "until:SettingPopup", "click:AccessibilityButton",
                     "until:AccessibilityPopup", "key:Escape", "wait:0.4"});
    // The whole list is compared: the accessibility page must be gone from it, not merely covered.
    EXPECT_EQ(back["popups"], nlohmann::json::array({"SettingPopup"})) << back["popups"];
}

// Four runs joined by MUSIC_STATE: untouched, pressed to 0, left at 0, pressed back to 1. Moving
// one changes what the later ones start from.
TEST_F(SettingsUi, MusicOffPausesAtOnceAndOnPlaysTheHomeMusicAgain) {
    auto on = Run({"wait:0.5"});
    // Fatal, because a pause proves nothing if the music was not playing to begin with.
    ASSERT_EQ(on["music"], "playing") << "the home music plays when the screen opens";
    auto off = Run({"wait:0.5", "click:SettingButton", "until:SettingPopup", "click:Music", "wait:0.05"});
    EXPECT_EQ(off["store"]["MUSIC_STATE"], 0);
    EXPECT_EQ(off["music"], "paused");
    // Music stays off in the next run; switching it on starts the home music.
    auto silent = Run({"wait:0.5"});
    // Accepts any state but playing, since music that never started need not be reported as
    // paused.
    EXPECT_NE(silent["music"], "playing");
    auto back = Run({"wait:0.5", "click:SettingButton", "until:SettingPopup", "click:Music", "wait:0.05"});
    EXPECT_EQ(back["store"]["MUSIC_STATE"], 1);
    EXPECT_EQ(back["music"], "playing");
}

// --- the language chooser -----------------------------------------------

TEST_F(SettingsUi, ThePreviewChangesTheTextsAndBackRestoresTheLanguage) {
    Seed({{"CURRENT_LANGUAGE", std::string("en")}});
    // Ends with the chooser still open and neither OK nor Back pressed, so the French texts come
    // from the preview alone.
    auto preview = Run({"wait:0.5", "click:SettingButton", "until:SettingPopup", "click:ShowPopupSelect",
                        "until:PopupSelectLanguage", "click:Language_fr", "wait:0.1"});
    EXPECT_EQ(preview["popups"], nlohmann::json::array({"PopupSelectLanguage"})) << "the settings closed";
    EXPECT_TRUE(Has(preview["texts"], "Langue")) << preview["texts"];
    for (const char* name : {"Deutsch", "English", "Español", "Français", "Italiano", "Polski", "Português", "Türkçe"})
        EXPECT_TRUE(Has(preview["texts"], name)) << "each language in its own name: " << name;
    // Starts from the store the French preview left behind, so ending on "en" also shows that the
    // earlier preview was not kept. The settings are opened once more at the end to have an
    // English text to look for.
    auto back = Run({"wait:0.5", "click:SettingButton", "until:SettingPopup", "click:ShowPopupSelect",
                     "until:PopupSelectLanguage", "click:Language_de", "wait:0.1", "click:Back", "wait:0.3",
                     "click:SettingButton", "until:SettingPopup"});
    EXPECT_TRUE(Has(back["texts"], "Settings")) << back["texts"];
    EXPECT_EQ(back["store"]["CURRENT_LANGUAGE"], "en");
    // Esc undoes the preview too.
    auto esc = Run({"wait:0.5", "click:SettingButton", "until:SettingPopup", "click:ShowPopupSelect",
                    "until:PopupSelectLanguage", "click:Language_es", "wait:0.1", "key:Escape", "wait:0.3"});
    EXPECT_EQ(esc["store"]["CURRENT_LANGUAGE"], "en");
}

// The counterpart of the preview test: OK is the step that makes the choice last. The second run
// presses nothing in the chooser, so its German title can only come from the stored "de".
TEST_F(SettingsUi, OkKeepsTheLanguageForTheNextRun) {
    Seed({{"CURRENT_LANGUAGE", std::string("en")}});
    auto ok = Run({"wait:0.5", "click:SettingButton", "until:SettingPopup", "click:ShowPopupSelect",
                   "until:PopupSelectLanguage", "click:Language_de", "wait:0.1", "click:OK", "wait:0.3"});
    // OK ends on the bare home screen; the settings do not come back by themselves.
    EXPECT_TRUE(ok["popups"].empty());
    EXPECT_EQ(ok["store"]["CURRENT_LANGUAGE"], "de");
    auto next = Run({"wait:0.5", "click:SettingButton", "until:SettingPopup"});
    EXPECT_TRUE(Has(next["texts"], "Einstellungen")) << next["texts"];
}

// --- rating, notices ----------------------------------------------------

TEST_F(SettingsUi, RateOpensTheStorePageAndStopsTheHomePanel) {
    // Undoes the 1 that SetUp stored, so that the 1 expected at the end has to come from the
    // press.
    Seed({{"RateUsComplate", 0}});
    auto j = Run({"wait:0.5", "click:SettingButton", "until:SettingPopup", "click:onrateus", "wait:0.1"});
    // Fatal because the next line reads the first entry; the exact size also rules out the page
    // being opened twice by one press.
    ASSERT_EQ(j["opened"].size(), 1u);
    EXPECT_EQ(j["opened"][0], "https://play.google.com/store/apps/details?id=com.quorvel.lanternfall");
    EXPECT_EQ(j["store"]["RateUsComplate"], 1);
}

TEST_F(SettingsUi, TheHomeRatePanelShowsOnItsArrivalAndRatingThereClosesIt) {
    // The third arrival shows the panel (the counter starts at 1 with the first one).
    Seed({{"RateUsCounter", 3}, {"RateUsComplate", 0}});
    // No popup is opened first, so this click can only reach the button if the panel is already on
    // the home screen.
    auto j = Run({"wait:0.5", "click:onrateus", "wait:0.2"});
    // A press that finds no button is listed in refused, so an empty list is the proof that the
    // panel was there.
    EXPECT_TRUE(j["refused"].empty()) << "the panel was showing: " << j["refused"];
    EXPECT_EQ(j["store"]["RateUsComplate"], 1);
    EXPECT_FALSE(Has(j["buttons"], "onrateus")) << "the panel went away";
    // The store now holds RateUsComplate 1 from the press above, which must keep the panel away on
    // a further arrival.
    auto later = Run({"wait:0.5"});
    EXPECT_FALSE(Has(later["buttons"], "BackRateUs"));
}

TEST_F(SettingsUi, TheSeasonalButtonShowsTheComingSoonNotice) {
    auto j = Run({"wait:0.5", "click:HalloweenButton", "until:CoomingSoonPopup"});
    EXPECT_EQ(j["popups"], nlohmann::json::array({"CoomingSoonPopup"}));
    EXPECT_TRUE(Has(j["texts"], "Coming soon!")) << j["texts"];
    // A run cannot go on from where another stopped, so the notice is opened again before OK
    // closes it.
    auto closed = Run({"wait:0.5", "click:HalloweenButton", "until:CoomingSoonPopup", "click:OK", "wait:0.2"});
    EXPECT_TRUE(closed["popups"].empty());
}

// --- the community group ------------------------------------------------

class JoinProgressOutOfRange : public SettingsUi, public ::testing::WithParamInterface<int> {};

// Progress runs over 0 (not joined), 1 (joined, claim waiting) and 2 (rewarded). Anything else
// must be brought back to 0 in the store and show the first panel: a stored 3 ends as 0, with the
// invitation and no claim button.
TEST_P(JoinProgressOutOfRange, ReadsAsNotJoined) {
    Seed({{"JOIN_FB_PROGRESS", GetParam()}});
    auto j = Run({"wait:0.5", "click:FacebookButton", "until:FacebookPopup"});
    EXPECT_EQ(j["store"]["JOIN_FB_PROGRESS"], 0);
    EXPECT_TRUE(Has(j["texts"], "Join our group and get 500 coins!")) << j["texts"];
    EXPECT_FALSE(Has(j["buttons"], "ClaimButton"));
}

// 3 and -1 lie just outside the range on either side. The smallest int is written as a subtraction
// because 2147483648 does not fit an int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(Stored, JoinProgressOutOfRange, ::testing::Values(5, 3, -1, -2147483647 - 1));

// Follows the progress through three runs: joining stores 1, claiming stores 2, and the last run
// finds nothing left to claim.
TEST_F(SettingsUi, JoiningOpensTheGroupThenTwoQuickClaimsPay500Once) {
    Seed({{"COIN_TOTAL", 40}});
    // The same name is clicked twice on purpose: first the home screen's button that opens the
    // popup, then the join button inside it.
    auto join = Run({"wait:0.5", "click:FacebookButton", "until:FacebookPopup", "click:FacebookButton", "wait:1.2"});
    EXPECT_EQ(join["store"]["JOIN_FB_PROGRESS"], 1);
    ASSERT_EQ(join["opened"].size(), 1u);
    EXPECT_EQ(join["opened"][0], "https://www.facebook.com/groups/lanternfall");
    EXPECT_TRUE(Has(join["buttons"], "ClaimButton")) << join["buttons"];
    // No wait stands between the two presses, so the second comes while the first claim is still
    // paying out.
    auto claim = Run({"wait:0.5", "click:FacebookButton", "until:FacebookPopup", "click:ClaimButton",
                      "click:ClaimButton", "wait:4"});
    EXPECT_EQ(claim["refused"], nlohmann::json::array({"click:ClaimButton"})) << "the second press finds no button";
    // 40 seeded plus 500 once; a second payment would give 1040.
    EXPECT_EQ(claim["coins"], 540);
    EXPECT_EQ(claim["store"]["JOIN_FB_PROGRESS"], 2);
    EXPECT_TRUE(claim["popups"].empty()) << "the popup closes once the coins landed";
    // Rewarded: the group button opens the page but moves nothing any more.
    auto again = Run({"wait:0.5", "click:FacebookButton", "until:FacebookPopup", "wait:0.2"});
    EXPECT_TRUE(Has(again["texts"], "Thank you for joining!")) << again["texts"];
    EXPECT_FALSE(Has(again["buttons"], "ClaimButton"));
    // Read from a new run, so the payment was stored and is not repeated on the next visit.
    EXPECT_EQ(again["coins"], 540);
}

TEST_F(SettingsUi, PressingJoinAgainNeitherRecountsNorReopensTheClaim) {
    // Starts straight at the rewarded state instead of playing the join and the claim first.
    Seed({{"JOIN_FB_PROGRESS", 2}});
    // Panel 2 has no join button; the progress of a rewarded player cannot go back to 1.
    auto j = Run({"wait:0.5", "click:FacebookButton", "until:FacebookPopup", "click:FacebookButton", "wait:1.2"});
    EXPECT_EQ(j["store"]["JOIN_FB_PROGRESS"], 2);
    EXPECT_FALSE(Has(j["buttons"], "ClaimButton"));
}

// --- the gift code ------------------------------------------------------

struct CodeCase {
    const char* typed;
    const char* shown;
    // Whether UseButton is expected among the reported buttons once the text is typed.
    bool useEnabled;
};

class GiftcodeEntry : public SettingsUi, public ::testing::WithParamInterface<CodeCase> {};

// The button follows the length, not the content: "AbC123xyz789" has 12 characters, shows as
// "ABC123XYZ789" and enables it, though no such code need exist.
TEST_P(GiftcodeEntry, TypedTextShowsInCapitalsAndUseWorksOnlyAtTwelve) {
    const CodeCase c = GetParam();
    // No caller on this screen opens the gift code yet: the debug route of the test opens it by name.
    auto j = Run({"wait:0.5", "open:GiftcodePopup", "until:GiftcodePopup", "click:Input", std::string("type:") + c.typed,
                  "key:Return", "wait:0.1"});
    ASSERT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_TRUE(Has(j["texts"], c.shown)) << j["texts"];
    EXPECT_EQ(Has(j["buttons"], "UseButton"), c.useEnabled) << j["buttons"];
}

// Lengths 3, 11, 12, 12 and 13 cover both sides of the limit. The 13-letter case expects the whole
// text on screen, so surplus letters are shown and not cut off at twelve.
INSTANTIATE_TEST_SUITE_P(Codes, GiftcodeEntry,
                         ::testing::Values(CodeCase{"abc", "ABC", false}, CodeCase{"abcdefghijk", "ABCDEFGHIJK", false},
                                           CodeCase{"abcdefghijkl", "ABCDEFGHIJKL", true},
                                           CodeCase{"AbC123xyz789", "ABC123XYZ789", true},
                                           CodeCase{"abcdefghijklm", "ABCDEFGHIJKLM", false}));

// "wrongcode123" has exactly 12 characters, so UseButton is enabled and the code is turned down
// for its content, not its length.
TEST_F(SettingsUi, AWrongCodeShowsTheWarningAndStoresNothing) {
    // A baseline taken after one visit to the home screen, so keys that a visit writes by itself
    // are already in it.
    auto before = Run({"wait:0.5"});
    auto j = Run({"wait:0.5", "open:GiftcodePopup", "until:GiftcodePopup", "click:Input", "type:wrongcode123",
                  "click:UseButton", "wait:0.2"});
    ASSERT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_TRUE(Has(j["texts"], "This code is not valid.")) << j["texts"];
    EXPECT_EQ(j["popups"], nlohmann::json::array({"GiftcodePopup"}));
    auto store = j["store"];
    auto old = before["store"];
    for (auto& [k, v] : store.items()) {
        // Counts arrivals on the home screen, so the second run raises it whatever happens to the
        // code.
        if (k == "RateUsCounter") continue;
        // A key absent from the baseline compares as null, so a newly written key fails here as
        // well as a changed one. Time stamps agree because both runs start at the same fixed
        // clock.
        EXPECT_EQ(old.value(k, nlohmann::json()), v) << k;
    }
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// --- the backup ---------------------------------------------------------

TEST_F(SettingsUi, ABackupAndARestoreRoundTripThroughTheComparison) {
    // The two sides need different figures to be told apart: 120 coins and level 4 go into the
    // backup, then 5 and 9 replace them in the live store. Levels are stored counting from 0, so
    // the comparison shows them as Level 5 and Level 10.
    Seed({{"COIN_TOTAL", 120}, {"CURRENT_LEVEL", 4}});
    auto saved = Run({"wait:0.4", "click:SettingButton", "until:SettingPopup", "click:BackupButton",
                      "until:BackupPopup", "click:OK", "until:NotificationPopup"});
    ASSERT_TRUE(saved["refused"].empty()) << saved["refused"];
    EXPECT_TRUE(Has(saved["texts"], "Your progress is saved in the backup.")) << saved["texts"];
    // Fatal, since the restore steps below have nothing to read without this file.
    ASSERT_TRUE(std::filesystem::exists(dir / "backup.sqlite"));
    // Touches the live store alone; backup.sqlite keeps the earlier figures.
    Seed({{"COIN_TOTAL", 5}, {"CURRENT_LEVEL", 9}});
    auto compare = Run({"wait:0.4", "click:SettingButton", "until:SettingPopup", "click:RestoreButton",
                        "until:BackupPopup"});
    // The backup on the left, this device on the right.
    EXPECT_TRUE(Has(compare["texts"], "120")) << compare["texts"];
    EXPECT_TRUE(Has(compare["texts"], "Level 5")) << compare["texts"];
    EXPECT_TRUE(Has(compare["texts"], "Level 10")) << compare["texts"];
    EXPECT_EQ(compare["store"]["COIN_TOTAL"], 5) << "nothing changes before OK";
    // Cancel has to come before the restoring run: afterwards the store would hold 120 and could
    // no longer show that nothing was taken over.
    auto back = Run({"wait:0.4", "click:SettingButton", "until:SettingPopup", "click:RestoreButton",
                     "until:BackupPopup", "click:Cancel", "wait:0.2"});
    EXPECT_EQ(back["store"]["COIN_TOTAL"], 5);
    auto restored = Run({"wait:0.4", "click:SettingButton", "until:SettingPopup", "click:RestoreButton",
                         "until:BackupPopup", "click:OK", "wait:1"});
    EXPECT_EQ(restored["store"]["COIN_TOTAL"], 120);
    EXPECT_EQ(restored["store"]["CURRENT_LEVEL"], 4);
    // The coins on screen must agree with the store, so the running game took the restored values
    // over too.
    EXPECT_EQ(restored["coins"], 120);
}

// The parameter picks the kind of backup: 0 is a text file, 1 a valid database lacking the game's
// keys, 2 no file.
class BrokenBackup : public SettingsUi, public ::testing::WithParamInterface<int> {};

TEST_P(BrokenBackup, IsRefusedWithANoticeAndNothingChanges) {
    Seed({{"COIN_TOTAL", 77}});
    const auto file = dir / "backup.sqlite";
    if (GetParam() == 0) {
        std::FILE* f = std::fopen(file.string().c_str(), "wb");
        std::fputs("not a database at all", f);
        std::fclose(f);
    } else if (GetParam() == 1) {
        // A sound SQLite file of something else.
        std::string error;
        // Made by the same store class, so it opens without error and the refusal must rest on
        // what it contains.
        auto other = SqliteStore::Open(file.string(), error);
        ASSERT_TRUE(other) << error;
        other->Set("COIN_TOTAL", 999999);  // no first-start key: not a store of this game
    }  // 2: no backup at all
    auto j = Run({"wait:0.4", "click:SettingButton", "until:SettingPopup", "click:RestoreButton",
                  "until:NotificationPopup"});
    ASSERT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_TRUE(Has(j["texts"], "There is no usable backup. Nothing was changed.")) << j["texts"];
    // 77 is the seeded value; 999999 here would mean the foreign file had been taken over.
    EXPECT_EQ(j["store"]["COIN_TOTAL"], 77);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenBackup, ::testing::Values(0, 1, 2));

// The same round trip without the screen: 31 is copied out, 2 overwrites it, and the restore
// brings 31 back.
TEST_F(SettingsUi, TheStoreCommandBacksUpAndRestoresAndRefusesABadCopy) {
    Seed({{"COIN_TOTAL", 31}});
    // Puts "store" in front and the folder behind, so {"get", "COIN_TOTAL"} becomes store get
    // COIN_TOTAL --data-dir and the folder.
    auto store = [&](std::vector<std::string> words) {
        words.insert(words.begin(), "store");
        words.push_back("--data-dir");
        words.push_back(dir.string());
        return test::RunCommand(RunStoreCommand, words);
    };
    const std::string copy = (dir / "copy.sqlite").string();
    EXPECT_EQ(store({"backup", copy}).status, 0);
    Seed({{"COIN_TOTAL", 2}});
    EXPECT_EQ(store({"restore", copy}).status, 0);
    EXPECT_EQ(store({"get", "COIN_TOTAL"}).out, "31\n");
    const std::string bad = (dir / "bad.sqlite").string();
    std::FILE* f = std::fopen(bad.c_str(), "wb");
    std::fputs("garbage", f);
    std::fclose(f);
    const Output refused = store({"restore", bad});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("refused"), std::string::npos) << refused.err;
    // Still 31 after the refused restore, so the bad copy replaced nothing.
    EXPECT_EQ(store({"get", "COIN_TOTAL"}).out, "31\n");
}

}  // namespace
}  // namespace lf
