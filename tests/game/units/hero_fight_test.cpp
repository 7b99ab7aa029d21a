// The hero's fights through the real scene: the drag goes through the input
// system, the fight's timing comes from the events of the attack animations.
#include "tests/game/levelflow/board_support.h"

#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/base/Time.h"
#include "engine/ui/Text.h"
#include "game/levelflow/GameController.h"
#include "game/units/LevelMap.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "game/units/Player.h"

namespace lf::test {
namespace {

// With one room and one enemy, the outcome of this single fight decides the level.
std::string OneFight(int hero, const std::string& enemy, int power) {
    return R"({"condition":"KillAll","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":)" +
           std::to_string(hero) + R"(}]}]},"visitTowers":[{"rooms":[{"occupants":[{"class":")" + enemy +
           R"(","power":)" + std::to_string(power) + "}]}]}]}";
}

// Returns the first enemy in the room's unit list, or null if there is none. A beaten enemy can
// still be found here right after the hit, which the test of the hit event uses to read its state.
Unit* FirstEnemy(ScriptedPlay& play) {
    RoomTower* room = play.map()->visitTower()->slots[0].Get();
    for (auto& u : room->units)
        if (u && u->Type() == EUnitType::Enemy) return u.Get();
    return nullptr;
}

// Seconds into its animation at which the figure's named event sits.
float EventTime(SkeletonComponent* figure, const std::string& event) {
    auto entry = figure->animationState()->GetCurrent(0);
    if (!entry) return -1;
    for (const Event& e : entry->animation().events())
        if (e.name == event) return e.time;
    return -1;
}

class HeroFightTest : public BoardTest {
protected:
    // Drags the hero into the first room by hand and steps until he attacks;
    // returns the game time his attack started.
    double DragAndWaitForAttack() {
        Player* p = play->hero();
        RoomTower* room = play->map()->visitTower()->slots[0].Get();
        const Vec2 from = play->HeroGrip(), to = play->RoomCentre(*room);
        play->PointerDown(from);
        engine->StepFrames(1);
        for (int i = 1; i <= 10; ++i) {
            play->PointerMove(from + (to - from) * (i / 10.0f));
            engine->StepFrames(1);
        }
        play->PointerUp(to);
        EXPECT_TRUE(play->StepUntil([p] { return p->Turn() == ETurn::Attacking; }, 5));
        return Time::time();
    }
};

// `end` is the hero's power after the fight: both powers added together when he wins, 0 when he is
// beaten.
struct FightCase {
    int hero, enemy;
    bool heroWins;
    int end;
};
class HeroFightOutcome : public HeroFightTest, public ::testing::WithParamInterface<FightCase> {};

TEST_P(HeroFightOutcome, StrictlyGreaterWinsAndAbsorbsATieLoses) {
    const FightCase c = GetParam();
    Start(Parse(OneFight(c.hero, "EnemyBear", c.enemy)));
    // Drag() plays the whole fight, and it reports Ended for a lost level as well as for a won
    // one, so the outcome has to be read from the controller.
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Ended);
    Player* p = play->hero();
    EXPECT_EQ(p->Damage(), c.end);
    EXPECT_EQ(play->controller()->GameState, c.heroWins ? EGameState::Win : EGameState::Lose);
    EXPECT_EQ(p->State(), c.heroWins ? EUnitState::Normal : EUnitState::Invalid);
    engine->RunFor(1.0);  // the beaten enemy's label is still flying onto his
    EXPECT_EQ(p->TxtDamage()->text, c.heroWins ? std::to_string(c.end) : "0");
}

// 11 against 10 gives 21 and 2 against 1 gives 3; the tie at 10 and the weaker 9 both end at 0.
// The test name is built from the two powers, so no pair may occur twice or gtest rejects the
// suite.
INSTANTIATE_TEST_SUITE_P(Powers, HeroFightOutcome,
                         ::testing::Values(FightCase{11, 10, true, 21}, FightCase{10, 10, false, 0},
                                           FightCase{9, 10, false, 0}, FightCase{2, 1, true, 3}),
                         [](const auto& info) {
                             return std::to_string(info.param.hero) + "Against" + std::to_string(info.param.enemy);
                         });

TEST_F(HeroFightTest, HisHitEventTakesThePowerAndHisEndEventWinsTheLevel) {
    Start(Parse(OneFight(11, "EnemyBear", 10)));
    Player* p = play->hero();
    const double attack = DragAndWaitForAttack();
    // Both times are read right after the attack starts, while his attack animation is still the
    // current one.
    const float hit = EventTime(p->Skeleton(), "OnBullet");
    const float end = EventTime(p->Skeleton(), "EndAttack");
    ASSERT_GT(hit, 0) << p->CurrentAnimation();
    // The later check that the level is not yet won at the hit makes sense only if the end event
    // comes after it.
    ASSERT_GT(end, hit);
    // Waits for any change from 11 and not for 21, so a wrong sum fails the comparison below
    // instead of running into the timeout.
    ASSERT_TRUE(play->StepUntil([p] { return p->Damage() != 11; }, 3));
    EXPECT_NEAR(Time::time() - attack, hit, 1.5 / 60) << "absorbed at his animation's hit event";
    EXPECT_EQ(p->Damage(), 21);
    EXPECT_EQ(FirstEnemy(*play)->State(), EUnitState::Invalid);
    EXPECT_EQ(play->controller()->WinCalls(), 0) << "the level is won at the end event, not at the hit";
    ASSERT_TRUE(play->StepUntil([this] { return play->controller()->WinCalls() > 0; }, 3));
    EXPECT_NEAR(Time::time() - attack, end, 1.5 / 60) << "won at his animation's end event";
    // He is back in his drag turn even though the level has just been won.
    EXPECT_EQ(p->Turn(), ETurn::Drag);
}

