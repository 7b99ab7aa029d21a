/*
 * Drives the achievement list, the combined achievement and quest popup, the milestone gift and
 * the button badges through a running home scene. A test usually seeds stored values, calls
 * StartHome, clicks buttons by name, lets frames run, and then compares the stored data with what
 * the widgets show. The rule table instead asks ButtonNoti::Rule directly, once with a condition
 * met and once without it. The active catalog, the store, the clock and the badge providers are
 * global, so they have to be set in the right order around StartHome and put back afterwards.
 */
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "tests/HomeSceneFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Clock.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/achievements/AchievementDailyQuestPopup.h"
#include "game/achievements/AchievementGiftPopup.h"
#include "game/achievements/AchievementItem.h"
#include "game/achievements/AchievementPopup.h"
#include "game/ads/AdsController.h"
#include "game/core/AchievementResources.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"
#include "game/core/EventController.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/core/SceneNames.h"
#include "game/core/SkinResources.h"
#include "game/core/UniverseResources.h"
#include "game/ui/ButtonNoti.h"
#include "game/ui/PopupController.h"

namespace lf {
namespace {

// The home scene headless at 1/60 s, pressed through the input path, on a
// store in memory seeded before the start.
class AchievementScreens : public test::HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        SeedQuietHome();
    }
    // The providers are static and outlive the engine, so they are emptied here; a lambda left
    // behind would light badges in a later test. The catalog is put back just when UseCatalog
    // replaced it, which a non-null saved pointer tells.
    void TearDown() override {
        HomeSceneFixture::TearDown();
        if (saved) AchievementResources::SetActive(saved);
        ButtonNoti::SetDailyRewardProvider({});
        ButtonNoti::SetDailyQuestProvider({});
        ButtonNoti::SetLeaderboardProvider({});
    }
    // With withSpinScene set, a scene that builds nothing is registered under the spin scene's
    // name and build index. This happens in the MakeEngine callback, so the registration is in
    // place before OpenHome loads the home scene.
    void StartHome(bool withSpinScene = false) {
        MakeEngine([withSpinScene](World& world) {
            RegisterGameScenes(world);
            if (withSpinScene) world.RegisterScene("LuckySpinScene", kLuckySpinBuildIndex, [](Scene&) {});
        });
        OpenHome();
    }
    // A catalog of `total` chest achievements with the first `claimed` claimed,
    // in place of the shipped one (restored after the test).
    void UseCatalog(int total, int claimed) {
        // The current catalog has to be kept before SetActive replaces it, or TearDown would have
        // nothing to restore.
        saved = ResourcesController::Achievement;
        auto c = std::make_shared<AchievementResources>();
        for (int i = 0; i < total; ++i) {
            c->AchievementDatas.push_back(
                {AchievementType::Chest, "T_ACH_" + std::to_string(i), "", "art/achievement/Chest.svg", 1, 10, 0});
            // Claimed entries also get a count of 1, so they look finished as well as paid. With
            // total 20 and claimed 3, entries 0 to 2 are claimed and 3 to 19 stay untouched.
            if (i < claimed) {
                c->AchievementDatas.back().SetNumberCurrent(1);
                c->AchievementDatas.back().SetIsClaimed(true);
            }
        }
        AchievementResources::SetActive(c);
    }
    // Whether the badge of the scene's button of that name is lit.
    bool Lit(const std::string& button) {
        // The first badge whose object has this name decides. It counts as lit when its noti
        // object exists and is itself active.
        for (ButtonNoti* b : engine->world().FindObjectsOfType<ButtonNoti>())
            if (b->gameObject().name == button) return b->noti.Get() && b->noti.Get()->activeSelf();
        // A name that matches nothing is recorded as a failure; otherwise EXPECT_FALSE(Lit(...))
        // would pass on a misspelled button.
        ADD_FAILURE() << "no badge on " << button;
        return false;
    }

    // Null unless UseCatalog ran in this test.
    std::shared_ptr<AchievementResources> saved;
};

// The label is the part after "Claimed achievements: ", and fill is claimed divided by total: 3 of
// 20 gives 0.15. The 0/0 case expects an empty bar, so the division by zero must not reach the
// widget.
struct ProgressCase {
    const char* name;
    int total, claimed;
    const char* label;
    float fill;
};

