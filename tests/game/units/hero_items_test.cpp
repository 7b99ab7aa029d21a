// The hero's side of items, the princess and the win decisions, through the real scene.
#include "tests/game/levelflow/board_support.h"

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/Data.h"
#include "game/levelflow/GameController.h"
#include "game/units/LevelMap.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "game/units/Item.h"
#include "game/ui/JumpAnimation.h"
#include "game/ui/WavyAnimation.h"
#include "game/units/ItemEquip.h"
#include "game/units/Player.h"

namespace lf::test {
namespace {

// `rooms` takes complete room objects separated by commas, and their order gives the index later
// passed to DropInto() and Drag(). The condition is inserted as it stands and must be a name the
// level format knows.
std::string Level(const char* condition, int hero, const std::string& rooms) {
    return std::string(R"({"condition":")") + condition +
           R"(","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":)" + std::to_string(hero) +
           R"(}]}]},"visitTowers":[{"rooms":[)" + rooms + "]}]}";
}

class HeroItemsTest : public BoardTest {
protected:
    GameController* Gc() { return play->controller(); }
    // Drags by hand into room `i` and returns the game time of the release.
    double DropInto(int i) {
        RoomTower* room = play->map()->visitTower()->slots[static_cast<size_t>(i)].Get();
        const Vec2 from = play->HeroGrip(), to = play->RoomCentre(*room);
        play->PointerDown(from);
        engine->StepFrames(1);
        play->PointerMove(to);
        engine->StepFrames(1);
        play->PointerUp(to);
        return Time::time();
    }
};

TEST_F(HeroItemsTest, AGemOnAGoldLevelWinsOneSecondAfterTheWinCheck) {
    Start(Parse(Level("CollectGold", 5, R"({"occupants":[{"class":"GemHandles","gems":3}]})")));
    Player* p = play->hero();
    DropInto(0);
    ASSERT_TRUE(play->StepUntil([p] { return p->Turn() == ETurn::UsingItem; }, 5));
    // The clock starts when he begins to use the gem and not at the release, so the time he needs
    // to reach it does not enter the measurement.
    const double used = Time::time();
    ASSERT_TRUE(play->StepUntil([this] { return Gc()->WinCalls() > 0; }, 5));
    // The two waits follow each other, so the win is expected after 1.5 s, give or take one and a
    // half frames.
    EXPECT_NEAR(Time::time() - used, 0.5 + 1.0, 1.5 / 60) << "the win check after 0.5 s, the win 1 s later";
    EXPECT_EQ(Gc()->GameState, EGameState::Win);
}

TEST_F(HeroItemsTest, AGemOnAKillLevelDoesNotWin) {
    Start(Parse(Level("KillAll", 5, R"({"occupants":[{"class":"GemHandles","gems":2}]},{"occupants":[{"class":"EnemyBear","power":1}]})")));
    // Room 0 holds only gems. Using them counts towards no kill, so he gets his drag turn back and
    // the bear in room 1 still has to be beaten.
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    EXPECT_EQ(Gc()->WinCalls(), 0);
    EXPECT_EQ(play->hero()->Turn(), ETurn::Drag);
    // The gem room still stands after he has emptied it, so index 1 below still means the bear's
    // room.
    EXPECT_EQ(play->map()->visitTower()->slots.size(), 2u);
    EXPECT_EQ(play->Drag(1), ScriptedPlay::StepResult::Ended);
    EXPECT_EQ(Gc()->GameState, EGameState::Win);
    EXPECT_EQ(play->map()->visitTower()->slots.size(), 2u) << "a room with a gem pile is never torn down";
}

TEST_F(HeroItemsTest, AChestWithoutTheKeySendsHimBackToHisDragTurnAndWithItWinsTheChestLevel) {
    Start(Parse(Level("CollectChest", 5,
                      R"({"occupants":[{"class":"ItemChest"}]},{"occupants":[{"class":"ItemEquip","equip":"Key"},{"class":"EnemyBear","power":1}]})")));
    RoomTower* chestRoom = play->map()->visitTower()->slots[0].Get();
    RoomTower* keyRoom = play->map()->visitTower()->slots[1].Get();
    // First visit, without the key: the chest stays shut and the level goes on, but he remains in
    // the chest room, as his parent object shows.
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    EXPECT_EQ(Gc()->WinCalls(), 0);
    EXPECT_EQ(play->hero()->Turn(), ETurn::Drag);
    EXPECT_EQ(play->hero()->gameObject().parent(), &chestRoom->gameObject());
    auto* key = dynamic_cast<ItemEquip*>(keyRoom->items[0].Get());
    ASSERT_TRUE(key);
    // The hint is looked for one frame after his turn has come back.
    engine->StepFrames(1);
    EXPECT_TRUE(key->render->gameObject().GetComponent<JumpAnimation>()) << "the key jumps as a hint";
    // He takes the key and also beats the bear, 5 against 1. That kills the last enemy, yet the
    // level goes on because its condition is the chest.
    EXPECT_EQ(play->Drag(1), ScriptedPlay::StepResult::Done);
    EXPECT_TRUE(play->hero()->hasKey);
    // The chest room is still slot 0, so the same index sends him back to it, now with the key.
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Ended);
    EXPECT_EQ(Gc()->GameState, EGameState::Win);
}

