#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "anim_test_util.h"

using namespace lf;
using namespace lf::test;

namespace {

struct Fired {
    std::string what;   // "start Attack", "event OnBullet", ...
    double trackTime;   // of the entry when it fired
};

// Collects every notification of a state in order.
struct Recorder {
    std::vector<Fired> log;
    void Attach(AnimationState& s) {
        s.start.Add([this](TrackEntry& e) { log.push_back({"start " + e.name(), e.trackTime()}); });
        s.interrupt.Add([this](TrackEntry& e) { log.push_back({"interrupt " + e.name(), e.trackTime()}); });
        s.end.Add([this](TrackEntry& e) { log.push_back({"end " + e.name(), e.trackTime()}); });
        s.complete.Add([this](TrackEntry& e) { log.push_back({"complete " + e.name(), e.trackTime()}); });
        s.event.Add([this](TrackEntry&, const Event& ev) { log.push_back({"event " + ev.name, 0}); });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& f : log) out.push_back(f.what);
        return out;
    }
    size_t Count(const std::string& what) const {
        size_t n = 0;
        for (auto& f : log) n += f.what == what;
        return n;
    }
};

class AnimationStateTest : public FigureTest {};

TEST_F(AnimationStateTest, EventsFireAtTheirKeyTimesInTimeOrder) {
    auto* fig = MakeFigure("Idle");
    AnimationState& state = *fig->animationState();
    std::vector<std::pair<std::string, double>> seen;
    state.event.Add([&](TrackEntry& e, const Event& ev) { seen.push_back({ev.name, e.trackTime()}); });
    auto entry = state.SetAnimation(0, "Attack", false);
    ASSERT_TRUE(entry);
    engine.StepFrames(70);
    ASSERT_EQ(seen.size(), 2u);
    // The file lists EndAttack first; events fire in time order.
    EXPECT_EQ(seen[0].first, "OnBullet");
    EXPECT_EQ(seen[1].first, "EndAttack");
    const double frame = 1.0 / 60;
    EXPECT_GE(seen[0].second, 0.35 - 1e-6);
    EXPECT_LT(seen[0].second, 0.35 + frame);
    EXPECT_GE(seen[1].second, 0.9 - 1e-6);
    EXPECT_LT(seen[1].second, 0.9 + frame);
}

TEST_F(AnimationStateTest, EventPayloadAndSubscriptionByName) {
    auto* fig = MakeFigure();
    AnimationState& state = *fig->animationState();
    int hits = 0, payload = 0, ends = 0;
    state.OnEvent("OnBullet", [&](TrackEntry&, const Event& ev) {
        ++hits;
        payload = ev.intValue;
    });
    state.OnEvent("EndAttack", [&](TrackEntry&, const Event&) { ++ends; });
    state.SetAnimation(0, "Blink", true);  // Tick / Tock events only: neither subscriber fires
    engine.StepFrames(30);
    state.SetAnimation(0, "Attack", false);
    engine.StepFrames(60);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(payload, 7);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimationStateTest, CompleteOnceAtTheEndOfANonLoopingAnimationAndItHoldsTheLastPose) {
    auto* fig = MakeFigure();
    AnimationState& state = *fig->animationState();
    Recorder r;
    r.Attach(state);
    state.SetAnimation(0, "Die", false);
    engine.StepFrames(29);
    EXPECT_EQ(r.Count("complete Die"), 0u) << "0.5 s animation, 29 frames";
    engine.StepFrames(1);
    EXPECT_EQ(r.Count("complete Die"), 1u);
    engine.StepFrames(120);
    EXPECT_EQ(r.Count("complete Die"), 1u);
    EXPECT_EQ(r.Count("end Die"), 0u) << "a finished animation stays current until replaced";
    int body = data->FindBone("body");
    EXPECT_NEAR(fig->skeleton()->pose().bones[static_cast<size_t>(body)].rotation, -90, 1e-3);
}

