#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "tests/FollowingClock.h"
#include "tests/HomeSceneFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Clock.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/PrizeWheel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdsController.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/SceneNames.h"
#include "game/home/HomeSceneBuilder.h"
#include "game/rewards/CoinGeneration.h"
#include "game/spin/LuckySpinHinge.h"
#include "game/spin/LuckySpinItem.h"
#include "game/spin/LuckySpinPopup.h"
#include "game/spin/SpinManager.h"
#include "game/spin/SpinSceneBuilder.h"
#include "game/ui/PopupController.h"

namespace lf {
namespace {

// The real lucky-spin scene and the timed wheel's popup in a headless engine
// at a fixed frame time, on a store in memory: what the ui report cannot
// show (the wheel's angle, the pegs, the flight's count).
class SpinScene : public test::HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        Data::SetString(AD_KEY::ANDROID_IS_FULL, "0");
        MakeEngine([](World& world) {
            RegisterHomeScene(world);
            RegisterSpinScene(world);
        });
    }
    void TearDown() override {
        HomeSceneFixture::TearDown();
        EventController::ClearAll();
    }
};

TEST_F(SpinScene, ASpinStopsWithinItsPieceAfterFiveTurnsTickingEveryPeg) {
    for (uint64_t seed : {3u, 8u, 21u}) {
        Random::Seed(seed);
        Data::SetInt(Constants::SPINTIME, 1);
        Data::SetCoinTotal(0);
        ASSERT_TRUE(engine->world().LoadSceneNow(kLuckySpinSceneName));
        engine->StepFrames(2);
        SpinManager* m = SpinManager::Instance();
        ASSERT_NE(m, nullptr);
        PrizeWheel* wheel = m->pickerWheel.Get();
        ASSERT_NE(wheel, nullptr);
        ASSERT_EQ(wheel->pieces.size(), 8u);
        m->add();
        ASSERT_TRUE(m->PendingPiece());
        const int piece = *m->PendingPiece();
        engine->RunFor(3.1);
        const float base = 45.0f * static_cast<float>(piece) - 1800.0f;
        EXPECT_GE(wheel->Rotation(), base + 10 - 0.01f) << "seed " << seed;
        EXPECT_LE(wheel->Rotation(), base + 35 + 0.01f) << "seed " << seed;
        EXPECT_EQ(wheel->PieceAt(wheel->Rotation()), piece);
        EXPECT_GE(wheel->PegsPassed(), 33);
        EXPECT_EQ(Data::CoinTotal(), wheel->pieces[static_cast<size_t>(piece)].Amount);
        EXPECT_EQ(Data::GetInt(Constants::SPINTIME, -1), 0);
        // The shower: 25 coins under the canvas.
        int coins = 0;
        GameObject* canvas = engine->world().Find("CanvasOen");
        ASSERT_NE(canvas, nullptr);
        for (size_t i = 0; i < canvas->ChildCount(); ++i) coins += canvas->GetChild(i)->name == "Coin";
        EXPECT_EQ(coins, SpinManager::kShowerCoins);
    }
}

TEST_F(SpinScene, AnUnaskedSpinRewardPaysNothing) {
    ASSERT_TRUE(engine->world().LoadSceneNow(kLuckySpinSceneName));
    engine->StepFrames(2);
    SpinManager::Instance()->Aftervideo();
    EXPECT_EQ(Data::GetInt(Constants::SPINTIME, 0), 0);
}

// The timed wheel, shown on the home screen inside the event window.
class TimedWheel : public SpinScene {
protected:
    LuckySpinPopup* Open() {
        Clock::SetNow(*Clock::Make(2021, 11, 1, 10, 0, 0));
        EXPECT_TRUE(engine->world().LoadSceneNow(kHomeSceneName));
        engine->StepFrames(2);
        PopupController::Instance()->ShowNamed("LuckySpinPopup", {}, ShowAction::DismissCurrent);
        engine->RunFor(0.5);
        GameObject* o = PopupController::Instance()->gameObject().Find("LuckySpinPopup");
        return o ? o->GetComponent<LuckySpinPopup>() : nullptr;
    }
};