TEST_F(HeroFightTest, TheEnemysHitEventDefeatsHimAndTheLevelIsLost06sLater) {
    Start(Parse(OneFight(10, "EnemyBear", 10)));
    Player* p = play->hero();
    Unit* bear = FirstEnemy(*play);
    const double attack = DragAndWaitForAttack();
    // The bear has its own attack animation, already running when the hero starts his. Its hit
    // event is therefore measured from the same start time.
    auto* bearFigure = dynamic_cast<IAnim*>(bear)->Skeleton();
    const float bearHit = EventTime(bearFigure, "OnBullet");
    ASSERT_GT(bearHit, 0);
    ASSERT_TRUE(play->StepUntil([p] { return p->State() == EUnitState::Invalid; }, 3));
    const double defeated = Time::time();
    EXPECT_NEAR(defeated - attack, bearHit, 1.5 / 60) << "his defeat comes at the bear's hit event";
    EXPECT_EQ(p->Damage(), 0);
    EXPECT_EQ(bear->State(), EUnitState::Normal) << "a tie goes to the enemy";
    // The loss is due 0.6 s after the defeat, so at 0.5 s it must not have been called yet,
    // although his label already reads 0.
    engine->RunFor(0.5);
    EXPECT_EQ(play->controller()->LoseCalls(), 0);
    EXPECT_EQ(p->TxtDamage()->text, "0");
    ASSERT_TRUE(play->StepUntil([this] { return play->controller()->LoseCalls() > 0; }, 1));
    EXPECT_NEAR(Time::time() - defeated, 0.6, 1.5 / 60);
    // The call and the state are two separate moments: LoseCalls rises first, while GameState
    // stays at Playing and turns to Lose within the next 3 s.
    EXPECT_EQ(play->controller()->GameState, EGameState::Playing) << "playing while the home tower falls";
    ASSERT_TRUE(play->StepUntil([this] { return play->controller()->GameState == EGameState::Lose; }, 3));
}

// For these enemies `end` is the hero's power minus the enemy's, as in 25 - 7 = 18, where an
// ordinary enemy would have been added. A lost fight still leaves 0.
struct TakerCase {
    const char* kind;
    int hero, enemy;
    bool heroWins;
    int end;
};
class HeroAgainstPowerTakers : public HeroFightTest, public ::testing::WithParamInterface<TakerCase> {};

TEST_P(HeroAgainstPowerTakers, GoblinAndKappaTakeTheirPowerInsteadOfGivingIt) {
    const TakerCase c = GetParam();
    Start(Parse(OneFight(c.hero, c.kind, c.enemy)));
    Unit* taker = FirstEnemy(*play);
    // Read before the drag, so this is the label the enemy carries from the start, for example
    // "-10".
    EXPECT_EQ(taker->TxtDamage()->text, "-" + std::to_string(c.enemy)) << "shown as a loss of power";
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Ended);
    EXPECT_EQ(play->hero()->Damage(), c.end);
    // The loser alone becomes Invalid: on a tie the taker stays Normal and the level is lost.
    EXPECT_EQ(taker->State(), c.heroWins ? EUnitState::Invalid : EUnitState::Normal);
    EXPECT_EQ(play->controller()->GameState, c.heroWins ? EGameState::Win : EGameState::Lose);
    // The label can lag behind the power itself, so it gets a second to settle before its text is
    // compared.
    engine->RunFor(1.0);
    if (c.heroWins) {
        EXPECT_EQ(play->hero()->TxtDamage()->text, std::to_string(c.end));
    }
}

// The kind is part of the test name because goblin and kappa share the pair 11 and 10, which would
// otherwise give the same name twice.
INSTANTIATE_TEST_SUITE_P(Kinds, HeroAgainstPowerTakers,
                         ::testing::Values(TakerCase{"EnemyGoblin", 11, 10, true, 1},
                                           TakerCase{"EnemyGoblin", 10, 10, false, 0},
                                           TakerCase{"EnemyKappa", 11, 10, true, 1},
                                           TakerCase{"EnemyKappa", 25, 7, true, 18}),
                         [](const auto& info) {
                             return std::string(info.param.kind) + std::to_string(info.param.hero) + "Against" +
                                    std::to_string(info.param.enemy);
                         });

// Nothing is dragged here: the labels are read as the level shows them at the start. An ordinary
// enemy has no minus sign, unlike the goblin and the kappa.
TEST_F(HeroFightTest, AnOrdinaryEnemyShowsItsPowerWithThousandsSeparators) {
    Start(Parse(OneFight(5, "EnemyBear", 1234567)));
    EXPECT_EQ(FirstEnemy(*play)->TxtDamage()->text, "1,234,567");
    EXPECT_EQ(play->hero()->TxtDamage()->text, "5");
}

}  // namespace
}  // namespace lf::test
