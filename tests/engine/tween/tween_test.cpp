/*
 * Runs tweens on a headless engine in fixed 0.01 s frames and checks transforms, callbacks and
 * manager counts at chosen moments. A fixture test creates objects, chains settings onto new
 * tweens, moves the clock on with Seconds and compares the result with a hand-worked value. Easing
 * is covered twice: as a plain function over the whole table, and through a moving object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

using namespace lf;

namespace {

// Frame time 0.01 s gives exact step counts for the times below.
class TweenTest : public ::testing::Test {
protected:
    Engine engine{{.headless = true, .fixedFrameTime = 0.01}};
    void Seconds(double s) { engine.RunFor(s); }
};

struct EaseCase {
    Ease ease;
    // May leave the 0 to 1 range: InBack pulls back to about -0.088 and OutElastic overshoots to
    // about 1.016, so a move has to pass such values on unclamped.
    float atHalf;  // value of a 0 -> 1 tween halfway through
};

class EaseAtHalf : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

// Fifty frames reach the middle of the move, where x must be 100 times the eased value, for
// example 25 for InQuad. The tolerance of 0.05 leaves only 0.0005 of error for the ease itself.
TEST_P(EaseAtHalf, MoveReachesEasedValueHalfwayAndExactEnd) {
    GameObject* o = GameObject::Create("o");
    Tween::MoveX(o, 100, 1.0f).SetEase(GetParam().ease);
    Seconds(0.5);
    EXPECT_NEAR(o->transform.position().x, 100 * GetParam().atHalf, 0.05) << EaseName(GetParam().ease);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(o->transform.position().x, 100);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(o->transform.position().x, 100) << "a completed tween stays put";
}

// The power eases give 0.5 to the power n, so InCubic is 0.125, and their Out forms give one minus
// that, 0.875. The ease name becomes the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseAtHalf,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InQuart, 0.0625f},
                      EaseCase{Ease::InQuint, 0.03125f}, EaseCase{Ease::InSine, 1 - std::cos(3.14159265f / 4)},
                      EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutBounce, 0.765625f},
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutElastic, 1.015625f}),
    [](const auto& info) { return std::string(EaseName(info.param.ease)); });

TEST(EaseTable, EveryEaseStartsAtZeroEndsAtOneAndHasItsName) {
    // Ease::Count marks the end, so an ease added before it is tested without touching this loop,
    // provided the values run from 0 without gaps.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(EaseValue(e, 0), 0) << EaseName(e);
        EXPECT_FLOAT_EQ(EaseValue(e, 1), 1) << EaseName(e);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_EQ(EaseFromName("NoSuchEase"), std::nullopt);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, DefaultEaseIsUsedWhenNoneIsNamed) {
    GameObject* o = GameObject::Create("o");
    Tween::MoveX(o, 1, 1.0f);
    Seconds(0.5);
    EXPECT_NEAR(o->transform.position().x, EaseValue(kDefaultEase, 0.5f), 1e-4);
}

TEST_F(TweenTest, DelayShiftsStartAndStartValueIsCapturedWhenItBegins) {
    GameObject* o = GameObject::Create("o");
    Tween::LocalMoveX(o, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Seconds(0.3);
    o->transform.SetLocalPosition({4, 0, 0});  // moved before the tween starts
    // The first 0.2 s uses up the delay and the other 0.5 s is half the move: 4 + (10 - 4) / 2 =
    // 7. A start value taken when the tween was created would give 5.
    Seconds(0.2 + 0.5);
    EXPECT_NEAR(o->transform.localPosition().x, 7, 0.01) << "halfway from 4 to 10";
}

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallbacksAtTheRightTimes) {
    GameObject* o = GameObject::Create("o");
    std::vector<std::string> events;
    Sequence seq(o->Handle());
    // Join starts together with the tween appended before it; being shorter, it adds no time. The
    // timeline is x from 0 to 1 s with scale from 0 to 0.5 s, a pause to 1.5 s, the callback, then
    // y until 2.5 s.
    seq.Append(Tween::LocalMoveX(o, 10, 1.0f).SetEase(Ease::Linear))
        .Join(Tween::Scale(o, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("cb@" + std::to_string(static_cast<int>(Time::time() * 100 + 0.5))); })
        .Append(Tween::LocalMoveY(o, 5, 1.0f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("y done"); }));
    seq.handle().OnComplete([&] { events.push_back("seq done"); });
    EXPECT_FLOAT_EQ(seq.handle().Duration(), 2.5f);

    Seconds(0.5);
    EXPECT_NEAR(o->transform.localPosition().x, 5, 0.01);
    EXPECT_NEAR(o->transform.localScale().x, 2, 0.01) << "joined tween runs alongside";
    Seconds(1.0);
    EXPECT_NEAR(o->transform.localPosition().x, 10, 1e-4);
    EXPECT_NEAR(o->transform.localPosition().y, 0, 1e-4) << "the interval holds";
    // Adding 0.5 before the cast rounds to whole hundredths, so 1.5 s reads as 150 despite
    // floating-point error. Comparing the whole list also catches a callback that fires twice.
    EXPECT_EQ(events, (std::vector<std::string>{"cb@150"}));
    Seconds(0.5);
    EXPECT_NEAR(o->transform.localPosition().y, 2.5, 0.01);
    Seconds(0.5);
    EXPECT_NEAR(o->transform.localPosition().y, 5, 1e-4);
    EXPECT_EQ(events, (std::vector<std::string>{"cb@150", "y done", "seq done"}));
    EXPECT_FALSE(seq.handle().IsActive());
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int steps = 0;
    Tween::LocalMoveX(a, 1, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; });
    Tween::LocalMoveX(b, 1, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // At 1.25 s the restarting tween is a quarter into its second loop, at 0.25, and the yoyo a
    // quarter of the way back, at 0.75.
    Seconds(1.25);
    EXPECT_NEAR(a->transform.localPosition().x, 0.25, 0.01);
    EXPECT_NEAR(b->transform.localPosition().x, 0.75, 0.01) << "yoyo comes back";
    Seconds(1.0);
    // The step callback fires at the end of each loop, the last included: two by 2.25 s, three by
    // 3.25 s.
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(b->transform.localPosition().x, 0, 1e-4) << "yoyo ends where it began";
    Seconds(1.0);
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(a->transform.localPosition().x, 1, 1e-4);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int completedA = 0, completedB = 0;
    auto ha = Tween::LocalMoveX(a, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completedA; });
    Tween::LocalMoveX(b, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completedB; });
    Seconds(0.5);
    // The flag chooses between stopping in place without a callback and jumping to the end value
    // with OnComplete called. Killing by object returns how many tweens it ended, here 1.
    ha.Kill(false);
    EXPECT_EQ(Tween::Kill(b, true), 1);
    EXPECT_NEAR(a->transform.localPosition().x, 5, 0.01) << "killed where it stood";
    EXPECT_FLOAT_EQ(b->transform.localPosition().x, 10) << "completed jumps to the end";
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(completedB, 1);
    Seconds(1.0);
    EXPECT_NEAR(a->transform.localPosition().x, 5, 0.01);
    EXPECT_EQ(completedB, 1);
    EXPECT_FALSE(ha.IsActive());
}

TEST_F(TweenTest, RotateFastTakesShortWayBeyond360TurnsFully) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform.SetLocalRotation(350);
    // From 350 to 10 the short way is +20, so the tween heads for 370 and is at 360 halfway. The
    // angle is not wrapped, which is why 360 and not 0 is expected below.
    Tween::Rotate(a, 10, 1.0f, RotateMode::Fast).SetEase(Ease::Linear);
    Tween::Rotate(b, 720, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(a->transform.localRotation(), 360, 0.1);
    EXPECT_NEAR(b->transform.localRotation(), 360, 0.1);
    Seconds(0.5);
    EXPECT_NEAR(b->transform.localRotation(), 720, 1e-3);
}

TEST_F(TweenTest, PunchScaleReturnsToBase) {
    GameObject* o = GameObject::Create("o");
    Tween::PunchScale(o, {0.1f, 0.1f, 0.1f}, 0.3f, 0, 1);
    Seconds(0.05);
    EXPECT_GT(o->transform.localScale().x, 1.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(o->transform.localScale().x, 1.0f);
}

TEST_F(TweenTest, TweenAndTimerDieWithTheirTarget) {
    GameObject* o = GameObject::Create("o");
    int fired = 0, updates = 0;
    Tween::Delay(o->Handle(), 0.5f, [&] { ++fired; });
    Tween::LocalMoveX(o, 10, 1.0f).OnUpdate([&] { ++updates; });
    Seconds(0.1);
    int before = updates;
    GameObject::Destroy(o);
    Seconds(1.0);
    EXPECT_EQ(fired, 0);
    // The object lives to the end of the frame it was destroyed in, so one more step runs.
    EXPECT_EQ(updates, before + 1) << "no step after the target is gone";
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ValueCounterAndRepeatingTimer) {
    std::vector<float> values;
    Tween::Value(0.0f, 10.0f, 0.5f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    int ticks = 0;
    // An empty handle ties the timer to no object. Ticks fall at 0.25, 0.5 and 0.75 s, so by 1 s
    // an unwanted fourth would show.
    Tween::Repeat({}, 0.25f, 3, [&] { ++ticks; });
    Seconds(1.0);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 10.0f);
    // The callback runs once per frame from the first step on, so index 24 is the 25th call, at
    // 0.25 s of 0.5 s.
    EXPECT_NEAR(values[24], 5.0f, 0.01);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledButNotUnscaled) {
    int scaled = 0, unscaled = 0;
    Tween::Delay({}, 0.2f, [&] { ++scaled; });
    Tween::Delay({}, 0.2f, [&] { ++unscaled; }).SetUnscaled();
    GameObject* popup = GameObject::Create("popup");
    Tween::Scale(popup, 2.0f, 0.2f).SetUnscaled();
    Time::SetTimeScale(0);
    Seconds(0.5);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_FLOAT_EQ(popup->transform.localScale().x, 2.0f);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    // The scaled timer still needs its whole 0.2 s from here, since the frozen frames counted for
    // nothing.
    Time::SetTimeScale(1);
    Seconds(0.2);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, CallbackMayStartNewTweenOnSameTarget) {
    GameObject* o = GameObject::Create("o");
    Tween::LocalMoveX(o, 1, 0.2f).SetEase(Ease::Linear).OnComplete([o] {
        Tween::LocalMoveX(o, 3, 0.2f).SetEase(Ease::Linear);
    });
    Seconds(0.2);
    // Still the first target: the tween started inside the callback must not have moved the object
    // in that same frame.
    EXPECT_FLOAT_EQ(o->transform.localPosition().x, 1);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(o->transform.localPosition().x, 3);
}

TEST_F(TweenTest, SequenceChildWithDestroyedTargetIsSkipped) {
    GameObject* keep = GameObject::Create("keep");
    GameObject* gone = GameObject::Create("gone");
    bool called = false;
    Sequence seq;
    seq.Append(Tween::LocalMoveX(gone, 5, 0.2f)).Append(Tween::LocalMoveX(keep, 5, 0.2f)).AppendCallback([&] {
        called = true;
    });
    // Destroyed before the first frame, so the first child has no target when its turn comes. The
    // sequence must still go on to the next child and the callback.
    GameObject::DestroyImmediate(gone);
    Seconds(0.5);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(keep->transform.localPosition().x, 5);
}


// What counts as motion that ends (the frame pacer keeps the full rate for it): a tween past its
// delay until it is done, a sequence; not a waiting timer, not an endless loop.
TEST_F(TweenTest, MovingCountsTweensThatMoveAndEndButNotTimersOrEndlessLoops) {
    GameObject* o = GameObject::Create("o");
    TweenManager& m = engine.tweens();
    EXPECT_EQ(m.MovingCount(), 0u);
    Tween::Delay(o->Handle(), 1.0f, [] {});
    Tween::LocalMoveY(o, 3, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Tween::Scale(o, 2, 1.0f).SetAmbient();
    Seconds(0.1);
    EXPECT_EQ(m.MovingCount(), 0u) << "a timer, an endless loop and an idle gesture move nothing that ends";
    Tween::LocalMoveX(o, 1, 0.5f).SetDelay(0.3f);
    Seconds(0.1);
    EXPECT_EQ(m.MovingCount(), 0u) << "still in its delay";
    // This is 0.4 s after the move was created: 0.3 s of delay and 0.1 s of motion. The next 0.5 s
    // takes it past its end at 0.8 s.
    Seconds(0.3);
    EXPECT_EQ(m.MovingCount(), 1u) << "moving";
    Seconds(0.5);
    EXPECT_EQ(m.MovingCount(), 0u) << "done";
    Sequence seq(o->Handle());
    seq.Append(Tween::LocalMoveX(o, 2, 0.2f)).Append(Tween::LocalMoveX(o, 0, 0.2f));
    Seconds(0.1);
    EXPECT_EQ(m.MovingCount(), 1u) << "a sequence counts once, not per child";
    Seconds(0.4);
    EXPECT_EQ(m.MovingCount(), 0u);
    EXPECT_GE(m.ActiveCount(), 1u) << "the endless loop still runs";
}

}  // namespace