TEST_F(HeroItemsTest, AnItemLeftAfterTheLastEnemyIsTakenAndDoesNotWinAKillLevel) {
    Start(Parse(Level("KillAll", 5,
                      R"({"occupants":[{"class":"EnemyBear","power":1},{"class":"ItemEquip","equip":"Shield","power":2}]})")));
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    // 5 for himself, 1 from the bear and 2 from the shield. The bear was the last enemy, but with
    // the shield still to be taken the end of that fight does not win the level.
    EXPECT_EQ(play->hero()->Damage(), 8);
    EXPECT_EQ(Gc()->WinCalls(), 0) << "only the end of a fight wins a kill level";
    EXPECT_EQ(Gc()->GameState, EGameState::Playing);
}

// The bear of 100 in the other room could not be beaten by a hero of 5, so the win can come from
// the princess alone.
TEST_F(HeroItemsTest, FreeingThePrincessWinsEvenAKillLevelWithEnemiesLeft) {
    Start(Parse(Level("KillAll", 5,
                      R"({"occupants":[{"class":"Princess"}]},{"occupants":[{"class":"EnemyBear","power":100}]})")));
    Player* p = play->hero();
    DropInto(0);
    ASSERT_TRUE(play->StepUntil([p] { return p->Turn() == ETurn::SavingPrincess; }, 5));
    const double reached = Time::time();
    ASSERT_TRUE(play->StepUntil([this] { return Gc()->WinCalls() > 0; }, 5));
    // 80 or more local units away he first runs for 0.5 s; he opens for 1 s, and 1 s later the level is won.
    EXPECT_NEAR(Time::time() - reached, 2.5, 1.5 / 60);
    // His final pose depends on whether time remains until the rescue party, so both outcomes are
    // allowed for and the test does not depend on stored player data.
    EXPECT_EQ(p->CurrentAnimation(), Data::TimeToRescueParty().count() > 0 ? "GetMedal" : "Sit");
}

TEST_F(HeroItemsTest, ALockedPrincessNeedsTheKey) {
    Start(Parse(Level("SavePrincess", 5,
                      R"({"occupants":[{"class":"Princess","locks":1}]},{"occupants":[{"class":"ItemEquip","equip":"Key"},{"class":"EnemyBear","power":1}]})")));
    // Without the key the visit costs nothing: no win, no loss, and he may be dragged again.
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    EXPECT_EQ(Gc()->WinCalls(), 0);
    EXPECT_EQ(play->hero()->Turn(), ETurn::Drag);
    // The bear is the only enemy, but this level asks for the princess, so beating it gives Done
    // and not Ended.
    EXPECT_EQ(play->Drag(1), ScriptedPlay::StepResult::Done);
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Ended);
    EXPECT_EQ(Gc()->GameState, EGameState::Win);
}

