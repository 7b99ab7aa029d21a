/*
 * Runs small UI motion components on a headless engine and checks the transform they leave at
 * chosen moments of simulated time. A test builds its objects, adds the component under test and
 * then, where motion matters, moves time on through Seconds() or StepFrames(), so a wait costs
 * frames and not real time. Expected values follow from start, end and duration, with tolerances
 * of about a frame of motion where the exact frame may differ. Components whose fields must be in
 * place before they wake are built inside a World::BuildScope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HammerAnimation.h"
#include "game/ui/JumpAnimation.h"
#include "game/ui/MoveOutAnimation.h"
#include "game/ui/MoveTo.h"
#include "game/ui/ScaleAnimation.h"
#include "game/ui/SlideShow.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/TurnAroundAnimation.h"
#include "game/ui/WavyAnimation.h"

namespace lf {
namespace {

// The motion components on a headless engine with a fixed frame of 1/100 s.
class UiAnimationTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.01;
    void SetUp() override { engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = kFrame}); }
    void TearDown() override { engine.reset(); }
    // Rounds to the nearest frame because dividing such decimals can land a hair below the whole
    // number, and a plain cast would then drop a frame. With kFrame at 0.01, 0.35 s gives 35
    // frames.
    void Seconds(double s) { engine->StepFrames(static_cast<int>(std::lround(s / kFrame))); }
    // Tweens still bound to the object.
    static int TweensOn(GameObject* o) { return Tween::Kill(o->Handle()); }
    std::unique_ptr<Engine> engine;
};

TEST_F(UiAnimationTest, ScaleAnimationPulsesBetweenItsStartScaleAndItsEndValue) {
    GameObject* o = GameObject::Create("Pulse");
    o->transform.SetLocalScale(Vec3(2, 2, 2));
    auto* pulse = o->AddComponent<ScaleAnimation>();
    // Set before the first frame, as is the scale of 2, so Start sees both: the pulse then runs
    // between 2 and 3.
    pulse->SetEndValue(Vec3(3, 3, 3));
    engine->StepFrames(1);  // Start
    EXPECT_EQ(pulse->StartValue().x, 2);
    // One leg lasts a second by default: 2.5 at 0.5 s, 3 at 1 s, back to 2 at 2 s and 2.5 again at
    // 2.5 s. A frame moves the scale by 0.01, so 0.02 allows for the frame spent on Start.
    Seconds(0.5);
    EXPECT_NEAR(o->transform.localScale().x, 2.5, 0.02) << "linear by default";
    Seconds(0.5);
    EXPECT_NEAR(o->transform.localScale().x, 3, 0.02);
    Seconds(1);
    EXPECT_NEAR(o->transform.localScale().x, 2, 0.02) << "back to the start scale";
    Seconds(0.5);
    EXPECT_NEAR(o->transform.localScale().x, 2.5, 0.02) << "and again";
}

TEST_F(UiAnimationTest, ScaleAnimationWithoutLoopStopsAtTheEndValueAndDyingKillsItsTweens) {
    GameObject* once = GameObject::Create("Once");
    auto* a = once->AddComponent<ScaleAnimation>();
    // Adding the component does not start the tween yet, so loop and duration can still be changed
    // before the first frame. The end value stays at its default, 1.1.
    a->isLoop = false;
    a->SetDuration(0.2f);
    Seconds(1);
    EXPECT_NEAR(once->transform.localScale().x, 1.1, 1e-4);
    GameObject* idle = GameObject::Create("Idle");
    idle->AddComponent<ScaleAnimation>()->loopOnAwake = false;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(idle->transform.localScale().x, 1);

    GameObject* looping = GameObject::Create("Loop");
    looping->AddComponent<ScaleAnimation>();
    Seconds(0.3);
    // The count covers the whole tween manager, which is why the check is for fewer than before
    // and not for zero.
    const size_t before = Tween::Manager().ActiveCount();
    GameObject::Destroy(looping);
    engine->StepFrames(2);
    EXPECT_LT(Tween::Manager().ActiveCount(), before) << "no tween outlives its element";
}

TEST_F(UiAnimationTest, JumpAnimationHopsFromTheOriginThenPausesAndStopsWhenDisabled) {
    GameObject* o = GameObject::Create("Jump");
    o->transform.SetLocalPosition(Vec3(40, 30, 0));
    o->AddComponent<JumpAnimation>();  // defaults: 20 up, 0.7 s, scale 1.2
    // No frame has run since AddComponent, so the move from (40, 30) to the origin must happen
    // inside that call.
    EXPECT_EQ(o->transform.localPosition().x, 0) << "set to the origin when enabled";
    EXPECT_EQ(o->transform.localPosition().y, 0);
    // Half of the 0.7 s hop, so both height and scale are at their peak.
    Seconds(0.35);
    EXPECT_NEAR(o->transform.localPosition().y, 20, 0.1);
    EXPECT_NEAR(o->transform.localScale().x, 1.2, 0.01);
    Seconds(0.35);
    EXPECT_NEAR(o->transform.localPosition().y, 0, 0.1);
    EXPECT_NEAR(o->transform.localScale().x, 1, 0.01);
    // The hop ended at 0.7 s and the pause lasts until 1.4 s. This stops at 1.3 s, still resting;
    // the next step reaches 1.5 s, 0.1 s into the second hop.
    Seconds(0.6);
    EXPECT_NEAR(o->transform.localPosition().y, 0, 0.1) << "the pause of one duration";
    Seconds(0.2);
    EXPECT_GT(o->transform.localPosition().y, 5) << "the next hop";
    o->SetActive(false);
    // Read after disabling, so the later comparison can be exact: nothing may move the object from
    // here on.
    const float y = o->transform.localPosition().y;
    Seconds(0.5);
    EXPECT_EQ(o->transform.localPosition().y, y) << "disabled: it stops";
}

TEST_F(UiAnimationTest, JumpAnimationWaitsItsDelayFirst) {
    GameObject* o = GameObject::Create("Late");
    {
        // Outside a scope the component acts within AddComponent, as the test above shows. The
        // scope holds that back until the delay is set.
        World::BuildScope scope;
        auto* jump = o->AddComponent<JumpAnimation>();
        jump->delay = 0.5f;
    }
    Seconds(0.45);
    EXPECT_EQ(o->transform.localPosition().y, 0);
    // Now at 0.85 s, which is 0.35 s past the delay and thus near the top of the hop; 5 is a loose
    // lower bound.
    Seconds(0.4);
    EXPECT_GT(o->transform.localPosition().y, 5);
}

TEST_F(UiAnimationTest, WavyAnimationBobsAroundWhereItStarted) {
    GameObject* o = GameObject::Create("Wavy");
    o->transform.SetLocalPosition(Vec3(0, 12, 0));
    auto* wavy = o->AddComponent<WavyAnimation>();
    engine->StepFrames(1);
    // The origin is whatever height the object has when Start runs. With the default bob of 5 up
    // in 0.5 s, y goes 12, 17, 12, 17 at each half second.
    EXPECT_EQ(wavy->OriginY(), 12);
    Seconds(0.5 - kFrame);  // the frame that ran Start also took the sequence's first step
    EXPECT_NEAR(o->transform.localPosition().y, 17, 0.05);
    Seconds(0.5);
    EXPECT_NEAR(o->transform.localPosition().y, 12, 0.05);
    Seconds(0.5);
    EXPECT_NEAR(o->transform.localPosition().y, 17, 0.05) << "forever";
}

TEST_F(UiAnimationTest, TurnAroundSpinsAFullTurnEveryTenthOfASecond) {
    GameObject* o = GameObject::Create("Spinner");
    o->AddComponent<TurnAroundAnimation>();
    engine->StepFrames(1);
    // A turn takes ten frames, so five more frames make 180 degrees, or 216 if the first frame
    // already turned it. The tolerance of 37 covers that one extra frame.
    Seconds(0.05);
    EXPECT_NEAR(o->transform.localRotation(), 180, 37) << "half a turn, within a frame (36 degrees)";
    // Ten more turns: a tween that played a single turn would have ended long before, so an active
    // one shows that the spin repeats.
    Seconds(1.0);
    EXPECT_TRUE(o->GetComponent<TurnAroundAnimation>()->run().IsActive());
}

TEST_F(UiAnimationTest, HammerSwingsBetweenNinetyAndZeroAndDisablingRestoresItsRotation) {
    GameObject* o = GameObject::Create("Hammer");
    o->transform.SetLocalRotation(15);
    o->AddComponent<HammerAnimation>();
    // Each leg takes a second: 90 at 1 s, 45 halfway down at 1.5 s, 0 at 2 s.
    Seconds(1);
    EXPECT_NEAR(o->transform.localRotation(), 90, 0.5);
    Seconds(0.5);
    EXPECT_NEAR(o->transform.localRotation(), 45, 1);
    Seconds(0.5);
    EXPECT_NEAR(o->transform.localRotation(), 0, 0.5);
    Seconds(0.4);
    // Disabled 0.4 s past the zero point, in the middle of a swing, so the 15 can only come from
    // the rotation being restored.
    o->SetActive(false);
    EXPECT_FLOAT_EQ(o->transform.localRotation(), 15) << "back to the rotation it had when enabled";
    Seconds(1);
    EXPECT_FLOAT_EQ(o->transform.localRotation(), 15) << "no swing goes on while disabled";
}

TEST_F(UiAnimationTest, MoveOutTwiceGoesTwiceAsFarResetReturnsToTheFirstOrigin) {
    GameObject* o = GameObject::Create("Panel");
    o->transform.SetLocalPosition(Vec3(10, 20, 0));
    auto* move = o->AddComponent<MoveOutAnimation>();
    move->direction = DirectionMoveOut::LEFT;
    move->Play();
    Seconds(0.6);
    EXPECT_NEAR(o->transform.localPosition().x, -90, 0.01);
    // The second move starts where the first ended: 10 - 100 = -90, then -90 - 100 = -190. The
    // remembered origin is not taken anew, which is why Reset goes back to (10, 20) and not to
    // -90.
    move->Play();
    Seconds(0.6);
    EXPECT_NEAR(o->transform.localPosition().x, -190, 0.01);
    EXPECT_NEAR(o->transform.localPosition().y, 20, 0.01);
    move->Reset();
    // No frame is stepped after Reset, so it must set the position at once and not tween back.
    EXPECT_EQ(o->transform.localPosition().x, 10);
    EXPECT_EQ(o->transform.localPosition().y, 20);

    GameObject* top = GameObject::Create("Top");
    auto* up = top->AddComponent<MoveOutAnimation>();
    up->delay = 0.2f;
    up->Reset();  // nothing taken yet: stays
    // The direction is left at its default, which moves up by 100. At 0.15 s the 0.2 s delay still
    // holds; at 0.75 s the move has had 0.55 s and is complete.
    up->Play();
    Seconds(0.15);
    EXPECT_EQ(top->transform.localPosition().y, 0) << "waits its delay";
    Seconds(0.6);
    EXPECT_NEAR(top->transform.localPosition().y, 100, 0.01);
}

TEST_F(UiAnimationTest, MoveToMovesOnceByItsOffsetAfterItsDelay) {
    GameObject* o = GameObject::Create("Mover");
    o->transform.SetLocalPosition(Vec3(1, 2, 0));
    {
        // Offset, duration and delay must all be set before the component wakes, as it plays by
        // itself without a Play call.
        World::BuildScope scope;
        auto* m = o->AddComponent<MoveTo>();
        m->Offset = Vec3(10, 0, 0);
        m->Duration = 1;
        m->Delay = 0.5f;
    }
    // Exactly the delay, so x is still 1. One frame of motion is 0.1, hence the tighter 0.05 here.
    Seconds(0.5);
    EXPECT_NEAR(o->transform.localPosition().x, 1, 0.05);
    // Half of the one-second move: 1 + 10 / 2 = 6. The next wait ends 0.5 s after the move is
    // over, and x stays at 11, so it does not repeat.
    Seconds(0.5);
    EXPECT_NEAR(o->transform.localPosition().x, 6, 0.2) << "linear";
    Seconds(1);
    EXPECT_NEAR(o->transform.localPosition().x, 11, 0.01);
}

TEST_F(UiAnimationTest, ToggleShowsItsMarkExactlyWhenChecked) {
    GameObject* o = GameObject::Create("Toggle");
    GameObject* mark = o->CreateChild("Check");
    auto* toggle = o->AddComponent<ToggleButton>();
    toggle->bg = mark;
    // The mark is switched inside the call; no frame is needed for it to follow.
    toggle->SetIsCheck(true);
    EXPECT_TRUE(toggle->isCheck());
    EXPECT_TRUE(mark->activeSelf());
    toggle->SetIsCheck(false);
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(UiAnimationTest, ASlideShowThreeViewportsWideAllowsThreeMovesRight) {
    GameObject* root = GameObject::Create("Slides");
    GameObject* view = root->CreateChild("Viewport");
    auto* viewport = view->AddComponent<RectTransform>();
    viewport->SetSize(Vec2(200, 100));
    GameObject* contentObject = view->CreateChild("Content");
    auto* content = contentObject->AddComponent<RectTransform>();
    content->SetSize(Vec2(600, 100));
    GameObject* prev = root->CreateChild("Prev");
    GameObject* next = root->CreateChild("Next");
    SlideShow* show = nullptr;
    {
        // The slide show needs its viewport, content and buttons wired before it wakes, so
        // everything is assigned within one scope.
        World::BuildScope scope;
        show = root->AddComponent<SlideShow>();
        show->viewport = viewport;
        show->content = content;
        show->duration = 0.1f;
        show->previousButton = prev;
        show->nextButton = next;
    }
    engine->StepFrames(1);
    EXPECT_FALSE(prev->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    Seconds(0.6);
    // Content width over viewport width: 600 / 200 = 3 moves, so the index runs from 0 to 3.
    EXPECT_EQ(show->Max(), 3);
    // Later positions are measured from here, so the test does not depend on where the content is
    // first placed.
    const float x0 = contentObject->transform.localPosition().x;
    // One click more than there are moves, to reach the end stop. Each wait is twice the 0.1 s
    // duration, so a slide has finished before the next click.
    for (int i = 0; i < 4; ++i) {
        show->OnClickNext();
        Seconds(0.2);
    }
    EXPECT_EQ(show->Current(), 3);
    EXPECT_NEAR(contentObject->transform.localPosition().x, x0 - 600, 0.01) << "the fourth click does nothing";
    EXPECT_FALSE(next->activeSelf());
    EXPECT_TRUE(prev->activeSelf());
    // One move back from the end: index 2, with the content 2 * 200 = 400 left of its start. The
    // next button returns because there is again somewhere to go.
    show->OnClickPrevious();
    Seconds(0.2);
    EXPECT_EQ(show->Current(), 2);
    EXPECT_NEAR(contentObject->transform.localPosition().x, x0 - 400, 0.01);
    EXPECT_TRUE(next->activeSelf());
}

}  // namespace
}  // namespace lf