TEST_F(AnimationStateTest, CompleteAndEventsAtEveryLoopOfALoopingAnimation) {
    auto* fig = MakeFigure();
    AnimationState& state = *fig->animationState();
    Recorder r;
    r.Attach(state);
    state.SetAnimation(0, "Blink", true);  // 1 s; Tick at 0 and 0.5, Tock at 1.0
    engine.StepFrames(60 * 3 + 30);        // 3.5 s
    EXPECT_EQ(r.Count("complete Blink"), 3u);
    EXPECT_EQ(r.Count("event Tock"), 3u);
    // Tick at 0 fires at the start of each of the four passes, Tick at 0.5 in each of them.
    EXPECT_EQ(r.Count("event Tick"), 8u);
    // Each loop: Tock (at the end) before complete, then the next pass's Tick at 0.
    auto names = r.Names();
    auto firstComplete = std::find(names.begin(), names.end(), "complete Blink");
    ASSERT_NE(firstComplete, names.end());
    EXPECT_EQ(*(firstComplete - 1), "event Tock");
    EXPECT_EQ(*(firstComplete + 1), "event Tick");
}

TEST_F(AnimationStateTest, BigStepCrossingSeveralLoopsReportsEachOne) {
    auto data2 = LoadDummy();
    AnimationState state(std::make_shared<AnimationStateData>(data2));
    Recorder r;
    r.Attach(state);
    state.SetAnimation(0, "Blink", true);
    state.Update(2.6f);
    state.Drain();
    EXPECT_EQ(r.Count("complete Blink"), 2u);
    EXPECT_EQ(r.Count("event Tock"), 2u);
    EXPECT_EQ(r.Count("event Tick"), 6u);
}

TEST_F(AnimationStateTest, MissingAnimationIsLoggedOnceAndKeepsTheCurrentOne) {
    auto* fig = MakeFigure("Idle");
    AnimationState& state = *fig->animationState();
    engine.StepFrames(10);
    double before = state.GetCurrent(0)->trackTime();
    LogCapture logs;
    EXPECT_EQ(state.SetAnimation(0, "NoSuchAnimation", false), nullptr);
    EXPECT_EQ(state.SetAnimation(0, "NoSuchAnimation", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "NoSuchAnimation", true), nullptr);
    EXPECT_EQ(logs.Count("NoSuchAnimation"), 1u);
    ASSERT_TRUE(state.GetCurrent(0));
    EXPECT_EQ(state.GetCurrent(0)->name(), "Idle");
    engine.StepFrames(1);
    EXPECT_GT(state.GetCurrent(0)->trackTime(), before) << "the old animation keeps running";
}

TEST_F(AnimationStateTest, ReplacingInterruptsThenEndsTheOldAndStartsTheNew) {
    auto* fig = MakeFigure();
    AnimationState& state = *fig->animationState();
    Recorder r;
    r.Attach(state);
    state.SetAnimation(0, "Idle", true);
    engine.StepFrames(5);
    state.SetAnimation(0, "Attack", false);
    engine.StepFrames(1);
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"start Idle", "interrupt Idle", "start Attack", "end Idle"}));
}

TEST_F(AnimationStateTest, CallbacksMaySetANewAnimationWhileTheQueueDrains) {
    auto* fig = MakeFigure();
    AnimationState& state = *fig->animationState();
    Recorder r;
    r.Attach(state);
    // The attack's end event returns to idle, as the game's attack handle does.
    state.OnEvent("EndAttack", [&](TrackEntry&, const Event&) { state.SetAnimation(0, "Idle", true); });
    state.SetAnimation(0, "Attack", false);
    engine.StepFrames(60);
    ASSERT_TRUE(state.GetCurrent(0));
    EXPECT_EQ(state.GetCurrent(0)->name(), "Idle");
    auto names = r.Names();
    auto it = std::find(names.begin(), names.end(), "event EndAttack");
    ASSERT_NE(it, names.end());
    // The rest of this frame's queue first, then what the callback queued, in the same drain.
    ASSERT_GE(names.end() - it, 4);
    EXPECT_EQ(*(it + 1), "complete Attack");
    EXPECT_EQ(*(it + 2), "interrupt Attack");
    EXPECT_EQ(*(it + 3), "start Idle");
    EXPECT_FALSE(state.HasQueuedEvents());
}