// IncreaseDamage() is called directly and its result tells whether he is still standing: 5 - 4
// leaves 1 and true, one more step down leaves 0 and false. No frame runs in between, so the loss
// must have been called inside the second call.
TEST_F(HeroItemsTest, PowerThatFallsToZeroThroughAnItemLosesAtOnce) {
    Start(Parse(Level("KillAll", 5, R"({"occupants":[{"class":"EnemyBear","power":1}]})")));
    Player* p = play->hero();
    EXPECT_TRUE(p->IncreaseDamage(-4));
    EXPECT_EQ(p->Damage(), 1);
    EXPECT_EQ(Gc()->LoseCalls(), 0);
    EXPECT_FALSE(p->IncreaseDamage(-1));
    EXPECT_EQ(p->Damage(), 0);
    EXPECT_EQ(p->State(), EUnitState::Invalid);
    EXPECT_EQ(p->Turn(), ETurn::None);
    EXPECT_EQ(Gc()->LoseCalls(), 1) << "no 0.6 s delay";
    EXPECT_TRUE(p->IsDie);
}

TEST_F(HeroItemsTest, PowerChangesSaturateAtTheInt32Limits) {
    Start(Parse(Level("KillAll", 2147483000, R"({"occupants":[{"class":"EnemyBear","power":1}]})")));
    Player* p = play->hero();
    // The plain sum would be 4294966000, about twice what an int32 holds, so it has to stop at
    // 2147483647 instead of wrapping to a negative power.
    EXPECT_TRUE(p->IncreaseDamage(2147483000));
    EXPECT_EQ(p->Damage(), INT32_MAX);
    // At the limit he still wins against the bear, and the 1 he absorbs must not push him over.
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Ended);
    EXPECT_EQ(p->Damage(), INT32_MAX) << "absorbing saturates too";
}

TEST_F(HeroItemsTest, TapToMoveFlashesOutAndIsPlacedHalfASecondLater) {
    // The level number is set before Start(), so it already applies when the board is built.
    Data::SetCurrentLevel(4);
    Start(Parse(Level("KillAll", 5, R"({"occupants":[{"class":"EnemyBear","power":1}]},{"occupants":[{"class":"EnemyBear","power":1}]})")));
    Player* p = play->hero();
    RoomTower* target = play->map()->visitTower()->slots[1].Get();
    // His parent object shows which room he is in, so the one he starts from is kept for
    // comparison.
    GameObject* home = p->gameObject().parent();
    const Vec2 at = play->RoomCentre(*target);
    play->PointerDown(at);
    engine->StepFrames(1);
    // Press and release happen at the same point with no move between them, which makes this a tap
    // on the room and not a drag of the hero. His turn is taken from him at once, before another
    // frame runs.
    play->PointerUp(at);
    EXPECT_EQ(p->Turn(), ETurn::None);
    EXPECT_EQ(p->CurrentAnimation(), "FadeOut");
    // 0.45 s and then 0.1 s more put the two looks at 0.45 s and 0.55 s, on either side of the
    // half second at which he changes rooms.
    engine->RunFor(0.45);
    EXPECT_EQ(p->gameObject().parent(), home);
    engine->RunFor(0.1);
    EXPECT_EQ(p->gameObject().parent(), &target->gameObject());
    EXPECT_EQ(p->CurrentAnimation(), "FadeIn");
    ASSERT_TRUE(play->WaitReady());
    // The move leads into an ordinary fight: 5 + 1 = 6. The bear in the first room is not touched.
    EXPECT_EQ(p->Damage(), 6);
}

TEST_F(HeroItemsTest, BeatingTheWolfGhostPutsClawsInHisHand) {
    Start(Parse(Level("KillAll", 5, R"({"occupants":[{"class":"EnemyWolfGhost","power":1}]})")));
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Ended);
    // The level contains no weapon to pick up, so the claws can only come from the beaten enemy.
    EXPECT_EQ(play->hero()->EquipType, ItemType::Claws);
}

}  // namespace
}  // namespace lf::test
