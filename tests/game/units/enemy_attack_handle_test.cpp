/*
 * Checks how an attack handle turns named skeleton events into the hit and end callbacks of a
 * unit. Build() puts a figure and a handle on one object; within the next frames the handle
 * subscribes to the figure's animation state, and from then on events on track 0 reach the
 * callbacks, which Record() logs. Tests therefore step frames before playing an animation, then
 * compare the logged calls with the event times in the fixture skeleton.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "enemy_fixture.h"
#include "game/units/AttackEventHandle.h"

namespace lf {
namespace {

using testing::OccupantTest;

// A UI figure of the Beacon fixture: "Idle" carries OnBullet at 0.25 s; "Attack"
// carries "Hit" at 0.2, OnBullet at 0.3 and EndAttack at 0.5.
class AttackHandleTest : public OccupantTest {
protected:
    SkeletonGraphic* figure = nullptr;
    AttackEventHandle* handle = nullptr;
    std::vector<std::string> calls;
    std::vector<double> times;

    // Passing false leaves the figure out, so the handle finds no animation state. The callbacks
    // are given inside the scope, before the handle first runs.
    void Build(bool withFigure = true) {
        World::BuildScope scope;
        GameObject* object = room->CreateChild("Beacon");
        object->AddComponent<RectTransform>();
        if (withFigure) {
            figure = object->AddComponent<SkeletonGraphic>();
            figure->skeletonData = SkeletonData::LoadFile(std::string(LF_FIXTURE_DIR) + "/skeletons/units/Beacon.json");
            ASSERT_NE(figure->skeletonData, nullptr);
        }
        handle = object->AddComponent<AttackEventHandle>();
        handle->Initialize([this] { Record("hit"); }, [this] { Record("end"); });
    }
    // Fills both lists together, so times[i] is the moment of calls[i] until one list is cleared
    // on its own.
    void Record(const char* what) {
        calls.push_back(what);
        times.push_back(Time::time());
    }
    // Not looped, so each event of the attack comes once per call.
    void PlayAttack() { figure->animationState()->SetAnimation(0, "Attack", false); }
};

TEST_F(AttackHandleTest, HitAndEndEventsOfTheAttackCallBackAtTheirFrames) {
    Build();
    engine->StepFrames(2);
    ASSERT_TRUE(handle->Subscribed());
    const double start = Time::time();
    PlayAttack();
    // Runs past EndAttack at 0.5 s, the last event of the attack.
    StepSeconds(0.7);
    ASSERT_EQ(calls, (std::vector<std::string>{"hit", "end"})) << "the \"Hit\" event is not ours";
    // Seconds since the attack started, within one frame.
    EXPECT_NEAR(times[0] - start, 0.3, 1.5 * kFrame);
    EXPECT_NEAR(times[1] - start, 0.5, 1.5 * kFrame);
}

TEST_F(AttackHandleTest, MatchesByExactNameWhateverAnimationCarriesTheEvent) {
    Build();
    handle->onAttack = "onbullet";  // case matters: the attack's OnBullet no longer hits
    engine->StepFrames(2);
    PlayAttack();
    StepSeconds(0.7);
    EXPECT_EQ(calls, std::vector<std::string>{"end"});

    calls.clear();
    // Changed while already subscribed and still effective, so the name is compared when an event
    // arrives, not when the handle subscribes.
    handle->onAttack = "OnBullet";
    figure->animationState()->SetAnimation(0, "Idle", true);
    // The loop passes its 0.25 s mark twice in this time and stops short of a third.
    StepSeconds(2.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"hit", "hit"})) << "an idle carrying OnBullet hits on every pass";
}

TEST_F(AttackHandleTest, InitializeReplacesThePairAndEmptyCallbacksAreIgnored) {
    Build();
    engine->StepFrames(2);
    int second = 0;
    // Replaced after subscribing, so events must go to the current pair. EndAttack still arrives
    // at 0.5 s and meets a null callback, which has to be skipped.
    handle->Initialize([&] { ++second; }, nullptr);
    PlayAttack();
    StepSeconds(0.7);
    EXPECT_TRUE(calls.empty()) << "the first pair is gone";
    EXPECT_EQ(second, 1);
}

TEST_F(AttackHandleTest, WithoutAFigureOneErrorIsLoggedAndNothingFires) {
    std::vector<std::string> errors;
    // Installed before Build so that an error logged while the object is made is caught too.
    auto previous = Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    Build(false);
    // Many frames pass, yet a single error is expected: the failure is reported once and not on
    // every frame.
    StepSeconds(0.5);
    // Put back before the assertions: the sink refers to the local list, and a failing ASSERT
    // leaves the test at once.
    Log::SetSink(previous);
    EXPECT_FALSE(handle->Subscribed());
    EXPECT_EQ(handle->AnimationStateSource(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("animation-state"), std::string::npos) << errors[0];
}

TEST_F(AttackHandleTest, AFigureWithoutDataYetIsWaitedForFrameByFrame) {
    {
        World::BuildScope scope;
        GameObject* object = room->CreateChild("Late");
        object->AddComponent<RectTransform>();
        figure = object->AddComponent<SkeletonGraphic>();  // no data: no animation state yet
        handle = object->AddComponent<AttackEventHandle>();
        handle->Initialize([this] { Record("hit"); }, nullptr);
    }
    StepSeconds(0.2);
    EXPECT_FALSE(handle->Subscribed());
    figure->skeletonData = SkeletonData::LoadFile(std::string(LF_FIXTURE_DIR) + "/skeletons/units/Beacon.json");
    // Builds the animation state from the data just assigned; the handle, which has kept looking,
    // picks it up on the next frame.
    figure->Initialize(true);
    engine->StepFrames(1);
    EXPECT_TRUE(handle->Subscribed());
    PlayAttack();
    StepSeconds(0.7);
    EXPECT_EQ(calls, std::vector<std::string>{"hit"});
}

TEST_F(AttackHandleTest, DestroyingTheHandleDetachesIt) {
    Build();
    engine->StepFrames(2);
    ASSERT_EQ(figure->animationState()->event.Count(), 1u);
    // Destroys the component alone. The figure lives on and still plays its attack, so a listener
    // left on its event would be called.
    GameObject::Destroy(handle);
    engine->StepFrames(1);
    EXPECT_EQ(figure->animationState()->event.Count(), 0u);
    PlayAttack();
    StepSeconds(0.7);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace lf
