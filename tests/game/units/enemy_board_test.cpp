/*
 * Plays fights between the hero and enemies on a real board and checks animations, unit states,
 * the hero's power and quest counts. A test loads a level, sends the hero to a room by a scripted
 * drag or by MoveToSlot, then steps until the animation or state it waits for appears. StepUntil
 * takes a time limit, so a fight that never gets there fails the assertion and does not hang.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/fx/ParticleEmitter.h"
#include "game/units/Enemies.h"
#include "item_fixture.h"

namespace lf {
namespace {

using testing::BoardLevelTest;
using testing::Track0LoopsOf;
using testing::Track0Of;

// Enemies fought by the hero's turn machine on a real board.
class EnemyBoardTest : public BoardLevelTest {};

TEST_F(EnemyBoardTest, KrakenTentaclesDieInListOrderAsThePlayerKillsTheKrakenOutOfOrder) {
    Start(File("kraken.json"));
    auto* body = Find<EnemyKraken1>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(Controller()->Kraken0s.size(), 3u);
    std::vector<SkeletonComponent*> tentacles;
    // Collected before the fighting because the controller's list is emptied as tentacles die; the
    // checks below need all three in their first order.
    for (auto& t : body->Kraken0s) tentacles.push_back(t->GetComponent<SkeletonComponent>());
    auto krakens = FindAll<EnemyKraken>();
    ASSERT_EQ(krakens.size(), 3u);

    // Kills go by room, 2, 0, 1, while the tentacles fall in list order, 0, 1, 2: each kill takes
    // the first one still alive, whichever Kraken was beaten.
    EXPECT_EQ(play->Drag(2), ScriptedPlay::StepResult::Done);  // the Kraken of power 3
    EXPECT_EQ(krakens[2]->State(), EUnitState::Invalid);
    EXPECT_EQ(Track0Of(tentacles[0]), "Die");
    EXPECT_EQ(Track0Of(tentacles[1]), "Idle");
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);  // power 1 (the emptied room 2 is gone)
    EXPECT_EQ(krakens[0]->State(), EUnitState::Invalid);
    EXPECT_EQ(Track0Of(tentacles[1]), "Die");
    EXPECT_EQ(Track0Of(tentacles[2]), "Idle");
    EXPECT_EQ(play->Drag(1), ScriptedPlay::StepResult::Done);  // power 2 (he still stands in room 0)
    EXPECT_EQ(Track0Of(tentacles[2]), "Die");
    EXPECT_TRUE(Controller()->Kraken0s.empty());
    // Each beaten Kraken adds its power to the hero's: 1 + 2 + 3 = 6 on top of the 10 he began
    // with.
    EXPECT_EQ(Hero()->Damage(), 16);
    EXPECT_EQ(body->State(), EUnitState::Normal);
}

TEST_F(EnemyBoardTest, ABeatenEnemySwingsAndDiesWithoutGoingBackToIdle) {
    // The hero's 11 beats the bear's 10 by the smallest margin. The wolf is never visited, so the
    // KillAll level still has an enemy left.
    StartRooms("KillAll", 11, R"([{"occupants": [{"class": "EnemyBear", "power": 10}]},
                                  {"occupants": [{"class": "EnemyWolf", "power": 100}]}])");
    auto* bear = Find<EnemyBear>();
    RoomTower* room = VisitRoom(0);
    Hero()->MoveToSlot(room);
    // The long limit leaves time for the hero to get to the room before the blows start.
    ASSERT_TRUE(play->StepUntil([&] { return Track0Of(bear->Skeleton()) == "Attack"; }, 10)) << "the loser still attacks";
    EXPECT_EQ(Played(SoundType::DemonAttack), 1);
    ASSERT_TRUE(play->StepUntil([&] { return bear->State() == EUnitState::Invalid; }, 3));
    EXPECT_EQ(Track0Of(bear->Skeleton()), "Die");
    // Gives the end of the attack time to arrive. It must not put a dead enemy back to Idle, so
    // Die is checked again afterwards.
    StepSeconds(2);
    EXPECT_EQ(Track0Of(bear->Skeleton()), "Die");
    // The winner takes over the loser's power: 11 + 10 = 21.
    EXPECT_EQ(Hero()->Damage(), 21);
    EXPECT_EQ(Hero()->State(), EUnitState::Normal);
    EXPECT_EQ(testing::QuestCountOf(DailyQuestType::BearEnemy), 1);
}

TEST_F(EnemyBoardTest, WithEqualPowerTheEnemysBlowLandsAndItGoesBackToIdle) {
    // A tie goes to the enemy: with 10 against 10 the hero falls, his power drops to 0 and no wolf
    // kill is counted.
    StartRooms("KillAll", 10, R"([{"occupants": [{"class": "EnemyWolf", "power": 10}]}])");
    auto* wolf = Find<EnemyWolf>();
    Hero()->MoveToSlot(VisitRoom(0));
    ASSERT_TRUE(play->StepUntil([&] { return Track0Of(wolf->Skeleton()) == "Attack"; }, 10));
    ASSERT_TRUE(play->StepUntil([&] { return Hero()->State() == EUnitState::Invalid; }, 3)) << "the hit callback ran";
    // Waited for after the hero's fall, which fixes the order: the hit lands during the swing, and
    // only then does the wolf return to its looping Idle.
    ASSERT_TRUE(play->StepUntil([&] { return Track0Of(wolf->Skeleton()) == "Idle"; }, 3));
    EXPECT_TRUE(Track0LoopsOf(wolf->Skeleton()));
    EXPECT_EQ(wolf->State(), EUnitState::Normal);
    EXPECT_EQ(Hero()->Damage(), 0);
    EXPECT_EQ(testing::QuestCountOf(DailyQuestType::WolfEnemy), 0);
}

TEST_F(EnemyBoardTest, ASpiderBeatenBeforeItsWebShowsNeverWeavesIt) {
    StartRooms("KillSpider", 20, R"([{"occupants": [{"class": "EnemySpider", "power": 5}]},
                                     {"occupants": [{"class": "EnemyWolf", "power": 100}]}])");
    auto* spider = Find<EnemySpider>();
    // Fetched before the fight, so the web can still be examined once the spider is beaten.
    Ref<ParticleEmitter> web = spider->particle;
    Hero()->MoveToSlot(VisitRoom(0));
    ASSERT_TRUE(play->StepUntil([&] { return Track0Of(spider->Skeleton()) == "Attack"; }, 10));
    const double attackStart = Time::time();
    ASSERT_TRUE(play->StepUntil([&] { return spider->State() == EUnitState::Invalid; }, 3));
    // A precondition of the scenario: if the kill came later than WebDelay, the web could rightly
    // have appeared and the checks below would prove nothing.
    ASSERT_LT(Time::time() - attackStart, EnemySpider::WebDelay) << "the hero's hit lands before the web is due";
    StepSeconds(2);
    // Two separate signs of a web: its object being shown, and its emitter still being alive.
    EXPECT_FALSE(web->gameObject().activeInHierarchy());
    EXPECT_FALSE(web->IsAlive());
    // The win counts as usual: 20 + 5 = 25.
    EXPECT_EQ(Hero()->Damage(), 25);
}

}  // namespace
}  // namespace lf
