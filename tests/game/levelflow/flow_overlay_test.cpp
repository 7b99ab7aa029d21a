/*
 * Checks three pieces of the level screen on their own, with no game scene: the fight overlay's
 * timeline, the level label and the full-screen fire. Each test builds its object by hand or from
 * a registered prefab, then moves time on through the engine, since animation and Start need
 * frames to run. The fixture clears the shared event lists before and after, because a listener
 * left there would outlive the object it belongs to.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonComponent.h"
#include "engine/app/Engine.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/GameLocalization.h"
#include "game/core/Localize.h"
#include "game/levelflow/FighterOverlay.h"
#include "game/levelflow/FireFull.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelflow/LevelText.h"

namespace lf {
namespace {

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        EventController::ClearAll();
        // At 100 frames a second the times below are whole numbers of frames: 0.24 s is 24 frames,
        // one short of the quarter second at which the growth starts.
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 100});
    }
    void TearDown() override {
        engine.reset();
        EventController::ClearAll();
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(OverlayTest, TheFightOverlayGrowsHoldsFadesAndIsGoneAfterTwoAndThreeQuarterSeconds) {
    FighterOverlay::RegisterTemplate("prefabs/FighterOverlayTest");
    GameObject* o = PrefabLibrary::Find("prefabs/FighterOverlayTest").Instantiate();
    auto* overlay = o->GetComponent<FighterOverlay>();
    ASSERT_NE(overlay, nullptr);
    // The Ref turns false once the overlay is destroyed. The raw pointers dangle by then, so the
    // last check goes through the Ref alone.
    Ref<FighterOverlay> ref = overlay;
    SkeletonGraphic* fig = overlay->skeletonGraphic.Get();
    ASSERT_NE(fig, nullptr);
    EXPECT_TRUE(fig->valid());
    EXPECT_EQ(fig->color().a, 0);
    EXPECT_EQ(fig->gameObject().transform.localScale().x, 0);
    engine->RunFor(0.24);
    EXPECT_EQ(fig->gameObject().transform.localScale().x, 0);  // the first quarter waits
    engine->RunFor(0.5);
    // At 0.74 s the figure is about half-way through its growth, which runs from 0.25 s to 1.25 s,
    // so only a value above zero is asked for.
    EXPECT_GT(fig->gameObject().transform.localScale().x, 0);
    EXPECT_GT(fig->color().a, 0);
    engine->RunFor(0.66);  // 1.4 s: arrived at 1.25 s, the burst went off 0.1 s later
    EXPECT_FLOAT_EQ(fig->gameObject().transform.localScale().x, 1);
    EXPECT_FLOAT_EQ(fig->color().a, 1);
    EXPECT_TRUE(overlay->particle->IsPlaying());
    ASSERT_NE(fig->animationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(fig->animationState()->GetCurrent(0)->name(), "Idle");
    engine->RunFor(1.0);  // 2.4 s: fading since 2.25 s
    // At 2.4 s the fade is 0.15 s into the half second that ends at 2.75 s: figure and image are
    // both dimmer, but the object still exists.
    EXPECT_LT(fig->color().a, 1);
    EXPECT_LT(overlay->image->color.a, 1);
    EXPECT_TRUE(ref);
    engine->RunFor(0.4);  // 2.8 s
    EXPECT_FALSE(ref);
}

TEST_F(OverlayTest, TheLevelLabelShowsTheCurrentLevelPlusOneAndFollowsIt) {
    GameLocalization::Init();
    GameObject* go = GameObject::Create("LevelText");
    Text* text;
    LevelText* label;
    {
        // The label and its Localize are wired inside the scope, because the text is expected to
        // be right as soon as the scope closes, before any frame has run.
        World::BuildScope scope;
        text = go->AddComponent<Text>();
        auto* loc = go->AddComponent<Localize>();
        loc->target = text;
        loc->Term = "LevelText_txtLevel";
        label = go->AddComponent<LevelText>();
        label->level = loc;
    }
    EXPECT_EQ(text->text, "Level 1");  // level 0 is shown as level 1, from creation on
    int others = 0;
    // Stands for a listener that was there earlier. Start replaces the list instead of adding to
    // it, so the count is 1 afterwards and this counter stays at 0.
    EventController::CurrentLevelChanged.Add([&] { ++others; });
    engine->StepFrames(1);  // Start: the label becomes the only listener
    EXPECT_EQ(EventController::CurrentLevelChanged.Count(), 1u);
    // No frame is stepped between the change and the check: the label must update within the event
    // call itself.
    Data::SetCurrentLevel(41);
    EXPECT_EQ(text->text, "Level 42");
    EXPECT_EQ(others, 0);
}

TEST_F(OverlayTest, TheFullScreenFirePlaysItsEffect) {
    GameObject* go = GameObject::Create("Fire");
    ParticleEmitter* fx;
    FireFull* fire;
    {
        World::BuildScope scope;
        fx = go->AddComponent<ParticleEmitter>();
        fx->playOnAwake = false;
        fire = go->AddComponent<FireFull>();
        fire->Fx = fx;
    }
    // One frame gives the components their Start, which shows that the effect stays quiet until
    // Show is called.
    engine->StepFrames(1);
    EXPECT_FALSE(fx->IsPlaying());
    fire->Show();
    EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(OverlayTest, WithReducedMotionTheFireIsAStillGlowShownAtTheSameMoment) {
    // Runs the same steps under both settings. With false the emitter plays and the glow stays
    // inactive; with true it is the other way round.
    for (bool reduced : {false, true}) {
        Data::SetReducedMotion(reduced);
        GameObject* go = GameObject::Create("Fire");
        ParticleEmitter* fx;
        SpriteRenderer* glow;
        FireFull* fire;
        {
            World::BuildScope scope;
            fx = go->AddComponent<ParticleEmitter>();
            fx->playOnAwake = false;
            glow = GameObject::Create("Glow", go)->AddComponent<SpriteRenderer>();
            // The glow starts inactive, so finding it active later can only come from Show.
            glow->gameObject().SetActive(false);
            fire = go->AddComponent<FireFull>();
            fire->Fx = fx;
            fire->Glow = glow;
        }
        engine->StepFrames(1);
        fire->Show();
        engine->StepFrames(10);
        EXPECT_EQ(fx->IsPlaying(), !reduced) << "reduced " << reduced;
        EXPECT_EQ(glow->gameObject().activeSelf(), reduced) << "reduced " << reduced;
        GameObject::Destroy(go);
        engine->StepFrames(1);
    }
}

}  // namespace
}  // namespace lf
