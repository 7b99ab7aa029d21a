/*
 * Presses through the kingdom view, its build list and the bestiary on the home scene, and
 * compares what they show with stored progress and coins. Tests seed the store first and start the
 * home scene after that, because the screens take their state from it. Stage flags, coins and the
 * current level live in the store, while castles and creatures come from catalogs shared by the
 * whole process. A test that edits a catalog entry therefore puts it back at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "tests/HomeSceneFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdsController.h"
#include "game/core/AchievementResources.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/LibraryResources.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundResources.h"
#include "game/core/UniverseResources.h"
#include "game/home/CastlePopup.h"
#include "game/home/LibraryPopup.h"
#include "game/home/WorldPopup.h"
#include "game/ui/PopupController.h"

namespace lf {
namespace {

// The home scene headless at 1/60 s, pressed through the input path, on a
// store in memory seeded before the start.
class KingdomScreens : public test::HomeSceneFixture {
protected:
    // The engine is not made yet, which leaves each test room to store its own coins and stages
    // before StartHome.
    void SetUp() override {
        HomeSceneFixture::SetUp();
        SeedQuietHome();
    }
    void StartHome() {
        MakeEngine(RegisterGameScenes);
        OpenHome();
    }
    // The clip of the music started last.
    std::string Music() {
        auto* audio = AudioSystem::Current();
        if (!audio || !audio->nullBackend()) return "?";
        // The log is in the order of playing, and looping clips count as music, so the last loop
        // is the current music. The "?" for a missing backend matches no real clip.
        std::string last;
        for (auto& p : audio->nullBackend()->played())
            if (p.loop) last = p.clip;
        return last;
    }
    std::string Clip(SoundType t) { return ResourcesController::Sound->ClipOf(t); }
    // Counts from the start of the log, so tests note the number beforehand and look for the
    // difference.
    int Cues(SoundType t) { return AudioSystem::Current()->nullBackend()->CountPlayed(Clip(t)); }
    // Looks at the object's own switch, not its parents', and takes a missing object as off.
    static bool On(const GameObject* o) { return o && o->activeSelf(); }
    static void Built(const std::string& world, int castle, int stages) {
        // One flag per finished stage, numbered from 0: Built("EARTH", 3, 3) sets CASTLE_EARTH_3_0
        // to CASTLE_EARTH_3_2 and leaves the fourth stage open.
        for (int s = 0; s < stages; ++s)
            Data::SetInt("CASTLE_" + world + "_" + std::to_string(castle) + "_" + std::to_string(s), 1);
    }
};

// Three rows in three states from one purse of 900 coins: partly built and affordable, untouched,
// and one stage short but too dear.
TEST_F(KingdomScreens, TheBuildListShowsEachCastleAsFarAsItIsBuiltAndWhatTheCoinsAllow) {
    Data::SetCoinTotal(900);
    Built("EARTH", 0, 2);  // 2 of 4: upgrade to stage 3 for 750
    Built("EARTH", 3, 3);  // the last stage costs 2150: out of reach
    StartHome();
    ASSERT_TRUE(Click("CastleButton"));
    ASSERT_TRUE(Click("BuildButton"));
    auto* list = Get<CastlePopup>();
    ASSERT_TRUE(list && Top() == list);
    ASSERT_EQ(list->castles.size(), 4u);

    Castle& two = *list->castles[0].Get();
    // Two stages of four fill the bar to 2/3, not 1/2, while the stars count the stages
    // themselves.
    EXPECT_NEAR(two.progress->fillAmount, 2.0f / 3.0f, 1e-5);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(On(two.starActives[s].Get()), s < 2) << "star " << s;
    EXPECT_TRUE(On(&two.from->gameObject()));
    // Stages count from 0 in picture names, so the row leads from the second stage, s1, to the
    // third, s2.
    EXPECT_EQ(two.from->sprite, "art/castle/Earth/c0_s1.svg");
    EXPECT_EQ(two.to->sprite, "art/castle/Earth/c0_s2.svg");
    EXPECT_TRUE(On(two.arrow.Get()));
    EXPECT_TRUE(On(&two.upgradeButton->gameObject()));
    EXPECT_FALSE(On(&two.buildButton->gameObject()));
    EXPECT_EQ(two.cost->text, "750");

    // With nothing built there is no stage to come from: one picture stands alone without an
    // arrow, and the button says build rather than upgrade.
    Castle& none = *list->castles[1].Get();
    EXPECT_EQ(none.progress->fillAmount, 0.0f);
    EXPECT_FALSE(On(&none.from->gameObject()));
    EXPECT_FALSE(On(none.arrow.Get()));
    EXPECT_TRUE(On(&none.to->gameObject()));
    EXPECT_EQ(none.to->sprite, "art/castle/Earth/c1_s0.svg");
    EXPECT_TRUE(On(&none.buildButton->gameObject()));

    // Three stages are built here, yet the row hides the old stage and the arrow, because 900
    // coins do not cover 2150.
    Castle& poor = *list->castles[3].Get();
    EXPECT_TRUE(On(&poor.disableButton->gameObject()));
    EXPECT_FALSE(poor.disableButton->IsInteractable());
    EXPECT_FALSE(On(&poor.upgradeButton->gameObject()));
    EXPECT_FALSE(On(&poor.from->gameObject()));
    EXPECT_FALSE(On(poor.arrow.Get()));
    // The click helper must report failure on a button that cannot be pressed.
    EXPECT_FALSE(Click("Castle3/Right/DisableButton"));
    // Earth's fourth row is drawn tighter.
    EXPECT_FLOAT_EQ(poor.to->transform().localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(poor.pictures->spacing, -15.0f);
    EXPECT_FLOAT_EQ(two.to->transform().localScale().x, 1.0f);
}

TEST_F(KingdomScreens, APurchasePaysBuildsAndTheKingdomViewRaisesTheNewStageWithHammerAndSound) {
    Data::SetCoinTotal(900);
    StartHome();
    ASSERT_TRUE(Click("CastleButton"));
    auto* view = Get<WorldPopup>();
    ASSERT_TRUE(view && view->worldCurrent.Get());
    kingdom::World& earth = *view->worldCurrent.Get();
    EXPECT_EQ(earth.worldType, WorldType::Earth);
    EXPECT_FALSE(On(&earth.castles[1]->gameObject())) << "nothing built yet";
    // Noted before the purchase, so sounds played earlier do not count.
    const int builds = Cues(SoundType::BuildItem), dones = Cues(SoundType::BuildItemDone);
    ASSERT_TRUE(Click("BuildButton"));
    ASSERT_TRUE(Click("Castle1/Right/BuildButton"));
    // The first stage costs 400, and one press buys one stage: flag 0 is set and flag 1 is not.
    EXPECT_EQ(Data::CoinTotal(), 500);
    EXPECT_EQ(Data::GetInt("CASTLE_EARTH_1_0", 0), 1);
    EXPECT_EQ(Data::GetInt("CASTLE_EARTH_1_1", 0), 0);
    EXPECT_EQ(Top(), view) << "the build list closes";
    EXPECT_TRUE(On(earth.hammer.Get())) << "the hammer swings while it goes up";
    EXPECT_EQ(Cues(SoundType::BuildItem), builds + 1);
    // The new stage appears when the hammer is done, so the picture and the closing sound are
    // checked after the wait.
    engine->RunFor(2.0);
    EXPECT_FALSE(On(earth.hammer.Get()));
    EXPECT_TRUE(On(&earth.castles[1]->gameObject()));
    EXPECT_EQ(earth.castles[1]->sprite, "art/castle/Earth/c1_s0.svg");
    EXPECT_EQ(Cues(SoundType::BuildItemDone), dones + 1);
}

TEST_F(KingdomScreens, ThePressChecksTheCoinsAgain) {
    Data::SetCoinTotal(900);
    StartHome();
    ASSERT_TRUE(Click("CastleButton"));
    ASSERT_TRUE(Click("BuildButton"));
    Castle& row = *Get<CastlePopup>()->castles[1].Get();
    ASSERT_TRUE(On(&row.buildButton->gameObject()));
    Data::SetCoinTotal(100);  // spent elsewhere while the list was up
    // Called directly, as the open row still shows the button it drew for 900 coins. The handler
    // has to read the purse again, refuse, and redraw the row as too dear.
    row.OnClickBuildOrUpgrade();
    EXPECT_EQ(Data::CoinTotal(), 100);
    EXPECT_EQ(Data::GetInt("CASTLE_EARTH_1_0", 0), 0);
    EXPECT_TRUE(On(&row.disableButton->gameObject()));
    EXPECT_FALSE(On(&row.buildButton->gameObject()));
}

TEST_F(KingdomScreens, TheLastStageCompletesTheWorldAndItsAchievementAdvancesOnce) {
    Data::SetCoinTotal(3000);
    // Three castles are complete and the fourth lacks one stage, so a single purchase of 2150
    // finishes the world and leaves 850 of 3000.
    for (int c = 0; c < 3; ++c) Built("EARTH", c, 4);
    Built("EARTH", 3, 3);
    StartHome();
    auto* earthDone = ResourcesController::Achievement->GetDataByType(AchievementType::CompleteEarth);
    ASSERT_TRUE(earthDone);
    EXPECT_EQ(earthDone->NumberCurrent(), 0);
    ASSERT_TRUE(Click("CastleButton"));
    ASSERT_TRUE(Click("BuildButton"));
    ASSERT_TRUE(Click("Castle3/Right/UpgradeButton"));
    EXPECT_EQ(Data::CoinTotal(), 850);
    EXPECT_TRUE(ResourcesController::Universe->GetWorld(WorldType::Earth)->IsComplete());
    EXPECT_EQ(earthDone->NumberCurrent(), 1);
    // The purchase closed the list. Opening it again draws the finished row, and the achievement
    // must not advance a second time.
    ASSERT_TRUE(Click("BuildButton"));
    Castle& row = *Get<CastlePopup>()->castles[3].Get();
    EXPECT_TRUE(On(row.doneIcon.Get()));
    EXPECT_FALSE(On(row.right.Get()));
    EXPECT_EQ(row.progress->fillAmount, 1.0f);
    EXPECT_EQ(earthDone->NumberCurrent(), 1) << "opening the list again counts nothing";
}

TEST_F(KingdomScreens, ACastleOfOneStageShowsAFullBarAndAReusedRowDropsEarthsLayout) {
    Data::SetCoinTotal(900);
    Data::SetInt(Constants::CURRENT_LEVEL, 30);
    StartHome();
    // A reference into the shared catalog, so the resize changes what the popup will read. The
    // copy beside it is what restores the castle.
    auto& earth0 = ResourcesController::Universe->GetWorld(WorldType::Earth)->Castles[0].Castles;
    const auto saved = earth0;
    earth0.resize(1);
    ASSERT_TRUE(Click("CastleButton"));
    ASSERT_TRUE(Click("BuildButton"));
    Castle& one = *Get<CastlePopup>()->castles[0].Get();
    EXPECT_EQ(one.progress->fillAmount, 1.0f);
    // A bar that divides by the number of stages less one would divide by zero here.
    EXPECT_TRUE(std::isfinite(one.progress->fillAmount));
    EXPECT_FLOAT_EQ(Get<CastlePopup>()->castles[3]->pictures->spacing, -15.0f);
    ASSERT_TRUE(Click("CloseButton"));
    // Restored before the next screens open, so that they see the full catalog.
    earth0 = saved;
    ASSERT_TRUE(Click("WorldButton"));
    ASSERT_TRUE(Click("VisitButtonDesert"));
    EXPECT_EQ(Data::WorldCurrent(), static_cast<int32_t>(WorldType::Desert));
    EXPECT_EQ(Get<WorldPopup>()->worldCurrent->worldType, WorldType::Desert);
    ASSERT_TRUE(Click("BuildButton"));
    // The same row wore Earth's tighter spacing a moment ago. For Desert it must be back at 10 and
    // full size, so the layout has to be set for every world and not just for Earth.
    Castle& row3 = *Get<CastlePopup>()->castles[3].Get();
    EXPECT_EQ(row3.to->sprite, "art/castle/Desert/c3_s0.svg");
    EXPECT_FLOAT_EQ(row3.to->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(row3.pictures->spacing, 10.0f);
}

TEST_F(KingdomScreens, AStoredWorldTheCatalogLacksReadsAsTheFirst) {
    // No world has this number; the view must fall back to Earth rather than hold no world at all.
    Data::SetWorldCurrent(99);
    StartHome();
    ASSERT_TRUE(Click("CastleButton"));
    ASSERT_TRUE(Get<WorldPopup>()->worldCurrent.Get());
    EXPECT_EQ(Get<WorldPopup>()->worldCurrent->worldType, WorldType::Earth);
    ASSERT_TRUE(Click("BuildButton"));
    EXPECT_EQ(Get<CastlePopup>()->castles[0]->to->sprite, "art/castle/Earth/c0_s0.svg");
}

// However the kingdom view goes, the home music comes back; castle music plays while it is up.
class KingdomMusic : public KingdomScreens, public ::testing::WithParamInterface<const char*> {};

TEST_P(KingdomMusic, TheHomeMusicIsBackAfterTheKingdomView) {
    StartHome();
    ASSERT_EQ(Music(), Clip(SoundType::BackgroundHome));
    ASSERT_TRUE(Click("CastleButton"));
    EXPECT_EQ(Music(), Clip(SoundType::BackgroundCastle));
    const std::string how = GetParam();
    if (how == "close") {
        ASSERT_TRUE(Click("WorldPopup/Container/CloseButton"));
    } else if (how == "escape") {
        ASSERT_TRUE(InputSystem::Current()->PressKey("Escape"));
        engine->RunFor(0.3);
    } else {
        // Another popup pushes the kingdom view away without its close button or the Escape key,
        // so the music cannot depend on either.
        PopupController::Instance()->ShowNamed("LibraryPopup", {}, ShowAction::DismissCurrent);
        engine->RunFor(0.3);
    }
    EXPECT_FALSE(Get<WorldPopup>()->gameObject().activeSelf());
    EXPECT_EQ(Music(), Clip(SoundType::BackgroundHome));
}

INSTANTIATE_TEST_SUITE_P(Ways, KingdomMusic, ::testing::Values("close", "escape", "another"));

TEST_F(KingdomScreens, CreaturesOpenAtTheLevelTheLabelShows) {
    // The stored level counts from 0 and the label from 1, so 13 stands for level 14, exactly
    // where the goblin opens.
    Data::SetInt(Constants::CURRENT_LEVEL, 13);  // the label reads Level 14
    StartHome();
    ASSERT_TRUE(Click("LibraryButton"));
    auto* lib = Get<LibraryPopup>();
    ASSERT_TRUE(lib && Top() == lib);
    ASSERT_EQ(lib->libraryItems.size(), 31u);
    LibraryItem& goblin = *lib->libraryItems[7].Get();
    // Pins the catalog value that the rest of the test rests on.
    ASSERT_EQ(goblin.libraryData->LevelUnlock, 14);
    EXPECT_EQ(goblin.text->text, "Lv:14");
    EXPECT_FALSE(On(goblin.locked.Get())) << "open at exactly its level";
    EXPECT_TRUE(On(lib->libraryItems[8]->locked.Get())) << "Lv:16 still closed";
    EXPECT_TRUE(On(lib->libraryItems[0]->active.Get())) << "the first cell is selected";
    // Cells must be in order of unlock level; equal levels may stand side by side.
    for (size_t i = 1; i < lib->libraryItems.size(); ++i)
        EXPECT_LE(lib->libraryItems[i - 1]->libraryData->LevelUnlock, lib->libraryItems[i]->libraryData->LevelUnlock);
    EXPECT_TRUE(On(lib->comingSoon.Get()));
    EXPECT_EQ(lib->comingSoon->GetSiblingIndex(), lib->libraryItems.back()->gameObject().GetSiblingIndex() + 1);
    ASSERT_TRUE(Click("CloseButton"));

    Data::SetInt(Constants::CURRENT_LEVEL, 12);  // Level 13: one short
    ASSERT_TRUE(Click("LibraryButton"));
    // The same cell object is looked at again, so a second opening has to refresh it: level 13 is
    // one short of 14.
    EXPECT_TRUE(On(goblin.locked.Get()));
}

TEST_F(KingdomScreens, TheInfoViewOfALockedCreatureTellsItsLevel) {
    StartHome();
    auto& dragon = ResourcesController::Library->LibraryDatas[8];
    const int saved = dragon.LevelUnlock;
    // Set to a known level for the message, and put back at the end because the catalog is shared.
    dragon.LevelUnlock = 15;
    ASSERT_TRUE(Click("LibraryButton"));
    ASSERT_TRUE(Click("LibraryItem8/Locked"));
    auto* info = Get<LibraryItemInfoPopup>();
    ASSERT_TRUE(info && Top() == info);
    // Compares addresses: the info view is handed the catalog's own entry, not a copy.
    EXPECT_EQ(Data::LibraryItemInfo, &dragon);
    EXPECT_EQ(info->levelUnlock->GetComponent<Text>()->text, "Unlocks at LV 15");
    EXPECT_EQ(info->name->text, dragon.Name);
    EXPECT_TRUE(On(&info->skeletonGraphic->gameObject()));
    dragon.LevelUnlock = saved;
}

TEST_F(KingdomScreens, APictureEntryShowsThePictureAndTheOthersIdleInTheirSkeleton) {
    Data::SetInt(Constants::CURRENT_LEVEL, 5);
    StartHome();
    auto& first = ResourcesController::Library->LibraryDatas[0];
    // Given before the bestiary opens, as the first entry is the one shown on opening.
    first.Image = "art/library/EnemyMelee.svg";
    ASSERT_TRUE(Click("LibraryButton"));
    auto* lib = Get<LibraryPopup>();
    EXPECT_TRUE(On(&lib->image->gameObject()));
    EXPECT_EQ(lib->image->sprite, first.Image);
    EXPECT_FALSE(On(&lib->skeletonGraphic->gameObject()));
    first.Image.clear();
    ASSERT_TRUE(Click("LibraryItem1"));
    const LibraryData& wolf = ResourcesController::Library->LibraryDatas[1];
    EXPECT_EQ(lib->libraryDataCurrent, &wolf);
    EXPECT_TRUE(On(lib->libraryItems[1]->active.Get()));
    EXPECT_FALSE(On(lib->libraryItems[0]->active.Get()));
    EXPECT_FALSE(On(&lib->image->gameObject()));
    SkeletonGraphic* skel = lib->skeletonGraphic.Get();
    // The skeleton must be loaded as well as switched on before its animation state can be read.
    ASSERT_TRUE(On(&skel->gameObject()) && skel->valid());
    auto track = skel->animationState()->GetCurrent(0);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->name(), wolf.LibraryAnimation.Idle);
    EXPECT_TRUE(track->loop);
    EXPECT_EQ(lib->name->text, "Wolf");
    // The name is compared as shown text, the description by its translation key.
    EXPECT_EQ(lib->description->Term, "LibraryPopup_txtWolfDescription");
}

TEST_F(KingdomScreens, AnEmptyBestiaryShowsOnlyTheComingSoonCell) {
    StartHome();
    auto& entries = ResourcesController::Library->LibraryDatas;
    const auto saved = entries;
    // Emptied while the catalog is in use, so the popup meets a list with no first entry to
    // select.
    entries.clear();
    ASSERT_TRUE(Click("LibraryButton"));
    auto* lib = Get<LibraryPopup>();
    ASSERT_TRUE(lib && Top() == lib);
    // Cells may still exist from the layout; they must be hidden rather than gone.
    for (auto& c : lib->libraryItems) EXPECT_FALSE(On(&c->gameObject()));
    EXPECT_TRUE(On(lib->comingSoon.Get()));
    EXPECT_EQ(lib->libraryDataCurrent, nullptr);
    EXPECT_FALSE(On(&lib->skeletonGraphic->gameObject()));
    ASSERT_TRUE(Click("CloseButton"));
    entries = saved;
}

}  // namespace
}  // namespace lf
