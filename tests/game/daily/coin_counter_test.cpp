/*
 * Runs a headless engine over a small hand-built screen and reads a coin label while coins fly
 * towards it. A test raises the stored total first, then starts the flight, then steps frames and
 * compares the label with the store. The fixture stores 500 and refreshes the label before the
 * test body runs, so after a credit of 120 the label has to climb from 500 to 620.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/daily/DailyPanel.h"
#include "game/rewards/CoinTotal.h"

namespace lf {
namespace {

// A daily screen's coin counter while a claim's coins fly to it: the coins are
// in the store at once, the counter counts them up as they land.
class CoinCounterFlight : public ::testing::Test {
protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        EventController::ClearAll();
        // The fixed step of 1/60 s turns frame counts into time: 60 * 4 frames are four seconds on
        // a fast or a slow machine alike.
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
        engine->AddSystem(std::make_unique<UISystem>());
        root = GameObject::Create("Screen");
        root->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
        root->AddComponent<Canvas>();
        GameObject* counterObject = GameObject::Create("CoinTotal", root);
        counterObject->AddComponent<RectTransform>()->sizeDelta = {330, 100};
        label = GameObject::Create("Total", counterObject)->AddComponent<Text>();
        label->gameObject().AddComponent<RectTransform>();
        coin = GameObject::Create("Coin", counterObject);
        coin->AddComponent<RectTransform>()->sizeDelta = {90, 90};
        from = GameObject::Create("Slot", root);
        from->AddComponent<RectTransform>()->SetAnchoredPosition({0, -600});
        Data::SetCoinTotal(500);
        counter = counterObject->AddComponent<CoinTotal>();
        counter->coinTotal = label;
        counter->UpdateCoinText();
    }
    // The engine is destroyed while the store and the events are still in place; both are then
    // emptied so the next test inherits nothing.
    void TearDown() override {
        engine.reset();
        EventController::ClearAll();
        Store::Install(std::make_unique<MemoryStore>());
    }
    // std::stoi throws on text that does not start with a number and stops at the first other
    // character, so "1,200" would read as 1.
    int Shown() const { return std::stoi(label->text); }

    std::unique_ptr<Engine> engine;
    GameObject* root = nullptr;
    GameObject* coin = nullptr;
    GameObject* from = nullptr;
    Text* label = nullptr;
    CoinTotal* counter = nullptr;
};

TEST_F(CoinCounterFlight, TheCounterCountsUpAsTheCoinsLandAndEndsAtTheTotal) {
    Data::SetCoinTotal(620);  // the claim credits 120 at once
    DailyPanel::FlyCoins(*root, from, coin, 120, 12);
    EXPECT_EQ(Shown(), 500) << "nothing has landed yet";
    int last = Shown();
    bool between = false;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        engine->StepFrames(1);
        EXPECT_GE(Shown(), last) << "never counts down, frame " << frame;
        last = Shown();
        // A label that jumped from 500 to 620 in one frame would pass the other checks; this flag
        // catches it.
        between = between || (last > 500 && last < 620);
    }
    EXPECT_TRUE(between) << "it passed through the values between";
    EXPECT_EQ(Shown(), 620);
    EXPECT_EQ(counter->Held(), 0);
    EXPECT_EQ(Data::CoinTotal(), 620) << "the store had them all along";
}

TEST_F(CoinCounterFlight, AScreenClosedMidFlightShowsTheWholeTotalWhenItOpensAgain) {
    Data::SetCoinTotal(620);
    DailyPanel::FlyCoins(*root, from, coin, 120, 12);
    engine->StepFrames(10);
    // Ten frames are a sixth of a second. If the label were already full here, closing the screen
    // would prove nothing.
    ASSERT_LT(Shown(), 620);
    counter->gameObject().SetActive(false);
    engine->StepFrames(1);
    counter->gameObject().SetActive(true);
    engine->StepFrames(1);
    EXPECT_EQ(Shown(), 620);
    engine->RunFor(4);
    EXPECT_EQ(Shown(), 620) << "the rest of the flight takes nothing off";
}

}  // namespace
}  // namespace lf
