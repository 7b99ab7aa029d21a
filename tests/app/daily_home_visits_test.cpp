/*
 * Walks the real home and game scenes on a set clock to check what the daily calendar does. The
 * fixture fixes the date and the stored progress before it makes the engine, so the scenes start
 * from known values. One test goes back and forth between the scenes, the other lets the clock run
 * towards midnight.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameScenes.h"
#include "tests/FollowingClock.h"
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
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdsController.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/SceneNames.h"
#include "game/daily/CountdownBeforeNewDay.h"
#include "game/daily/DailyRewardController.h"
#include "game/levelflow/GameSceneBuilder.h"

namespace lf {
namespace {

// The calendar's cooldown controller across home visits, in the real scenes.
class DailyHomeVisits : public test::HomeSceneFixture {
protected:
    // The stored first day is 23 December at 10:00 and the clock says 25 December at 9:30: two
    // calendar dates on, though only 47.5 hours. The values are stored before the engine is made.
    void SetUp() override {
        HomeSceneFixture::SetUp();
        Clock::SetNow(*Clock::Make(2026, 12, 25, 9, 30));
        Data::SetInt(Constants::CURRENT_LEVEL, 3);
        Data::SetString("DateInitialized", "2026-12-23T10:00:00");
        MakeEngine(RegisterGameScenes);
    }
    void Visit(const char* scene) {
        // A failed ASSERT here returns from Visit alone; the caller goes on to its own checks.
        ASSERT_TRUE(engine->world().LoadSceneNow(scene));
        engine->StepFrames(3);
    }
};

// Nothing is claimed between the visits, so the claim stays due and the panel must open again on
// all three.
TEST_F(DailyHomeVisits, EveryHomeVisitHasALiveControllerThatOpensTheDueCalendar) {
    for (int visit = 0; visit < 3; ++visit) {
        Visit(kHomeSceneName);
        DailyRewardController* c = DailyRewardController::Instance();
        ASSERT_NE(c, nullptr) << "visit " << visit;
        ASSERT_NE(c->rewardPenal.Get(), nullptr);
        EXPECT_TRUE(c->rewardPenal->activeSelf()) << "visit " << visit << ": a claim is due";
        ASSERT_NE(c->Claimbtn.Get(), nullptr);
        EXPECT_TRUE(c->Claimbtn->interactable) << "visit " << visit;
        Visit(kGameSceneName);
        EXPECT_EQ(DailyRewardController::Instance(), nullptr) << "the game scene has none";
    }
}

// The calendar's new-day countdown turns with the clock's seconds and reads
// 00:00:00 from the day's last second on, neither early nor a second late.
TEST_F(DailyHomeVisits, TheNewDayCountdownTurnsOnTheClocksSeconds) {
    Clock::SetNow(*Clock::Make(2026, 12, 25, 23, 59, 57, 500));  // 1.5 s before the last second
    Visit(kHomeSceneName);
    auto counters = engine->world().FindObjectsOfType<CountdownBeforeNewDay>();
    ASSERT_EQ(counters.size(), 1u);
    Text* label = counters[0]->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    test::FollowingClock clock(*engine, 1.0 / 60);
    // The first number is the wait since the previous entry, not a time from the start. From
    // 23:59:57.5 the clock passes 57.9, 58.1, 58.9 and 59.1, and the label shows 59 minus the
    // whole second: 2, 2, 1, 1, 0.
    const std::pair<double, const char*> moments[] = {
        {0, "00:00:02"}, {0.4, "00:00:02"}, {0.2, "00:00:01"}, {0.8, "00:00:01"}, {0.2, "00:00:00"}};
    double at = 0;
    for (const auto& [after, shown] : moments) {
        clock.Run(after);
        at += after;
        EXPECT_NE(label->text.find(shown), std::string::npos) << label->text << " at " << at << " s in";
    }
}

}  // namespace
}  // namespace lf
