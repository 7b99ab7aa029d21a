#include <gtest/gtest.h>

#include <memory>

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
#include "engine/ui/UISystem.h"
#include "game/ads/AdsController.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/SceneNames.h"
#include "game/daily/DailyRewardController.h"
#include "game/levelflow/GameSceneBuilder.h"

namespace lf {
namespace {

// The calendar's cooldown controller across home visits, in the real scenes.
class DailyHomeVisits : public test::HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        Clock::SetNow(*Clock::Make(2026, 12, 25, 9, 30));
        Data::SetInt(Constants::CURRENT_LEVEL, 3);
        Data::SetString("DateInitialized", "2026-12-23T10:00:00");
        MakeEngine(RegisterGameScenes);
    }
    void Visit(const char* scene) {
        ASSERT_TRUE(engine->world().LoadSceneNow(scene));
        engine->StepFrames(3);
    }
};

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

}  // namespace
}  // namespace lf
