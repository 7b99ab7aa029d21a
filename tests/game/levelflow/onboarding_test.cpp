/*
 * These tests play small JSON levels with a lesson block through a scripted hero drag and check
 * how the lesson holds the hero, moves through its rounds and records that it is done. Stored data
 * comes first, then Start builds the level, and DropInto or StepSeconds drives it on. The
 * controller's IsOnboarding tells whether the hero is held, while the flag kept in Data decides
 * whether a lesson is shown at a later start. The timing checks depend on DropInto adding no wait
 * after the release.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/Onboarding.h"
#include "game/units/LevelMap.h"
#include "game/units/Player.h"
#include "game/units/RoomTower.h"
#include "game/units/Unit.h"
#include "game/units/VisitTower.h"
#include "tests/game/levelflow/board_support.h"

namespace lf::test {
namespace {

// Hero 5 against rooms of weaker enemies, with a lesson.
std::string LessonLevel(const std::string& lesson, int rooms) {
    // The hero has 5 and every bear 1, so no order of rooms can lose and a test only observes the
    // lesson. The lesson text is spliced in raw and must be a complete JSON value.
    std::string text = R"({"condition": "KillAll", "homeTower": {"rooms": [{"occupants": [{"class": "Player", "power": 5}]}]},
        "visitTowers": [{"rooms": [)";
    // The separator goes before each room but the first, so one room or several give valid JSON.
    for (int i = 0; i < rooms; ++i) text += std::string(i ? ", " : "") + R"({"occupants": [{"class": "EnemyBear", "power": 1}]})";
    return text + "]}], \"lesson\": " + lesson + "}";
}

// Kind "first" is served by Onboarding1 and the ONBOARDING_FIRST flag; kind "steps" is served by
// Onboarding and a flag named after the level number, such as OnboardingLevel4.
const char* kFirst = R"({"kind": "first", "steps": [{"room": 0}]})";
const char* kThreeSteps = R"({"kind": "steps", "steps": [{"room": 0}, {"room": 1, "caption": "Tutorial_txtStronger"}, {"room": 2}]})";

class OnboardingTest : public BoardTest {
protected:
    GameController* gc() const { return play->controller(); }
    // A null object counts as inactive.
    bool Active(GameObject* o) const { return o && o->activeInHierarchy(); }
    // Drops the hero into slot `room` and returns at once (ScriptedPlay::Drag would wait for the lesson).
    void DropInto(int room) {
        // The slot is counted in the visit tower as it stands now, so the same room can have
        // another number after an earlier one has fallen. A failed ASSERT here leaves only this
        // helper, not the calling test.
        VisitTower* visit = play->map()->visitTower();
        ASSERT_TRUE(visit);
        // Both ends are read before the press, so the path stays a straight line even if the hero
        // moves while he is held.
        const Vec2 start = play->HeroGrip();
        const Vec2 target = play->RoomCentre(*visit->slots[static_cast<size_t>(room)].Get());
        play->PointerDown(start);
        StepSeconds(1.0 / 60);
        // Eight moves, one frame apart, give the drag real intermediate positions; at i = 8 the
        // fraction is 1 and the pointer is exactly on the target.
        for (int i = 1; i <= 8; ++i) {
            play->PointerMove(start + (target - start) * (static_cast<float>(i) / 8));
            StepSeconds(1.0 / 60);
        }
        play->PointerUp(target);
    }
    int LiveEnemies() const {
        // The condition adds 0 or 1 per unit: an enemy counts until its state becomes Invalid.
        int n = 0;
        for (IUnit* u : play->map()->Units())
            n += u->Type() == EUnitType::Enemy && u->State() != EUnitState::Invalid;
        return n;
    }
};

TEST_F(OnboardingTest, TheFirstLessonLoopsItsHandThenBringsTheCaptionsInAndLetsTheHeroFight) {
    Start(Parse(LessonLevel(kFirst, 1)));
    Onboarding1* lesson = Onboarding1::Instance();
    ASSERT_TRUE(lesson);
    EXPECT_TRUE(gc()->IsOnboarding);
    EXPECT_TRUE(Active(lesson->Round1.Get()));
    EXPECT_FALSE(Active(lesson->Round2.Get()));
    // The hand presses again and again while nobody drags.
    OnboardingHand* hand = lesson->hand.Get();
    ASSERT_TRUE(hand);
    // The count is taken as a difference, so presses made before this point do not help the check.
    const int before = hand->Presses();
    StepSeconds(4);
    EXPECT_GE(hand->Presses() - before, 2);

    DropInto(0);
    EXPECT_TRUE(lesson->InRound2());
    EXPECT_FALSE(Active(lesson->Round1.Get()));
    // Each caption at its time after the landing call; the hero waits meanwhile.
    struct Beat {
        double at;
        GameObject* shown;
    };
    const Beat beats[] = {{0.3, lesson->TextBackgroundHero.Get()},
                          {0.8, lesson->Arrow.Get()},
                          {1.3, lesson->TextBackgroundEnemy.Get()},
                          {1.8, lesson->Text2.Get()}};
    // `now` is the time since the landing. Each caption is sampled 0.05 s before and after its
    // beat: the first pass steps 0.25 and then 0.1 to reach 0.35, and the second steps 0.8 - 0.05
    // - 0.35 = 0.4.
    double now = 0;
    for (const Beat& b : beats) {
        StepSeconds(b.at - 0.05 - now);
        EXPECT_FALSE(Active(b.shown)) << b.shown->name << " before " << b.at;
        StepSeconds(0.1);
        EXPECT_TRUE(Active(b.shown)) << b.shown->name << " at " << b.at;
        now = b.at + 0.05;
    }
    // The loop ends at 1.85, so this steps 1.35 more. The hold must still be on at 3.2 s and gone
    // at 3.4 s, with the flag stored in the same window.
    StepSeconds(3.2 - now);
    EXPECT_TRUE(gc()->IsOnboarding);
    EXPECT_EQ(LiveEnemies(), 1) << "the hero fought before the lesson let him";
    EXPECT_EQ(Data::GetInt(Constants::ONBOARDING_FIRST, 0), 0);
    StepSeconds(0.2);
    EXPECT_FALSE(gc()->IsOnboarding);
    EXPECT_EQ(Data::GetInt(Constants::ONBOARDING_FIRST, 0), 1);
    StepSeconds(3);
    EXPECT_FALSE(Onboarding1::Instance());
    EXPECT_EQ(LiveEnemies(), 0);
}

TEST_F(OnboardingTest, ADoneLessonIsNotShownAndTheHeroFightsRightAfterLanding) {
    // The flag has to be stored before Start, so that the lesson is already done when the level
    // opens.
    Data::SetInt(Constants::ONBOARDING_FIRST, 1);
    Start(Parse(LessonLevel(kFirst, 1)));
    StepSeconds(0.1);
    EXPECT_FALSE(Onboarding1::Instance());
    EXPECT_FALSE(gc()->IsOnboarding);
    DropInto(0);
    // Under the lesson the enemy is still alive 3.2 s after the landing, so a win within 2.5 s
    // shows that nothing held the hero.
    StepSeconds(2.5);
    EXPECT_EQ(LiveEnemies(), 0);
}

TEST_F(OnboardingTest, AStepLessonShowsOneStepPerDragAndStoresItsFlagAfterTheLast) {
    Data::SetCurrentLevel(4);
    Start(Parse(LessonLevel(kThreeSteps, 3)));
    Onboarding* lesson = Onboarding::Instance();
    ASSERT_TRUE(lesson);
    ASSERT_EQ(lesson->Rounds.size(), 3u);
    auto round = [lesson](int i) { return lesson->Rounds[static_cast<size_t>(i)].Get(); };
    EXPECT_TRUE(Active(round(0)));
    EXPECT_FALSE(Active(round(1)));
    EXPECT_TRUE(gc()->IsOnboarding);
    for (int step = 0; step < 3; ++step) {
        // Room k of the file: the rooms left before are gone, the one he stands in is not.
        DropInto(step == 0 ? 0 : 1);
        // Unlike the first lesson, a step lets go of the hero at the landing itself: its round
        // hides and the hold ends before any further time passes.
        EXPECT_FALSE(Active(round(step))) << "step " << step << " stays after the landing";
        EXPECT_FALSE(gc()->IsOnboarding);
        // The next round appears only once the fight is over and the hero can be dragged again, so
        // the test has to wait here before looking for it.
        ASSERT_TRUE(play->WaitReady());
        if (step < 2) {
            EXPECT_TRUE(Active(round(step + 1))) << "step " << step + 1 << " waits for the next drag turn";
            EXPECT_TRUE(gc()->IsOnboarding);
            EXPECT_EQ(Data::GetInt("OnboardingLevel4", 0), 0);
        }
    }
    EXPECT_TRUE(play->Ended());
    EXPECT_EQ(Data::GetInt("OnboardingLevel4", 0), 1);
    EXPECT_EQ(Data::GetInt(Constants::ONBOARDING_FIRST, 0), 0) << "a per-level lesson marked the first lesson done";
    StepSeconds(0.1);
    EXPECT_FALSE(Onboarding::Instance());
}

TEST_F(OnboardingTest, TheLessonFlagFollowsTheLevelNumberAndLevelZeroKeepsItsOwnKey) {
    // Done on level 0: the first lesson's flag stays clear and the lesson is not shown on level 0 again.
    Data::SetCurrentLevel(0);
    Data::SetInt("OnboardingLevel0", 1);
    Start(Parse(LessonLevel(kThreeSteps, 3)));
    StepSeconds(0.1);
    EXPECT_FALSE(Onboarding::Instance());
    EXPECT_FALSE(gc()->IsOnboarding);
    EXPECT_EQ(Data::GetInt(Constants::ONBOARDING_FIRST, 0), 0);
    // The same lesson on another level number is shown.
    Data::SetCurrentLevel(1);
    Start(Parse(LessonLevel(kThreeSteps, 3)));
    StepSeconds(0.1);
    EXPECT_TRUE(Onboarding::Instance());
    EXPECT_TRUE(gc()->IsOnboarding);
}

TEST_F(OnboardingTest, ALessonWithoutStepsOrPastItsLastStepShowsNothingAndNeverIndexesOut) {
    Data::SetCurrentLevel(9);
    Start(Parse(LessonLevel(kThreeSteps, 3)));
    GameObject* holder = GameObject::Create("Empty");
    auto* empty = holder->AddComponent<Onboarding>();
    // With no rounds, index 0 is already past the end, so both calls must return without moving
    // the index. The same holds for the index 7 set below.
    empty->StartRound();
    empty->EndRound();
    EXPECT_EQ(empty->indexRound, 0);
    empty->indexRound = 7;
    empty->StartRound();
    empty->EndRound();
    EXPECT_EQ(empty->indexRound, 7);
    // A lesson that has shown its last step does nothing more when asked again.
    Onboarding* lesson = Onboarding::Instance();
    ASSERT_TRUE(lesson);
    // An index equal to the number of rounds is the state after the last step.
    lesson->indexRound = static_cast<int>(lesson->Rounds.size());
    lesson->StartRound();
    lesson->EndRound();
    EXPECT_EQ(lesson->indexRound, static_cast<int>(lesson->Rounds.size()));
}

TEST_F(OnboardingTest, AReplayStartsAnUnfinishedLessonAgainFromItsFirstStep) {
    Data::SetCurrentLevel(3);
    auto level = Parse(LessonLevel(kThreeSteps, 3));
    Start(level);
    DropInto(0);
    ASSERT_TRUE(play->WaitReady());
    // One of three steps is done, so the flag is not stored yet and the second Start finds the
    // lesson unfinished.
    ASSERT_EQ(Onboarding::Instance()->indexRound, 1);
    Start(level);
    StepSeconds(0.1);
    Onboarding* again = Onboarding::Instance();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->indexRound, 0);
    EXPECT_TRUE(again->Rounds[0].Get()->activeInHierarchy());
}

TEST_F(OnboardingTest, LeavingALevelMidLessonReleasesTheHeroOnTheNext) {
    // The level is left while the hold is on, which is the state that must not carry over to a
    // level without a lesson.
    Start(Parse(LessonLevel(kFirst, 1)));
    ASSERT_TRUE(gc()->IsOnboarding);
    // The same display index (a file played directly), so only the lesson's going can clear the hold.
    Start(Parse(R"({"condition": "KillAll", "homeTower": {"rooms": [{"occupants": [{"class": "Player", "power": 5}]}]},
                    "visitTowers": [{"rooms": [{"occupants": [{"class": "EnemyBear", "power": 1}]}]}]})"));
    EXPECT_FALSE(gc()->IsOnboarding);
    DropInto(0);
    StepSeconds(2.5);
    EXPECT_EQ(LiveEnemies(), 0) << "the hero still waits for a lesson that is gone";
}

}  // namespace
}  // namespace lf::test
