/*
 * Plays achievement claims, milestone gifts, the combined quest popup and the home badges through
 * the ui command and checks the JSON report. Seed prepares a player by writing through the game's
 * own Data calls into the test's folder, and Ui then starts the home scene on that folder. What a
 * run stores stays there, so a second Ui call acts as a restart of the game, and a further Seed
 * adds to the player instead of starting a new one.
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

// The achievements, their gifts and the badges through the real home screen,
// headless, as a player's clicks reach them, on a store folder of its own.
class UiAchievements : public ::testing::Test {
protected:
    // The folder must be made first, because Seed opens the store inside it.
    void SetUp() override {
        dir = test::FreshTestDir("lf_ui_ach_");
        Seed([] {
            Data::SetString(Constants::LEVELAKVAR, "Abcd");  // past the first start
            Data::SetInt(Constants::RATEUSCOMPLATE, 1);     // no rate panel over the buttons
        });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Data writes to whichever store is installed, so the folder is opened first, the callback
    // runs, and a memory store then takes its place. Data calls made outside a Seed therefore do
    // not land in the folder.
    void Seed(const std::function<void()>& write) {
        ASSERT_TRUE(Store::OpenDataDir(dir.string()));
        write();
        Store::Install(std::make_unique<MemoryStore>());
    }
    // `claimed` achievements of the shipped catalog claimed (catalog order), and
    // the dragon one (the fifth) finished but not claimed.
    void SeedClaims(int claimed, bool firstMilestonePaid) {
        Seed([&] {
            // Four entries, so claimed may be 4 at most; a larger count would read past the array.
            const char* ids[] = {"ACHIEVEMENT_NORMAL_ENEMY", "ACHIEVEMENT_WOLF_ENEMY", "ACHIEVEMENT_DEMON_ENEMY",
                                 "ACHIEVEMENT_GHOST_ENEMY"};
            for (int i = 0; i < claimed; ++i) Data::SetInt(std::string(ids[i]) + Constants::CLAIMED, 1);
            // 15 is enough to finish this achievement, which leaves one claim ready for the test
            // to press.
            Data::SetInt(std::string(Constants::ACHIEVEMENT_NUMBER_CURRENT) + "ACHIEVEMENT_DRAGON_ENEMY", 15);
            // With the milestone at 2 marked as paid, going from 4 claims to 5 has one gift to
            // open; otherwise the one at 2 would be due as well.
            if (firstMilestonePaid) Data::SetInt("ACHIEVEMENT_TARGET_2Claimed", 1);
        });
    }

    nlohmann::json Ui(std::vector<std::string> args) {
        args.insert(args.end(), {"--scene", "HomeScene", "--data-dir", dir.string()});
        return test::UiReport(std::move(args));
    }
    static bool Has(const nlohmann::json& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    // Looks before reading, because operator[] on a const json object must not be given a missing
    // key. An absent key comes back as null, which equals no expected number or text.
    static nlohmann::json Store(const nlohmann::json& j, const std::string& key) {
        return j["store"].contains(key) ? j["store"][key] : nlohmann::json();
    }

    std::filesystem::path dir;
};

TEST_F(UiAchievements, AClaimReachingAMilestoneOpensItsGiftOnceAndTheGiftSurvivesARestart) {
    // Four claims are seeded and the click makes the fifth, which reaches the milestone at 5. Item
    // 4 is the dragon one, counting from 0.
    SeedClaims(4, true);
    auto j = Ui({"wait:0.3", "click:AchievementButton", "until:AchievementPopup", "click:AchievementItem4/Claim/ClaimButton",
                 "wait:2"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(j["popups"], nlohmann::json::array({"AchievementGiftPopup"})) << "the list closes under the gift";
    EXPECT_TRUE(Has(j["texts"], "A milestone gift!")) << j["texts"];
    EXPECT_EQ(j["coins"], 500) << "the dragon achievement's bonus, once";
    EXPECT_EQ(Store(j, "SKIN_HERO_14"), 1) << "owned without pressing the gift's claim";
    EXPECT_EQ(Store(j, "ACHIEVEMENT_TARGET_5Claimed"), 1);

    // A new start of the game: the gift is still owned and not given again.
    j = Ui({"wait:0.3", "click:AchievementButton", "until:AchievementPopup", "wait:1"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(j["popups"], nlohmann::json::array({"AchievementPopup"}));
    // Four seeded claims and the one pressed in the first run.
    EXPECT_TRUE(Has(j["texts"], "Claimed achievements: 5/18")) << j["texts"];
    EXPECT_EQ(Store(j, "SKIN_HERO_14"), 1);
    EXPECT_EQ(j["coins"], 500);
}

// The earlier test shows the skin is owned without pressing the gift's button; this one shows what
// the button adds, which is wearing it.
TEST_F(UiAchievements, TheGiftsClaimPutsTheSkinOn) {
    SeedClaims(4, true);
    // The full path names the button in the list row, while the bare ClaimButton is pressed only
    // once the gift popup is up.
    const auto j = Ui({"wait:0.3", "click:AchievementButton", "until:AchievementPopup",
                       "click:AchievementItem4/Claim/ClaimButton", "until:AchievementGiftPopup", "click:ClaimButton",
                       "wait:0.5"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_TRUE(j["popups"].empty()) << j["popups"];
    EXPECT_EQ(Store(j, Constants::CURRENT_SKIN_HERO), "Hero14");
    EXPECT_EQ(Store(j, Constants::CURRENT_SKIN_HERO_ID), "SKIN_HERO_14");
}

// Who opens the combined popup decides its tab.
struct OpenerCase {
    const char* name;
    std::vector<std::string> steps;
    // True when the achievements tab is expected in front, false for the quests.
    bool achievementsTab;
};

// Lets googletest print a failing case by its name; it is found because it sits in the same
// namespace as the struct.
void PrintTo(const OpenerCase& c, std::ostream* os) { *os << c.name; }

class UiAchievementsOpener : public UiAchievements, public ::testing::WithParamInterface<OpenerCase> {};

// Both texts are tested against the one flag, in opposite senses, so exactly one tab may show its
// content.
TEST_P(UiAchievementsOpener, LandsOnTheTabOfWhoOpenedIt) {
    // A copy, because the parameter is const and the shared closing steps are added to it.
    std::vector<std::string> steps = GetParam().steps;
    steps.insert(steps.end(), {"until:AchievementDailyQuestPopup", "wait:0.3"});
    const auto j = Ui(steps);
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(Has(j["texts"], "Claimed achievements: 0/18"), GetParam().achievementsTab) << j["texts"];
    // The quest tab holds the day's quests (the first of a new install's day is "Play today").
    EXPECT_EQ(Has(j["texts"], "Play today: 1"), !GetParam().achievementsTab) << j["texts"];
}

// The first and third case use the same opener; the third then changes the tab by hand, so the
// choice made on opening does not lock it.
INSTANTIATE_TEST_SUITE_P(
    Openers, UiAchievementsOpener,
    ::testing::Values(OpenerCase{"HomeButton", {"wait:0.3", "click:AchievementDailyQuestButton"}, false},
                      OpenerCase{"SkinsScreen",
                                 {"wait:0.3", "click:SkinButton", "until:SkinPopup",
                                  "scroll:SKIN_HERO_14/buttonAchievement", "click:SKIN_HERO_14/buttonAchievement"},
                                 true},
                      OpenerCase{"HomeButtonThenTheTab",
                                 {"wait:0.3", "click:AchievementDailyQuestButton", "until:AchievementDailyQuestPopup",
                                  "click:AchievementTabButton"},
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiAchievements, TheCastleBadgesGoOffOnceTheLastAffordableStageIsBuilt) {
    Seed([] { Data::SetCoinTotal(300); });  // exactly Earth's cheapest first stage
    // Shows both badges lit while 300 coins are in hand, without which their absence after
    // building would prove nothing.
    auto j = Ui({"wait:0.3", "click:CastleButton", "until:WorldPopup"});
    EXPECT_TRUE(Has(j["badges"], "BuildButton")) << j["badges"];
    EXPECT_TRUE(Has(j["badges"], "CastleButton")) << j["badges"];
    // Builds the stage in a new run: 300 coins go to 0 and both badges must go out while the popup
    // is still open, with no restart.
    j = Ui({"wait:0.3", "click:CastleButton", "until:WorldPopup", "click:BuildButton", "until:CastlePopup",
            "click:Castle0/Right/BuildButton", "wait:2.5"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(j["coins"], 0);
    EXPECT_FALSE(Has(j["badges"], "BuildButton")) << j["badges"];
    EXPECT_FALSE(Has(j["badges"], "CastleButton")) << j["badges"];
}

TEST_F(UiAchievements, HomeBadgesLightOnlyWhereThereIsSomethingToDo) {
    // The whole list is compared, so a badge lit without cause fails the test as well as a missing
    // one.
    auto j = Ui({"wait:0.5"});
    // A new player: the first daily reward, the rescue party he has not opened yet, the first spin
    // and the community group wait.
    EXPECT_EQ(j["badges"], nlohmann::json::array({"DailyButton", "RescuePartyButton", "OpneSpin", "FacebookButton"}))
        << j["badges"];
    // No claims, but the dragon achievement is finished, which gives the two achievement buttons
    // something to announce.
    SeedClaims(0, false);
    Seed([] {
        Data::SetCoinTotal(1000);
        Data::SetJoinFbProgress(2);
    });
    j = Ui({"wait:0.5"});
    // Checked one by one because other badges may be lit at the same time.
    for (const char* lit : {"SkinButton", "CastleButton", "AchievementButton", "AchievementDailyQuestButton"})
        EXPECT_TRUE(Has(j["badges"], lit)) << lit << " in " << j["badges"];
    EXPECT_FALSE(Has(j["badges"], "FacebookButton"));
    // Claiming the only finished achievement leaves nothing to claim.
    j = Ui({"wait:0.3", "click:AchievementButton", "until:AchievementPopup", "click:AchievementItem4/Claim/ClaimButton",
            "wait:2", "click:CloseButton", "wait:0.5"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    // Both buttons lead to achievements, so both must go dark after the one claim.
    EXPECT_FALSE(Has(j["badges"], "AchievementButton")) << j["badges"];
    EXPECT_FALSE(Has(j["badges"], "AchievementDailyQuestButton")) << j["badges"];
}

}  // namespace
}  // namespace lf
