/*
 * Exercises the static event lists of EventController: plain Add, the replacing Set, the scoped
 * EventConnection, removal and adding from inside a callback, and a listener bound to a Component.
 * The lists are static and would carry listeners from one test into the next, so the fixture
 * empties them before and after each test. The tests register lambdas that count or record into
 * locals captured by reference, raise the event, and check which ones ran.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventController.h"

namespace lf {
namespace {

class EventControllerTest : public ::testing::Test {
protected:
    void SetUp() override { EventController::ClearAll(); }
    void TearDown() override { EventController::ClearAll(); }
};

TEST_F(EventControllerTest, RaisingWithoutListenersDoesNothingAndListenersRunInOrder) {
    EventController::CoinTotalChanged.Invoke();  // no listener: no-op
    std::vector<int> calls;
    EventController::CoinTotalChanged.Add([&] { calls.push_back(1); });
    EventController::CoinTotalChanged.Add([&] { calls.push_back(2); });
    EventController::CoinTotalChanged.Invoke();
    EventController::CoinTotalChanged.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(EventControllerTest, SetReplacesTheWholeListSoOnlyTheLatestRuns) {
    int a = 0, b = 0, c = 0;
    EventController::CastleBuilded.Add([&](int32_t) { ++a; });
    // Set drops the listener from Add as well as the one from an earlier Set, so only the last
    // lambda receives the 3.
    EventController::CastleBuilded.Set([&](int32_t i) { b += i; });
    EventController::CastleBuilded.Set([&](int32_t i) { c += i; });
    EventController::CastleBuilded.Invoke(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(EventController::CastleBuilded.Count(), 1u);
}

TEST_F(EventControllerTest, ConnectionDetachesWhenItGoesOutOfScope) {
    int n = 0;
    {
        EventConnection c = EventController::Connect(EventController::MedalTotalChanged, [&] { ++n; });
        EXPECT_TRUE(EventController::MedalTotalChanged.HasListeners());
        EventController::MedalTotalChanged.Invoke();
    }
    EXPECT_FALSE(EventController::MedalTotalChanged.HasListeners());
    EventController::MedalTotalChanged.Invoke();
    EXPECT_EQ(n, 1);
}

TEST_F(EventControllerTest, RemovingDuringRaiseStopsLaterCallbacksAndAddedOnesWaitForNextRaise) {
    std::vector<int> calls;
    // Declared before the first listener, which captures it by reference; the real id is filled in
    // by the second Add, ahead of the first raise.
    CallbackList<>::Id second = 0;
    EventController::LuckySpinChanged.Add([&] {
        calls.push_back(1);
        EventController::LuckySpinChanged.Remove(second);
        EventController::LuckySpinChanged.Add([&] { calls.push_back(3); });
    });
    second = EventController::LuckySpinChanged.Add([&] { calls.push_back(2); });
    EventController::LuckySpinChanged.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    // The first listener now passes an id that is already gone to Remove, which has to be
    // harmless.
    EventController::LuckySpinChanged.Invoke();
    // The first listener adds another "3" every time it runs; the one from the first raise runs now.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

class Listener : public Component {};

TEST_F(EventControllerTest, CallbackBoundToAComponentStopsWhenTheComponentIsDestroyed) {
    Engine engine({.headless = true, .fixedFrameTime = 1.0 / 60});
    auto* go = GameObject::Create("label");
    auto* listener = go->AddComponent<Listener>();
    int n = 0;
    EventController::CurrentLevelChanged.Add(listener, [&] { ++n; });
    EventController::CurrentLevelChanged.Invoke();
    EXPECT_EQ(n, 1);
    // The immediate form is needed because the next line checks the list without running an engine
    // frame in between.
    GameObject::DestroyImmediate(go);
    EXPECT_FALSE(EventController::CurrentLevelChanged.HasListeners());
    EventController::CurrentLevelChanged.Invoke();
    EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace lf