TEST_F(AnimationStateTest, EntryCallbacksRunBeforeStateListenersAndListenersCanRemoveThemselves) {
    auto* fig = MakeFigure();
    AnimationState& state = *fig->animationState();
    std::vector<std::string> order;
    ListenerId self = 0;
    self = state.complete.Add([&](TrackEntry&) {
        order.push_back("state");
        state.complete.Remove(self);
    });
    auto e = state.SetAnimation(0, "Blink", true);
    e->onComplete = [&](TrackEntry&) { order.push_back("entry"); };
    engine.StepFrames(60 * 2 + 5);
    EXPECT_EQ(order, (std::vector<std::string>{"entry", "state", "entry"}));
}

TEST_F(AnimationStateTest, EventsAreQueuedByUpdateAndDeliveredByDrain) {
    AnimationState state(std::make_shared<AnimationStateData>(data));
    int events = 0;
    state.event.Add([&](TrackEntry&, const Event&) { ++events; });
    state.SetAnimation(0, "Attack", false);
    state.Update(0.5f);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(state.HasQueuedEvents());
    state.Drain();
    EXPECT_EQ(events, 1);
}

TEST_F(AnimationStateTest, AddAnimationFollowsTheCurrentOne) {
    AnimationState state(std::make_shared<AnimationStateData>(data));
    Recorder r;
    r.Attach(state);
    state.SetAnimation(0, "Die", false);   // 0.5 s
    state.AddAnimation(0, "Idle", true);   // at its end
    for (int i = 0; i < 29; ++i) state.Update(1.0f / 60);
    state.Drain();
    EXPECT_EQ(state.GetCurrent(0)->name(), "Die");
    state.Update(1.0f / 60);
    state.Update(1.0f / 60);
    state.Drain();
    ASSERT_TRUE(state.GetCurrent(0));
    EXPECT_EQ(state.GetCurrent(0)->name(), "Idle");
    EXPECT_EQ(r.Count("complete Die"), 1u);
    EXPECT_EQ(r.Count("start Idle"), 1u);
}

TEST_F(AnimationStateTest, ClearTrackEndsItAndReturnsBonesToSetup) {
    auto* fig = MakeFigure("Attack", false);
    AnimationState& state = *fig->animationState();
    Recorder r;
    r.Attach(state);
    engine.StepFrames(18);
    int hand = data->FindBone("handR");
    EXPECT_GT(fig->skeleton()->pose().bones[static_cast<size_t>(hand)].rotation, 10);
    state.ClearTrack(0);
    EXPECT_EQ(r.Count("end Attack"), 1u);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(fig->skeleton()->pose().bones[static_cast<size_t>(hand)].rotation, 0);
}

// ---------------------------------------------------------------- mixing ------

TEST_F(AnimationStateTest, MixDurationBlendsFromTheOldPoseToTheNew) {
    AnimationState state(std::make_shared<AnimationStateData>(data));
    Skeleton sk(data);
    int hand = data->FindBone("handR"), head = data->FindBone("head");
    auto handRot = [&] { return sk.pose().bones[static_cast<size_t>(hand)].rotation; };
    auto headX = [&] { return sk.pose().bones[static_cast<size_t>(head)].x; };

    state.SetAnimation(0, "Idle", true);  // hand at 0, head at setup x 0
    state.Update(0.1f);
    state.Apply(sk);
    EXPECT_NEAR(handRot(), 0, 1e-4);

    auto turn = state.SetAnimation(0, "Turn", true);  // hand at 80, head x 0.4
    turn->mixDuration = 0.4f;
    state.Update(0.1f);
    state.Apply(sk);
    EXPECT_NEAR(handRot(), 20, 1e-3) << "a quarter into the crossfade";
    EXPECT_NEAR(headX(), 0.1f, 1e-4) << "a bone only the new animation keys fades in from its setup pose";
    state.Update(0.1f);
    state.Apply(sk);
    EXPECT_NEAR(handRot(), 40, 1e-3);
    state.Update(0.25f);
    state.Drain();
    state.Apply(sk);
    EXPECT_NEAR(handRot(), 80, 1e-3);
    EXPECT_EQ(turn->mixingFrom(), nullptr) << "the crossfade is over";
}