class AchievementProgress : public AchievementScreens, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(AchievementProgress, TheBarAndItsLabelCountTheClaimedAchievements) {
    StartHome();
    // The catalog is swapped after the home scene is up but before the click, so the popup has to
    // read the active catalog when it opens.
    UseCatalog(GetParam().total, GetParam().claimed);
    ASSERT_TRUE(Click("AchievementButton"));
    auto* list = Get<AchievementPopup>();
    ASSERT_TRUE(list && Top() == list);
    EXPECT_EQ(list->text->gameObject().GetComponent<Text>()->text,
              std::string("Claimed achievements: ") + GetParam().label);
    EXPECT_NEAR(list->progress->fillAmount, GetParam().fill, 1e-5);
    // Active rows alone are counted, since the list may hold row objects that are switched off;
    // with an empty catalog the count must be 0.
    int rows = 0;
    for (auto& r : list->achievementItems) rows += r.Get() && r->gameObject().activeSelf();
    EXPECT_EQ(rows, GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Counts, AchievementProgress,
                         ::testing::Values(ProgressCase{"ThreeOfTwenty", 20, 3, "3/20", 0.15f},
                                           ProgressCase{"NoneAtAll", 0, 0, "0/0", 0.0f},
                                           ProgressCase{"AllClaimed", 4, 4, "4/4", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one claim from press to reward. Four achievements are already claimed, so the dragon one
// is the fifth of 18: the bar goes from 4/18 to 5/18, and the second milestone opens its gift.
TEST_F(AchievementScreens, AClaimPaysAtOnceFillsTheBarOverAThirdOfASecondAndOpensTheMilestoneGift) {
    AchievementData* dragon = nullptr;
    StartHome();
    auto& catalog = *AchievementResources::Active();
    // Setting the flag directly skips the claim button and its payment, so the coin total later
    // equals the dragon bonus alone.
    for (int i = 0; i < 4; ++i) catalog.AchievementDatas[i].SetIsClaimed(true);
    // Left unpaid, this milestone would bring up its own gift when the list opens, ahead of the
    // claim under test.
    catalog.AchievementTargetDatas[0].SetIsClaimed(true);  // the gift at 2, paid long ago
    dragon = catalog.GetDataByType(AchievementType::DragonEnemy);
    dragon->SetNumberCurrent(dragon->NumberTarget);
    ASSERT_TRUE(Click("AchievementDailyQuestButton"));
    ASSERT_TRUE(Click("AchievementTabButton"));
    auto* combined = Get<AchievementDailyQuestPopup>();
    ASSERT_TRUE(combined && combined->AchievementTabShown());
    AchievementPopup* list = combined->achievementPopup.Get();
    const float before = list->progress->fillAmount;
    EXPECT_NEAR(before, 4.0f / 18.0f, 1e-5);

    // The longer path picks the row inside the combined popup's list. Index 4 is the row of the
    // dragon achievement.
    ASSERT_TRUE(Click("AchievementPopup/Scroll/Content/AchievementItem4/Claim/ClaimButton"));
    EXPECT_EQ(Data::CoinTotal(), dragon->Bonus) << "credited at the claim, before the coins land";
    EXPECT_TRUE(dragon->IsClaimed());
    engine->RunFor(0.1);
    EXPECT_EQ(Data::CoinTotal(), dragon->Bonus) << "the landing coins add nothing more";
    // Two seconds leave room for the bar to finish filling and for the gift to open after it.
    engine->RunFor(2.0);
    EXPECT_NEAR(list->progress->fillAmount, 5.0f / 18.0f, 1e-5);
    EXPECT_EQ(list->text->gameObject().GetComponent<Text>()->text, "Claimed achievements: 5/18");
    auto* gift = Get<AchievementGiftPopup>();
    ASSERT_TRUE(gift);
    EXPECT_EQ(Top(), gift);
    EXPECT_EQ(PopupController::Instance()->Stack().size(), 1u) << "the combined popup closed under the gift";
    // Index 1 is the second entry of AchievementTargetDatas, as the first was marked paid above.
    EXPECT_EQ(gift->indexSkin, 1);
    ASSERT_TRUE(gift->skinData);
    EXPECT_EQ(gift->skinData->Id, "SKIN_HERO_14");
    EXPECT_TRUE(gift->skinData->IsUnlocked()) << "owned before any press";
    EXPECT_TRUE(catalog.AchievementTargetDatas[1].IsClaimed());
    // The skin is already unlocked at this point; the button puts it on as the current hero skin
    // and closes the popup.
    ASSERT_TRUE(Click("AchievementGiftPopup/Container/ClaimButton"));
    EXPECT_EQ(Data::CurrentSkinHero(), "Hero14");
    EXPECT_EQ(Top(), nullptr);
}

// Four claims pass the first milestone without its gift having been paid, and the fifth reaches
// the second one. The gifts must come one at a time, the first worth 300 coins and the second a
// skin, and a further opening must show the plain list.
TEST_F(AchievementScreens, AClaimPastTwoUnpaidMilestonesPaysBothInTurnAndNeitherTwice) {
    StartHome();
    auto& catalog = *AchievementResources::Active();
    for (int i = 0; i < 4; ++i) catalog.AchievementDatas[i].SetIsClaimed(true);
    AchievementData* dragon = catalog.GetDataByType(AchievementType::DragonEnemy);
    dragon->SetNumberCurrent(dragon->NumberTarget);
    ASSERT_TRUE(Click("AchievementButton"));
    // Opened with the milestone at 2 reached and unpaid: its gift comes first.
    auto* gift = Get<AchievementGiftPopup>();
    ASSERT_EQ(Top(), gift);
    EXPECT_EQ(gift->indexSkin, 0);
    EXPECT_EQ(Data::CoinTotal(), 300);
    ASSERT_TRUE(Click("AchievementGiftPopup/Container/ClaimButton"));
    ASSERT_TRUE(Click("AchievementButton"));
    EXPECT_EQ(Top(), Get<AchievementPopup>());
    ASSERT_TRUE(Click("AchievementItem4/Claim/ClaimButton"));
    engine->RunFor(2.0);
    ASSERT_EQ(Top(), gift);
    EXPECT_EQ(gift->indexSkin, 1);
    // The total grows by the dragon bonus alone, because the second gift adds no coins.
    EXPECT_EQ(Data::CoinTotal(), 300 + dragon->Bonus);
    ASSERT_TRUE(Click("AchievementGiftPopup/Container/ClaimButton"));
    ASSERT_TRUE(Click("AchievementButton"));
    EXPECT_EQ(Top(), Get<AchievementPopup>()) << "every milestone reached is paid: no gift again";
    EXPECT_EQ(Data::CoinTotal(), 300 + dragon->Bonus);
}

TEST_F(AchievementScreens, AGiftShownWithoutAMilestoneGivesNothing) {
    StartHome();
    auto* popups = PopupController::Instance();
    // The popup reads its milestone index from a std::any, so the cases are no value, an index
    // below the range, one above it, and a text where a number belongs. Each must still open and
    // close normally.
    for (const std::any& data : {std::any(), std::any(-1), std::any(99), std::any(std::string("1"))}) {
        popups->Show<AchievementGiftPopup>(data, ShowAction::DoNothing);
        engine->RunFor(0.5);
        EXPECT_EQ(Top(), Get<AchievementGiftPopup>());
        ASSERT_TRUE(Click("AchievementGiftPopup/Container/ClaimButton"));
        EXPECT_EQ(Top(), nullptr);
    }
    EXPECT_EQ(Data::CoinTotal(), 0);
    for (auto& t : AchievementResources::Active()->AchievementTargetDatas) EXPECT_FALSE(t.IsClaimed()) << t.Id;
    EXPECT_EQ(Data::CurrentSkinHero(), Data::DefaultSkinHero);
}

// Row 0 stops one short of its target, and row 1 has reached its target but is already claimed, so
// each of the two conditions for a payment is missing once.
TEST_F(AchievementScreens, AnUnfinishedOrClaimedRowPaysNothing) {
    StartHome();
    auto& catalog = *AchievementResources::Active();
    catalog.AchievementDatas[0].SetNumberCurrent(catalog.AchievementDatas[0].NumberTarget - 1);
    catalog.AchievementDatas[1].SetNumberCurrent(catalog.AchievementDatas[1].NumberTarget);
    catalog.AchievementDatas[1].SetIsClaimed(true);
    ASSERT_TRUE(Click("AchievementButton"));
    EXPECT_FALSE(Click("AchievementItem0/Claim/ClaimButton")) << "not lit below the target";
    EXPECT_FALSE(Click("AchievementItem1/Claim/ClaimButton")) << "gone once claimed";
    auto* list = Get<AchievementPopup>();
    // Calling the handler skips the button's own state, so the check against paying twice has to
    // sit in the handler too.
    list->achievementItems[1]->OnClickClaimButton();  // even when called directly
    EXPECT_EQ(Data::CoinTotal(), 0);
    EXPECT_TRUE(list->achievementItems[1]->done->activeSelf());
}

TEST_F(AchievementScreens, OpeningTheCombinedPopupBringsOwnedSkinsToTheBuySkinAchievement) {
    Data::SetIsUnlocked(false);
    // SetIsUnlocked takes no id: it works on the skin named in IdCheckUnlocked, so the id has to
    // be assigned before each call.
    Data::IdCheckUnlocked = "SKIN_HERO_2";
    Data::SetIsUnlocked(true);
    Data::IdCheckUnlocked = "SKIN_HERO_3";
    Data::SetIsUnlocked(true);
    StartHome();
    AchievementData* buy = AchievementResources::Active()->GetDataByType(AchievementType::BuySkin);
    // Starting home does not count the two owned skins; the count goes from 0 to 2 when the
    // combined popup opens.
    EXPECT_EQ(buy->NumberCurrent(), 0);
    ASSERT_TRUE(Click("AchievementDailyQuestButton"));
    EXPECT_EQ(buy->NumberCurrent(), 2);
    EXPECT_FALSE(Get<AchievementDailyQuestPopup>()->AchievementTabShown()) << "home opens the quest tab";
}

// Each rule on and off, as the badge reads it now.
struct RuleCase {
    const char* name;
    NotiType type;
    // The test runs off on a fresh store with the providers cleared, so it undoes nothing that on
    // did. An empty off means that this bare state must already leave the badge dark.
    std::function<void()> on, off;
    // True for the spin rules, which are tested with a spin scene registered.
    bool spinScene = false;
};

void Coins(int32_t n) { Data::SetCoinTotal(n); }
// Takes the stored number, which is one less than the level on the label: 19 stands for "Level
// 20".
void Level(int32_t stored) { Data::SetInt(Constants::CURRENT_LEVEL, stored); }

// Where a rule has a threshold, on sits exactly at it and off one step below: 300 and 299 coins,
// 1000 and 999, stored level 19 and 18. Cases that share a NotiType cover different ways for the
// same badge to light or go dark.
const RuleCase kRules[] = {
    {"UniverseAffordableStage", NotiType::Universe, [] { Coins(300); }, [] { Coins(299); }},
    // "Level 20" on the label (stored 19) opens the Desert, as its world card does.
    {"WorldOtherUnlockedWorld", NotiType::World, [] { Coins(500); Level(19); }, [] { Coins(500); Level(18); }},
    {"BuildCurrentWorldOnly", NotiType::Build, [] { Coins(300); Level(19); },
     [] { Coins(300); Level(19); Data::SetWorldCurrent(static_cast<int32_t>(WorldType::Desert)); }},
    {"SkinAffordableCoinSkin", NotiType::Skin, [] { Coins(1000); }, [] { Coins(999); }},
    {"DailyRewardClaimable", NotiType::Daily, [] { ButtonNoti::SetDailyRewardProvider([] { return true; }); },
     [] { ButtonNoti::SetDailyRewardProvider([] { return false; }); }},
    {"DailyRewardWithoutItsScreen", NotiType::Daily, [] { ButtonNoti::SetDailyRewardProvider([] { return true; }); },
     [] { ButtonNoti::SetDailyRewardProvider({}); }},
    {"AchievementClaimable", NotiType::Achievement,
     [] { AchievementResources::Active()->AchievementDatas[2].SetNumberCurrent(9999); },
     [] {
         // The count is past its target here too, so the claimed flag alone has to keep the badge
         // dark.
         AchievementResources::Active()->AchievementDatas[2].SetNumberCurrent(9999);
         AchievementResources::Active()->AchievementDatas[2].SetIsClaimed(true);
     }},
    {"DailyQuestFinished", NotiType::DailyQuest, [] { ButtonNoti::SetDailyQuestProvider([] { return true; }); },
     [] { ButtonNoti::SetDailyQuestProvider([] { return false; }); }},
    {"FacebookNotRewarded", NotiType::Facebook, [] { Data::SetJoinFbProgress(1); }, [] { Data::SetJoinFbProgress(2); }},
    {"LeaderboardLoginDue", NotiType::Leaderboard, [] { ButtonNoti::SetLeaderboardProvider([] { return true; }); },
     [] {}},
    {"AchievementOrQuest", NotiType::AchievementDailyQuest,
     [] { ButtonNoti::SetDailyQuestProvider([] { return true; }); }, [] {}},
    {"AchievementOrQuestByAchievement", NotiType::AchievementDailyQuest,
     [] { AchievementResources::Active()->AchievementDatas[0].SetNumberCurrent(9999); }, [] {}},
    {"SpinCredits", NotiType::LuckySpin, [] {
         // One spin credit with the start time set to now: the ten-minute wait has only begun, so
         // the credit must light the badge. The off case keeps that start time and drops the
         // credit.
         Data::SetInt(Constants::SPINTIME, 1);
         Data::SetString(Constants::LUCKY_SPIN_TIME_START, DateTimeText::Format(Clock::Now()));
     },
     [] { Data::SetString(Constants::LUCKY_SPIN_TIME_START, DateTimeText::Format(Clock::Now())); }, true},
    {"SpinNeverTaken", NotiType::LuckySpin, [] {},
     [] { Data::SetString(Constants::LUCKY_SPIN_TIME_START, DateTimeText::Format(Clock::Now() - std::chrono::seconds(599))); },
     true},
    {"ThanksGivingNever", NotiType::ThanksGiving, [] { Coins(1 << 30); }, [] {}},
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class NotiRule : public AchievementScreens, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(NotiRule, HoldsExactlyWhenThereIsSomethingToDo) {
    const RuleCase& c = GetParam();
    // The clock is fixed before the cases run, because the spin lambdas work out their start times
    // from Clock::Now.
    Clock::SetNow(*Clock::Make(2026, 12, 25, 9, 30, 0));
    StartHome(c.spinScene);
    // ThanksGiving is the one rule that must stay off even in its on case, whatever the coins.
    const bool expectOn = c.type != NotiType::ThanksGiving;
    c.on();
    EXPECT_EQ(ButtonNoti::Rule(c.type), expectOn) << "on";
    // A new store drops the values that on wrote. The providers live outside the store, so they
    // are cleared separately below.
    Store::Install(std::make_unique<MemoryStore>());
    ButtonNoti::SetDailyRewardProvider({});
    ButtonNoti::SetDailyQuestProvider({});
    ButtonNoti::SetLeaderboardProvider({});
    ResourcesController::Hero->Reset();  // the new store owns the default skin, as every start does
    c.off();
    EXPECT_FALSE(ButtonNoti::Rule(c.type)) << "off";
}

INSTANTIATE_TEST_SUITE_P(Rules, NotiRule, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievementScreens, TheSpinBadgeLightsExactlyTenMinutesAfterAPopupSpin) {
    Clock::SetNow(*Clock::Make(2026, 12, 25, 9, 30, 0));
    // The same moment as the clock above, so the full ten minutes are still to run when home
    // opens.
    Data::SetString(Constants::LUCKY_SPIN_TIME_START, "2026-12-25T09:30:00");
    StartHome(true);
    EXPECT_FALSE(Lit("OpneSpin"));
    // 599 of the 600 seconds have passed. Advance moves the clock, while RunFor(1.1) runs enough
    // frames for the badge's once-a-second look to come round.
    Clock::Advance(std::chrono::seconds(599));
    engine->RunFor(1.1);
    EXPECT_FALSE(Lit("OpneSpin"));
    Clock::Advance(std::chrono::seconds(1));
    engine->RunFor(1.1);
    EXPECT_TRUE(Lit("OpneSpin")) << "no event comes: the badge looks again each second";
}

TEST_F(AchievementScreens, ANewInstallIsOfferedItsFirstSpin) {
    // The game registers the spin scene, so its badge has something behind it.
    StartHome();
    // This test sets no spin start time, and a spin that was never taken counts as ready.
    EXPECT_TRUE(Lit("OpneSpin"));
}

TEST_F(AchievementScreens, SpendingTheCoinsTurnsEveryCastleBadgeOffAtOnce) {
    // 900 coins and stored level 19 cover both the 300-coin stage and the 500-coin world of the
    // rule table, so all three badges start lit.
    Coins(900);
    Level(19);
    StartHome();
    ASSERT_TRUE(Click("CastleButton"));
    EXPECT_TRUE(Lit("CastleButton"));
    EXPECT_TRUE(Lit("BuildButton"));
    EXPECT_TRUE(Lit("WorldButton"));
    // 299 is one coin under the lower price. No frame runs before the checks, so the badges must
    // change within the SetCoinTotal call itself.
    Coins(299);
    EXPECT_FALSE(Lit("CastleButton"));
    EXPECT_FALSE(Lit("BuildButton"));
    EXPECT_FALSE(Lit("WorldButton"));
}

TEST_F(AchievementScreens, ABadgeFollowsItsRuleWhenItsButtonComesBack) {
    StartHome();
    EXPECT_FALSE(Lit("AchievementButton"));
    GameObject* button = engine->world().activeScene().Find("HomeController/Safearea/AchievementButton");
    ASSERT_TRUE(button);
    button->SetActive(false);
    // The achievement becomes claimable while the button is inactive, and no frame runs
    // afterwards, so the lit badge can come just from the rule being read again in
    // SetActive(true).
    AchievementResources::Active()->AchievementDatas[0].SetNumberCurrent(9999);  // no event is raised
    button->SetActive(true);
    EXPECT_TRUE(Lit("AchievementButton"));
}

}  // namespace
}  // namespace lf
