/*
 * Drives the real game scene through wins, losses, pauses, skips and replays, and checks what the
 * player would see and what the store keeps. A test usually stores the level to play, opens the
 * scene, calls an entry point of the controller and lets game time run with Seconds before it
 * reads the controller, the camera, the popup stack or the stored keys. The level goes into the
 * store before the scene opens, because the scene picks its board from there. Many waits are
 * chosen to fall just before and just after a delay, so changing a delay in the game means
 * changing them too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "RescuePartyWindow.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/MoveOutAnimation.h"
#include "game/units/Player.h"
#include "game/core/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ConfigResources.h"
#include "game/core/ResourcesController.h"
#include "game/rewards/WinPopup.h"
#include "game/board/DataBridge.h"
#include "game/levelflow/BoardFit.h"
#include "game/levelflow/FighterOverlay.h"
#include "game/units/HomeTower.h"
#include "game/levelflow/LevelText.h"
#include "game/units/VisitTower.h"
#include "tests/LevelFixture.h"
#include "tests/game/levelflow/flow_fixture.h"

namespace lf::test {
namespace {

// Output size in pixels, height first, while Screen::SetOutputSize takes the width first.
struct AspectCase {
    int height, width;
};
class AspectFitTest : public FlowTest, public ::testing::WithParamInterface<AspectCase> {};

// The board in view (home and first visit tower) stands on the floor of the
// safe area, inside it, centred across it, whatever the portrait screen.
TEST_P(AspectFitTest, TheCameraFramesTheBoardOnTheFloorOfTheSafeArea) {
    Screen::SetOutputSize(GetParam().width, GetParam().height);
    SetLevel(5, 4);
    OpenAndSettle();
    const int w = Screen::width(), h = Screen::height();
    // The expectations below are in pixels of this size, so a screen that did not take it would
    // make them meaningless.
    ASSERT_EQ(w, GetParam().width);
    ASSERT_EQ(h, GetParam().height);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(gc()->positionCameraOrigin, cam->transform().position());
    const Rect bounds = BoardFit::BoardBounds(map()->homeTower.Get(), map()->visitTower());
    ASSERT_GT(bounds.width, 0);
    const Vec3 at = cam->transform().position();
    EXPECT_TRUE(BoardFit::Shows({at.x, at.y}, cam->orthographicSize, bounds, w, h));
    const Rect area = BoardFit::FitArea(w, h);
    // Two opposite corners of the board in screen pixels. The lower one gives the floor check, and
    // the midpoint of both gives the centring check, each with one pixel of tolerance.
    const Vec2 low = cam->WorldToScreenPoint({bounds.x, bounds.y, 0});
    const Vec2 high = cam->WorldToScreenPoint({bounds.x + bounds.width, bounds.y + bounds.height, 0});
    EXPECT_NEAR(low.y, area.y, 1.0f) << "standing on the floor of the safe area";
    EXPECT_NEAR((low.x + high.x) * 0.5f, area.x + area.width * 0.5f, 1.0f) << "centred across it";
    // Either the width or the height of the area is used up, or the view is at its narrowest.
    const bool filled = std::abs(high.x - low.x - area.width) < 1.5f || std::abs(high.y - low.y - area.height) < 1.5f ||
                        std::abs(cam->ViewRect().width - BoardFit::MinViewWidth) < 1e-3f;
    EXPECT_TRUE(filled) << "board " << high.x - low.x << " x " << high.y - low.y << " in " << area.width << " x "
                        << area.height;
}
INSTANTIATE_TEST_SUITE_P(Screens, AspectFitTest,
                         ::testing::Values(AspectCase{2400, 1080}, AspectCase{1920, 1080}, AspectCase{960, 540},
                                           AspectCase{1260, 540}));

struct FlagCase {
    // The stored CURRENT_LEVEL before the win, which counts passed levels from zero: 0 means level
    // 1 is being won, 9 means level 10.
    int32_t levelWon;
    const char* key;  // null: no flag
};
class FirstClearTest : public FlowTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FirstClearTest, WinningSetsOnlyTheFlagOfThatLevelNumber) {
    OpenAndSettle();
    // Stored after the scene has opened, so the win is credited to this number whichever board is
    // on screen.
    Data::SetInt(Constants::CURRENT_LEVEL, GetParam().levelWon);
    const char* all[] = {Constants::PLAY_LEVEL_1, Constants::PLAY_LEVEL_2, Constants::PLAY_LEVEL_3,
                         Constants::PLAY_LEVEL_4, Constants::PLAY_LEVEL_5, Constants::PLAY_LEVEL_6,
                         Constants::PLAY_LEVEL_7, Constants::PLAY_LEVEL_8, Constants::PLAY_LEVEL_9,
                         Constants::PLAY_LEVEL_10, Constants::PLAY_LEVEL_15, Constants::PLAY_LEVEL_20};
    gc()->OnWinLevel();
    for (const char* k : all) {
        // A null key ends the test before std::string is built from it. The strings are compared
        // by content, not by pointer.
        bool expected = GetParam().key && std::string(k) == GetParam().key;
        EXPECT_EQ(Data::GetBool(k, false), expected) << k;
    }
    // Both counters move one on from the stored value: with 9 stored, they read 10 after the win.
    EXPECT_EQ(Data::CurrentLevel(), GetParam().levelWon + 1);
    EXPECT_EQ(Data::MaxLevel(), GetParam().levelWon + 1);
    EXPECT_EQ(Data::CountPlayLevel(), 1);
    EXPECT_EQ(gc()->GameState, EGameState::Win);
}
// Levels 1, 10, 15 and 20 have a flag. The stored values 10, 15 and 20 stand for levels 11, 16 and
// 21, which have none, so no flag at all may be set.
INSTANTIATE_TEST_SUITE_P(Levels, FirstClearTest,
                         ::testing::Values(FlagCase{0, Constants::PLAY_LEVEL_1}, FlagCase{9, Constants::PLAY_LEVEL_10},
                                           FlagCase{14, Constants::PLAY_LEVEL_15},
                                           FlagCase{19, Constants::PLAY_LEVEL_20}, FlagCase{10, nullptr},
                                           FlagCase{15, nullptr}, FlagCase{20, nullptr}));

TEST_F(FlowTest, TheWinPopupOpensAfterTheDelayAndPaysTheLevel) {
    OpenAndSettle();
    Data::SetCoinTotal(100);
    gc()->OnWinLevel();
    // The popup is due about two seconds after the win: nothing is open at 1.9 s, and it is there
    // at 2.1 s.
    Seconds(1.9);
    EXPECT_TRUE(StackNames().empty());
    Seconds(0.2);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"WinPopup"}));
    EXPECT_TRUE(gc()->isZoomIn);
    // The coins are read a little after the popup has opened, at 2.4 s. The total was set to 100
    // beforehand so that the bonus shows as an exact difference.
    Seconds(0.3);
    EXPECT_EQ(Data::CoinTotal(), 100 + DataBridge::Config().CoinBonusPerLevel);
    EXPECT_TRUE(gc()->firePaper->gameObject().activeSelf());
}

TEST_F(FlowTest, ReachingTheRatingLevelOpensTheRatingPopupOverTheWinPopup) {
    OpenAndSettle();
    const int32_t rate = DataBridge::Config().LevelShowRate;
    // One below the rating level, so that this win brings the counter exactly to it.
    Data::SetInt(Constants::CURRENT_LEVEL, rate - 1);
    gc()->OnWinLevel();
    Seconds(2.1);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"WinPopup", "RatingPopup"}));
    Popup* win = popups()->Get<WinPopup>();
    EXPECT_EQ(win->canvasGroup()->alpha > 0, true);  // still showing under it
}

TEST_F(FlowTest, WinningAnotherLevelOpensNoRatingPopup) {
    OpenAndSettle();
    // The counter already stands at the rating level, and the win takes it one past. The rating
    // popup therefore depends on reaching the number, not on being at or above it.
    Data::SetInt(Constants::CURRENT_LEVEL, DataBridge::Config().LevelShowRate);
    gc()->OnWinLevel();
    Seconds(2.1);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"WinPopup"}));
}

TEST_F(FlowTest, PauseStopsTheGameHalfASecondLaterAndAReplayRestoresTheTimeScaleFirst) {
    OpenAndSettle();
    gc()->OpenPausePenal();
    EXPECT_EQ(gc()->GameState, EGameState::None);
    EXPECT_TRUE(gc()->IsPausePanelShown());
    // The checks at 0.4 s and 0.6 s lie on either side of the half second, which leaves the panel
    // time to appear before the game stops.
    Seconds(0.4);
    EXPECT_EQ(Time::timeScale(), 1);
    Seconds(0.2);
    EXPECT_EQ(Time::timeScale(), 0);
    Seconds(1);  // the game stays stopped; the panel's unscaled animation still ran
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(gc()->PausePenal->GetComponentInChildren<Image>()->gameObject().transform.localScale().x, 1);
    gc()->OnReplayLevel();
    // Read before another frame runs, so the replay call itself has to restore the scale and close
    // the panel.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(gc()->IsPausePanelShown());
    EXPECT_FALSE(gc()->IsTouchEnabled());
    const int32_t asset = gc()->LoadedAssetNumber();
    Seconds(0.4);  // the fade-in, then the same level again
    EXPECT_EQ(gc()->LoadedAssetNumber(), asset);
    EXPECT_EQ(gc()->GameState, EGameState::Playing);
}

TEST_F(FlowTest, ResumingWithinHalfASecondLeavesTheGameRunning) {
    OpenAndSettle();
    gc()->OpenPausePenal();
    // Resumes while the stop is still pending. The full second afterwards runs past the moment it
    // was due, so a stop that had not been cancelled would show as a time scale of 0.
    Seconds(0.2);
    gc()->ClosePausePenal();
    Seconds(1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(gc()->GameState, EGameState::Playing);
    EXPECT_FALSE(gc()->IsPausePanelShown());
}

TEST_F(FlowTest, ContinuingAfterLevel227LoadsLevel228ThenDrawsFromThePool) {
    SetLevel(227, 226);
    OpenAndSettle();
    ASSERT_EQ(gc()->LoadedAssetNumber(), 227);
    gc()->OnWinLevel();
    Seconds(2.5);
    auto* win = popups()->Get<WinPopup>();
    ASSERT_TRUE(win->gameObject().activeSelf());
    win->OnClickContinue();
    EXPECT_FALSE(gc()->IsTouchEnabled());
    EXPECT_TRUE(StackNames().empty());
    Seconds(0.5);
    EXPECT_EQ(gc()->LoadedAssetNumber(), 228);
    // Set once level 228 has been loaded; from here on the next level comes from the random pool.
    EXPECT_EQ(Key(Constants::NMY), 1);
    EXPECT_EQ(Key(Constants::LEVELTEXT), 227);
    EXPECT_EQ(map()->condition, ELevelCondition::SavePrincess);
    Seconds(1.5);
    gc()->OnWinLevel();
    Seconds(2.5);
    win->OnClickContinue();
    Seconds(0.5);
    // The pool holds the assets 50 to 228, which is 228 - 50 + 1 = 179 numbers. The first draw
    // takes one out, so the stored count is 178.
    EXPECT_GE(gc()->LoadedAssetNumber(), 50);
    EXPECT_LE(gc()->LoadedAssetNumber(), 228);
    EXPECT_EQ(Key(Constants::COUNT), 178);
    // The level text goes on counting by one, from 227 to 228, whatever asset number was drawn.
    EXPECT_EQ(Key(Constants::LEVELTEXT), 228);
}

TEST_F(FlowTest, TheRandomPoolIsLoadedFromTheStoreAndRefilledOnTheFirstFrameWhenEmpty) {
    SetLevel(60, 300, 1);
    // The pool is stored as a count and one key per entry, so a count of 2 makes the scene read
    // `player0` and `player1`.
    Data::SetInt(Constants::COUNT, 2);
    Data::SetInt("player0", 77);
    Data::SetInt("player1", 88);
    Open();
    EXPECT_EQ(gc()->Objects, (std::vector<int32_t>{77, 88}));
    // The old engine goes before the store is changed and a new one is built, so the second
    // opening starts from the stored values alone.
    engine.reset();
    Data::SetInt(Constants::COUNT, 0);
    engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60, .seed = 7});
    // A new engine has neither the game's systems nor its scene, so both are registered again
    // before Open.
    ScriptedPlay::InstallSystems(*engine);
    RegisterGameScene(engine->world());
    Open();
    engine->StepFrames(1);
    EXPECT_EQ(gc()->Objects.size(), 179u);
}

TEST_F(FlowTest, AReplayAfterARandomDrawLoadsTheSameAssetAgain) {
    SetLevel(140, 300, 1);
    OpenAndSettle();
    gc()->OnNextLevel();
    Seconds(0.5);
    const int32_t drawn = gc()->LoadedAssetNumber();
    // The drawn number is written back as the level number, which is how a replay can find the
    // same asset again.
    EXPECT_EQ(drawn, Key(Constants::LEVELNUMBER));
    Seconds(1.5);
    gc()->OnReplayLevel();
    Seconds(0.5);
    EXPECT_EQ(gc()->LoadedAssetNumber(), drawn);
    // Still one below the full 179: the replay took nothing more from the pool.
    EXPECT_EQ(Key(Constants::COUNT), 178);
}

struct BadStore {
    // A stored level number that no asset exists for.
    int32_t number;
    int32_t nmy;
    // The asset that has to be loaded in its place, and stored as the new level number.
    int32_t played;
};
class BadStoreTest : public FlowTest, public ::testing::WithParamInterface<BadStore> {};

TEST_P(BadStoreTest, AStoredLevelWithoutAnAssetRecoversToAPlayableOne) {
    SetLevel(GetParam().number, 5, GetParam().nmy);
    Data::SetInt(Constants::COUNT, -4);
    OpenAndSettle();
    EXPECT_TRUE(Logged("Can not instantiate level!"));
    EXPECT_EQ(gc()->LoadedAssetNumber(), GetParam().played);
    EXPECT_EQ(Key(Constants::LEVELNUMBER), GetParam().played);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(gc()->GameState, EGameState::Playing);
    EXPECT_EQ(gc()->Objects.size(), 179u);  // the negative count read as an empty pool, refilled
    // One more level is loaded to show that the recovered state can be carried on from, not merely
    // displayed.
    gc()->OnNextLevel();  // and the flow goes on from there
    Seconds(0.5);
    EXPECT_NE(map(), nullptr);
}
// Numbers below the range fall back to level 1 and numbers above it to level 228, the latter with
// either value of `nmy`.
INSTANTIATE_TEST_SUITE_P(Numbers, BadStoreTest,
                         ::testing::Values(BadStore{0, 0, 1}, BadStore{-7, 0, 1}, BadStore{9999, 0, 228},
                                           BadStore{9999, 1, 228}));

// Here the pass counter moves from 3 to 4 at once, before the next level has loaded; the video
// skip in the next test leaves it at 3.
TEST_F(FlowTest, SkipCountsTheLevelAsPassedAndLoadsTheNext) {
    SetLevel(4, 3);
    Data::SetInt(Constants::CURRENT_LEVEL, 3);
    OpenAndSettle();
    gc()->OnSkipLevel();
    EXPECT_EQ(Data::CurrentLevel(), 4);
    Seconds(0.5);
    EXPECT_EQ(gc()->LoadedAssetNumber(), 5);
}

TEST_F(FlowTest, TheVideoSkipLoadsTheNextLevelWithoutCountingAPass) {
    SetLevel(4, 3);
    Data::SetInt(Constants::CURRENT_LEVEL, 3);
    OpenAndSettle();
    gc()->OnvideoFreeSkip();
    // The request raises both flags straight away. The level changes only when the callback below
    // arrives.
    EXPECT_TRUE(gc()->waittter);
    EXPECT_TRUE(AdsController::SkinLevel);
    gc()->OnVideoNextscreen();  // what the ads controller calls once the video was watched
    Seconds(0.5);
    EXPECT_EQ(gc()->LoadedAssetNumber(), 5);
    EXPECT_EQ(Data::CurrentLevel(), 3);
    // The flag outlasts the loading of the next level: it is still up half a second after the
    // video and down by 2.1 s.
    EXPECT_TRUE(gc()->waittter);
    Seconds(1.6);
    EXPECT_FALSE(gc()->waittter);
}

TEST_F(FlowTest, WithoutANetworkTheSkipButtonIsOffAndTheVideoSkipDoesNothing) {
    OpenAndSettle();
    Network::SetOverride(false);
    // The button follows the network state from frame to frame, so one frame has to run after each
    // change of the override.
    engine->StepFrames(1);
    Button* skip = gc()->skipbtn.Get();
    EXPECT_FALSE(skip->interactable);
    EXPECT_EQ(skip->GetComponent<Image>()->sprite, gc()->skipoff);
    gc()->OnvideoFreeSkip();
    // Neither flag may be raised, or the controller would be left waiting for a video that was
    // never requested.
    EXPECT_FALSE(gc()->waittter);
    EXPECT_FALSE(AdsController::SkinLevel);
    Network::SetOverride(true);
    engine->StepFrames(1);
    EXPECT_TRUE(skip->interactable);
    EXPECT_EQ(skip->GetComponent<Image>()->sprite, gc()->skipon);
}

TEST_F(FlowTest, TheFadeBlocksTouchUntilTheBoardAllowsIt) {
    SetLevel(2, 1);
    Open();
    EXPECT_FALSE(gc()->IsTouchEnabled());
    EXPECT_TRUE(gc()->overlay->gameObject().activeSelf());
    // The opening fade is over by now: its overlay has been switched off and touch is allowed.
    Seconds(1.1);
    EXPECT_FALSE(gc()->overlay->gameObject().activeSelf());
    EXPECT_TRUE(gc()->IsTouchEnabled());
    gc()->OnNextLevel();
    EXPECT_FALSE(gc()->IsTouchEnabled());
    Seconds(0.2);
    // Partway into the fade that leads to the next level, the overlay already has some opacity and
    // touch stays blocked.
    EXPECT_GT(gc()->overlay->color.a, 0);
    EXPECT_FALSE(gc()->IsTouchEnabled());
}

TEST_F(FlowTest, ThePanOfALevelEndsInTheFightOverlayAndTheNextLoadRemovesIt) {
    SetLevel(227, 226);
    OpenAndSettle();
    EXPECT_TRUE(gc()->opacity->activeSelf());
    // The overlay appears only when the pan has ended, so step up to a limit of 10 instead of
    // waiting a fixed time.
    ASSERT_TRUE(ScriptedPlay(*engine).StepUntil([&] { return gc()->fighterOverlay.Get() != nullptr; }, 10));
    // A reference of the test's own, so the last check asks about this very overlay and not about
    // whatever the controller holds after the load.
    Ref<FighterOverlay> overlay = gc()->fighterOverlay;
    gc()->OnNextLevel();
    Seconds(0.35);
    engine->StepFrames(1);
    EXPECT_FALSE(overlay);
}

TEST_F(FlowTest, ALevelWithoutAnOpeningPanNeverShowsTheFightOverlay) {
    SetLevel(2, 1);
    OpenAndSettle();
    EXPECT_FALSE(gc()->opacity->activeSelf());
    // Long enough for a late overlay to turn up. The counter would also catch one that had come
    // and gone in the meantime.
    Seconds(5);
    EXPECT_EQ(gc()->FighterOverlayShown(), 0);
    EXPECT_FALSE(gc()->fighterOverlay);
}

TEST_F(FlowTest, ALostLevelTearsTheHomeTowerDownThenOpensTheLosePopup) {
    SetLevel(3, 2);
    OpenAndSettle();
    gc()->OnLoseLevel();
    EXPECT_EQ(gc()->GameState, EGameState::Playing);  // while the tower falls
    Seconds(0.45);
    EXPECT_EQ(gc()->GameState, EGameState::Lose);  // one home room, 0.4 s
    EXPECT_TRUE(StackNames().empty());
    // The popup follows the Lose state with a delay: it is not there at 0.45 s, but it is open by
    // 1.45 s.
    Seconds(1.0);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"LosePopup"}));
}

TEST_F(FlowTest, BackToHomeWithoutAHomeSceneStartsTheGameSceneAgain) {
    SetLevel(5, 4);
    OpenAndSettle();
    gc()->OpenPausePenal();
    // Past the half second, so the game has really stopped and the time scale of 1 below shows
    // that leaving restored it.
    Seconds(0.6);
    gc()->OnBackToHome();
    EXPECT_EQ(Time::timeScale(), 1);
    Seconds(0.5);
    // The scene has been started again, so the controller is looked up anew instead of being kept
    // from before.
    ASSERT_NE(gc(), nullptr);
    EXPECT_FALSE(gc()->IsPausePanelShown());
    Seconds(1.5);
    EXPECT_EQ(gc()->LoadedAssetNumber(), 5);
}

TEST_F(FlowTest, TheQuestLabelShowsTheConditionAndTheLevelNumber) {
    // The asset number and the level text differ on purpose: the label must show 41 + 1 = 42, not
    // 228.
    SetLevel(228, 41, 1);
    OpenAndSettle();
    EXPECT_EQ(gc()->txtQuest->Term, "QuestInGame_txtSavePrincessType");
    EXPECT_EQ(gc()->imgQuest->sprite, "art/quest/SavePrincess.svg");
    EXPECT_NE(gc()->txtQuest->Translation().find("42"), std::string::npos) << gc()->txtQuest->Translation();
}

TEST_F(FlowTest, TheBackgroundIsOneOfTheNormalSetAndItsNameSetsTheThemeFlags) {
    // Kept in a variable for the whole test, so the event stays over through every replay in the
    // loop.
    const auto over = test::RescuePartyWindow::Over();
    std::set<std::string> seen;
    OpenAndSettle();
    for (int i = 0; i < 12; ++i) {
        int shown = 0;
        std::string name;
        for (auto& b : gc()->backgroundsNormal)
            if (b->activeSelf()) {
                ++shown;
                name = b->name;
            }
        // Exactly one background may be active; otherwise `name` would hold just the last one
        // found and the flag checks would prove nothing.
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(gc()->IsJapanBackground, name == "Jav");
        EXPECT_EQ(gc()->IsSeaBackground, name == "Sea");
        EXPECT_FALSE(gc()->IsHalloweenBackground);  // the rescue party is over
        seen.insert(name);
        // Each replay loads the board again and with it chooses a background, giving the next
        // round a new sample.
        gc()->OnReplayLevel();
        Seconds(0.4);
    }
    // At least three different names in twelve rounds show that the choice varies.
    EXPECT_GT(seen.size(), 2u);
}

}  // namespace
}  // namespace lf::test

namespace lf::test {
namespace {

TEST_F(FlowTest, TheWinZoomsOnTheHeroSlidesTheHudOutAndTheNextLevelStartsFromTheOrigin) {
    SetLevel(2, 1);
    OpenAndSettle();
    Camera* cam = Camera::main();
    const float size = cam->orthographicSize;
    ASSERT_FALSE(gc()->moveOutAnimations.empty());
    // The same HUD object is used before the win, during it and on the next level, so its starting
    // position can be compared across all three.
    GameObject* top = &gc()->moveOutAnimations.front()->gameObject();
    const Vec3 hudAt = top->transform.localPosition();
    gc()->OnWinLevel();
    Seconds(1.5);
    EXPECT_NE(top->transform.localPosition(), hudAt);  // slid out half a second after the win
    // Together with the 1.5 s above this passes the popup's opening at about 2 s, and then the
    // whole length of the zoom.
    Seconds(0.6 + gc()->zoomCameraDuration);
    EXPECT_TRUE(gc()->isZoomIn);
    EXPECT_FLOAT_EQ(cam->orthographicSize, gc()->zoomOrthoSize);
    // The size from before the zoom is kept aside while the camera is zoomed in.
    EXPECT_FLOAT_EQ(gc()->zoomOrthoSizeOrigin, size);
    Vec3 hero = gc()->Player()->transform().position();
    EXPECT_NEAR(cam->transform().position().x, hero.x + gc()->zoomOffset.x, 1e-3);
    EXPECT_NEAR(cam->transform().position().y, hero.y + gc()->zoomOffset.y, 1e-3);
    EXPECT_FALSE(gc()->Player()->TxtDamage()->gameObject().activeSelf());
    popups()->Get<WinPopup>()->OnClickContinue();
    Seconds(0.4);
    EXPECT_FALSE(gc()->isZoomIn);
    // The next level's board, framed afresh.
    EXPECT_NE(cam->orthographicSize, gc()->zoomOrthoSize);
    // The camera stands exactly at the new board's origin, with nothing left of the offset towards
    // the hero.
    EXPECT_EQ(cam->transform().position(), gc()->positionCameraOrigin);
    const Vec3 now = cam->transform().position();
    EXPECT_TRUE(BoardFit::Shows({now.x, now.y}, cam->orthographicSize,
                                BoardFit::BoardBounds(map()->homeTower.Get(), map()->visitTower()), Screen::width(),
                                Screen::height()));
    EXPECT_EQ(top->transform.localPosition(), hudAt);  // back in for the new level
}

}  // namespace
}  // namespace lf::test

namespace lf::test {
namespace {

// The level numbers the pill and the quest line show, read off their texts.
class LevelLabelsTest : public FlowTest {
protected:
    // Reads the first run of digits in a label, so "Level 12" gives 12. Text without digits gives
    // -1, which matches no level and fails the check instead of making std::stoi throw.
    static int NumberIn(const std::string& s) {
        size_t i = s.find_first_of("0123456789");
        return i == std::string::npos ? -1 : std::stoi(s.substr(i));
    }
    int Pill() const { return NumberIn(gc()->levelText->level->Translation()); }
    int Quest() const { return NumberIn(gc()->txtQuest->Translation()); }
};

TEST_F(LevelLabelsTest, ThePillAndTheQuestLineReadTheLevelOnTheBoardThroughAWin) {
    SetLevel(3, 2);
    OpenAndSettle();
    ASSERT_EQ(Quest(), 3);
    EXPECT_EQ(Pill(), 3);
    gc()->OnWinLevel();
    // Sampled over the win's closing sequence: the board is still level 3.
    for (int i = 0; i < 12; ++i) {
        // The twelve samples cover 2.4 s, past the opening of the popup. The win raises the stored
        // pass counter at once, so a label that followed the counter would show up here as a wrong
        // number.
        Seconds(0.2);
        EXPECT_EQ(Pill(), Quest()) << "at " << 0.2 * (i + 1) << " s after the win";
        EXPECT_EQ(Pill(), 3);
    }
    popups()->Get<WinPopup>()->OnClickContinue();
    Seconds(1.6);
    EXPECT_EQ(Quest(), 4);
    EXPECT_EQ(Pill(), 4);
}

TEST_F(LevelLabelsTest, AfterASkipPaidByAVideoBothReadTheNextLevelForTheRestOfTheSession) {
    SetLevel(6, 5);
    Data::SetInt(Constants::CURRENT_LEVEL, 5);
    OpenAndSettle();
    ASSERT_EQ(Pill(), 6);
    // Called directly, as if the video had just been watched, so this test needs no ads network.
    gc()->OnVideoNextscreen();
    Seconds(1.6);
    // From here the pass counter is one behind the level on the board: it stays at 5 while level 7
    // is shown. Labels worked out from it would read 6.
    EXPECT_EQ(Data::CurrentLevel(), 5) << "a video skip counts no pass";
    EXPECT_EQ(Quest(), 7);
    EXPECT_EQ(Pill(), 7);
    // And the level after it.
    gc()->OnWinLevel();
    // Waits for the popup, whose continue button loads the next level. The gap between the two
    // counts must not show on that level either.
    Seconds(2.5);
    popups()->Get<WinPopup>()->OnClickContinue();
    Seconds(1.6);
    EXPECT_EQ(Quest(), 8);
    EXPECT_EQ(Pill(), 8);
}

// A board loaded straight over a finished level (scripted play, the `ui`
// level step) takes its first drag: the finished level's win or lose screen
// goes with the old board instead of covering the new one.
struct EndedCase {
    // Becomes the last part of the test's name, through the generator at the end.
    const char* name;
    const char* level;  // shipped level played first
    int room;           // the one drag that ends it
    EGameState ended;
    const char* popup;
};

class LoadAfterEndTest : public FlowTest, public ::testing::WithParamInterface<EndedCase> {};

TEST_P(LoadAfterEndTest, TheNextBoardTakesTheFirstDrag) {
    const EndedCase& c = GetParam();
    const std::string levels = std::string(LF_ASSET_DIR) + "/levels/";
    OpenAndSettle();  // the real game scene, with its popups
    ScriptedPlay play(*engine);
    StartLevel(play, LoadLevelFixture(levels + c.level));
    // The level must end on this single drag, or there would be no finished level for the second
    // board to replace.
    ASSERT_EQ(play.Drag(c.room), ScriptedPlay::StepResult::Ended);
    ASSERT_EQ(gc()->GameState, c.ended);
    // Long enough for either popup to open, so the next load really happens underneath an open end
    // screen.
    Seconds(3);
    ASSERT_EQ(StackNames(), (std::vector<std::string>{c.popup}));

    // Loaded without pressing anything in the popup, so the load itself has to clear the stack,
    // and does so before the next frame.
    StartLevel(play, LoadLevelFixture(levels + "Level2.json"));  // won by rooms 0 then 1
    EXPECT_TRUE(StackNames().empty());
    // The first drag has to count as a move and leave the level running; the second one wins it.
    EXPECT_EQ(play.Drag(0), ScriptedPlay::StepResult::Done);
    EXPECT_EQ(play.Drag(1), ScriptedPlay::StepResult::Ended);
    EXPECT_EQ(gc()->GameState, EGameState::Win);
}

// The same drag on room 0 wins Level1 and loses Level3, so both end screens are covered.
INSTANTIATE_TEST_SUITE_P(Ends, LoadAfterEndTest,
                         ::testing::Values(EndedCase{"Won", "Level1.json", 0, EGameState::Win, "WinPopup"},
                                           EndedCase{"Lost", "Level3.json", 0, EGameState::Lose, "LosePopup"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf::test