TEST_F(AnimationStateTest, ZeroMixCutsAtOnceAndPairMixOverridesTheDefault) {
    auto sd = std::make_shared<AnimationStateData>(data);
    sd->defaultMix = 0.2f;
    sd->SetMix("Idle", "Turn", 0.0f);
    AnimationState state(sd);
    Skeleton sk(data);
    int hand = data->FindBone("handR");
    state.SetAnimation(0, "Idle", true);
    state.Update(0.1f);
    auto turn = state.SetAnimation(0, "Turn", true);
    EXPECT_FLOAT_EQ(turn->mixDuration, 0);
    state.Update(0.01f);
    state.Apply(sk);
    EXPECT_NEAR(sk.pose().bones[static_cast<size_t>(hand)].rotation, 80, 1e-3);
    auto idle = state.SetAnimation(0, "Idle", true);
    EXPECT_FLOAT_EQ(idle->mixDuration, 0.2f) << "no pair override: the default mix";
}

TEST_F(AnimationStateTest, SlotsKeyedOnlyByTheOutgoingAnimationReturnToSetup) {
    AnimationState state(std::make_shared<AnimationStateData>(data));
    Skeleton sk(data);
    int face = data->FindSlot("face");
    state.SetAnimation(0, "Attack", false);
    state.Update(0.1f);
    state.Apply(sk);
    EXPECT_EQ(sk.GetAttachment(face)->name, "face_angry");
    state.SetAnimation(0, "Idle", true)->mixDuration = 0.2f;
    state.Update(0.05f);
    state.Apply(sk);
    EXPECT_EQ(sk.GetAttachment(face)->name, "face") << "Idle does not key the face: back to the setup attachment";
}

TEST_F(AnimationStateTest, UpperTrackOverridesTheLowerOneWithItsAlpha) {
    AnimationState state(std::make_shared<AnimationStateData>(data));
    Skeleton sk(data);
    int hand = data->FindBone("handR");
    state.SetAnimation(0, "Idle", true);
    auto top = state.SetAnimation(1, "Turn", true);
    top->alpha = 0.5f;
    state.Update(0.1f);
    state.Apply(sk);
    EXPECT_NEAR(sk.pose().bones[static_cast<size_t>(hand)].rotation, 40, 1e-3);
}

// ------------------------------------------------------- time lines ---------

TEST_F(AnimationStateTest, SlotColourAndAttachmentTimelines) {
    AnimationState state(std::make_shared<AnimationStateData>(data));
    Skeleton sk(data);
    int face = data->FindSlot("face");
    state.SetAnimation(0, "Blink", true);
    state.Update(0.1f);
    state.Apply(sk);
    EXPECT_EQ(sk.GetAttachment(face), nullptr) << "before the first key (hide at 0.25) that key holds";
    state.Update(0.2f);  // 0.3: still hidden
    state.Apply(sk);
    EXPECT_EQ(sk.GetAttachment(face), nullptr);
    state.Update(0.3f);  // 0.6: stepped colour holds the 0.5 key
    state.Apply(sk);
    Color c = sk.pose().slots[static_cast<size_t>(face)].color;
    EXPECT_NEAR(c.r, 1, 1e-3);
    EXPECT_NEAR(c.g, 0, 1e-3);
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-3);
    state.Update(0.2f);  // 0.8: visible again
    state.Apply(sk);
    ASSERT_NE(sk.GetAttachment(face), nullptr);
}

TEST_F(AnimationStateTest, BezierCurveShapesTheWayBetweenKeys) {
    AnimationState state(std::make_shared<AnimationStateData>(data));
    Skeleton sk(data);
    int body = data->FindBone("body");
    state.SetAnimation(0, "Ease", false);
    state.Update(0.25f);
    state.Apply(sk);
    float quarter = sk.pose().bones[static_cast<size_t>(body)].x;
    state.Update(0.25f);
    state.Apply(sk);
    float half = sk.pose().bones[static_cast<size_t>(body)].x;
    EXPECT_LT(quarter, 0.2f) << "ease-in-out starts slower than linear";
    EXPECT_NEAR(half, 0.5f, 1e-3) << "symmetric curve passes the middle at half time";
}

}  // namespace

namespace {

TEST(TrackEntryLifetime, AnEntryKeptByGameCodeOutlivesItsStateAndData) {
    std::shared_ptr<TrackEntry> kept;
    {
        auto data = LoadDummy();
        AnimationState state(std::make_shared<AnimationStateData>(data));
        kept = state.SetAnimation(0, "Attack", false);
        state.Update(0.2f);
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name(), "Attack");
    EXPECT_FLOAT_EQ(kept->animation().duration(), 0.9f);
}

}  // namespace