TEST_F(TimedWheel, PrizesSitAtTheirAnglesAndTheWheelStopsOnTheRolledOne) {
    LuckySpinPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->LuckySpinItems.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        LuckySpinItem* item = popup->LuckySpinItems[i].Get();
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->transform().localRotation(), -22.5f - 45.0f * static_cast<float>(i));
        const Vec3 p = item->transform().localPosition();
        const float angle = std::atan2(p.y, p.x) * 180.0f / 3.14159265f;
        EXPECT_NEAR(angle, 67.5f - 45.0f * static_cast<float>(i) + (i >= 6 ? 360.0f : 0.0f), 0.01f) << i;
        EXPECT_NEAR(std::hypot(p.x, p.y), popup->radian, 0.5f);
    }
    Random::Seed(5);
    const int32_t coins = Data::CoinTotal(), candies = Data::TotalGoldMedal();
    popup->OnClickSpinNow();
    EXPECT_TRUE(popup->Busy());
    popup->OnClickSpinNow();  // a second press while it turns does nothing
    engine->RunFor(3.05);
    PrizeWheel* wheel = popup->Spin.Get();
    const int piece = wheel->PieceAt(wheel->Rotation());
    LuckySpinItem* won = popup->LuckySpinItems[static_cast<size_t>(piece)].Get();
    const float base = 45.0f * static_cast<float>(piece) - 1800.0f;
    EXPECT_GE(wheel->Rotation(), base + 10 - 0.01f);
    EXPECT_LE(wheel->Rotation(), base + 35 + 0.01f);
    // Paid at the stop, before the flight has landed.
    if (won->Type == LuckySpinType::Candy) {
        EXPECT_EQ(Data::TotalGoldMedal(), candies + won->Value);
        EXPECT_EQ(popup->CandyGeneration.Get()->numberCoin, won->Value) << "one candy flies per candy won";
    } else {
        EXPECT_EQ(Data::CoinTotal(), coins + won->Value);
    }
    EXPECT_GE(popup->Spin.Get()->pointer.Get()->GetComponent<LuckySpinHinge>()->hits, 33);
    engine->RunFor(4);
    EXPECT_FALSE(popup->Busy());
    EXPECT_EQ(Data::GetString(Constants::LUCKY_SPIN_TIME_START, ""), "2021-11-01T10:00:00");
    EXPECT_FALSE(LuckySpinPopup::Ready());
}

TEST_F(TimedWheel, LuckySpinChangedIsRaisedAtTheSpinAndAgainTenMinutesLater) {
    LuckySpinPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    int raised = 0;
    EventController::LuckySpinChanged.Add([&] { ++raised; });
    popup->OnClickSpinNow();
    engine->RunFor(8);
    EXPECT_EQ(raised, 1);
    engine->RunFor(585);
    EXPECT_EQ(raised, 1);
    // Shown again meanwhile: the second raise neither comes early nor goes missing.
    PopupController::Instance()->ShowNamed("LuckySpinPopup", {}, ShowAction::DismissCurrent);
    engine->RunFor(2);
    EXPECT_EQ(raised, 1);
    engine->RunFor(10);
    EXPECT_EQ(raised, 2);
}

// The countdown rounds up and turns with the clock's seconds: 00:01 is shown
// through the last second, and the spin comes back at the turn, not before.
TEST_F(TimedWheel, TheCountdownReadsItsLastSecondUntilTheTurnAndFreesTheSpinThere) {
    Data::SetString(Constants::LUCKY_SPIN_TIME_START, "2021-11-01T09:50:02");  // the turn: 10:00:02
    Clock::SetNow(*Clock::Make(2021, 11, 1, 10, 0, 0, 500));
    ASSERT_TRUE(engine->world().LoadSceneNow(kHomeSceneName));
    PopupController::Instance()->ShowNamed("LuckySpinPopup", {}, ShowAction::DismissCurrent);
    GameObject* o = PopupController::Instance()->gameObject().Find("LuckySpinPopup");
    LuckySpinPopup* popup = o ? o->GetComponent<LuckySpinPopup>() : nullptr;
    ASSERT_NE(popup, nullptr);
    test::FollowingClock clock(*engine, 1.0 / 60);
    struct Moment {
        double after;  // seconds of play since the last check
        const char* shown;  // the countdown's label; empty: the spin is back
    };
    const Moment moments[] = {
        {0, "00:02"},    // 1.5 s left, rounded up
        {0.4, "00:02"},  // 1.1 s left
        {0.2, "00:01"},  // 0.9 s left: the label turned with the clock's second
        {0.8, "00:01"},  // 0.1 s left: still waiting
        {0.2, ""},       // 0.1 s past the turn
    };
    double at = 0;
    for (const Moment& m : moments) {
        clock.Run(m.after);
        at += m.after;
        const bool waiting = *m.shown != '\0';
        EXPECT_EQ(popup->CountdownBtn.Get()->activeInHierarchy(), waiting) << at << " s in";
        EXPECT_EQ(popup->SpinNowBtn.Get()->activeInHierarchy(), !waiting) << at << " s in";
        EXPECT_EQ(LuckySpinPopup::Ready(), !waiting) << at << " s in";
        if (waiting) {
            EXPECT_EQ(popup->CountdownText.Get()->text, m.shown) << at << " s in";
        }
    }
}

}  // namespace
}  // namespace lf
