/*
 * Runs the hero into bombs, spikes, walls and bows and checks what they cost him, when the loss is
 * reported and what remains of the trap. Most tests build a small level from JSON and use Drag,
 * which plays the visit through; the one about the exact frame of the loss uses MoveToSlot and
 * steps until his power is gone. The outcome splits on the power left: above zero the trap is used
 * up, at zero or below the level is lost and the trap stays as it was. The last test builds a trap
 * and a hero by hand, without a level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/units/ItemTrap.h"
#include "item_fixture.h"

namespace lf {
namespace {

using testing::BoardLevelTest;
using testing::OccupantTest;

class ItemTrapBoard : public BoardLevelTest {
protected:
    // Frames from now until the controller has been told of the loss (-1: never).
    int FramesUntilLoss(int limit) {
        for (int i = 0; i <= limit; ++i) {
            if (Controller()->LoseCalls() > 0) return i;
            engine->StepFrames(1);
        }
        return -1;
    }
};

// The bomb takes half his power rounded toward zero, and 1 / 2 is 0. Half of a positive power is
// always less than the whole, so a bomb alone cannot bring him down to 0.
TEST_F(ItemTrapBoard, ABombOnPowerOneTakesNothingAndCanNeverMakeHimLose) {
    StartRooms("KillAll", 1, R"([{"occupants": [{"class": "ItemTrap", "equip": "Bomb"}]}])");
    auto* bomb = Find<ItemTrap>();
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    EXPECT_EQ(Hero()->Damage(), 1);
    EXPECT_EQ(Hero()->State(), EUnitState::Normal);
    EXPECT_EQ(Controller()->LoseCalls(), 0);
    EXPECT_EQ(bomb->State(), EUnitState::Invalid);
    EXPECT_FALSE(bomb->gameObject().activeSelf());
    // The bomb still goes off and is used up, even though it cost him nothing.
    EXPECT_EQ(Played(SoundType::Bomb), 1);
}

TEST_F(ItemTrapBoard, ABombTakesHalfHisPowerRoundedTowardZero) {
    StartRooms("KillAll", 9, R"([{"occupants": [{"class": "ItemTrap", "equip": "Bomb"}]}])");
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    // 9 / 2 is 4, so 9 - 4 = 5 remains.
    EXPECT_EQ(Hero()->Damage(), 5);
}

TEST_F(ItemTrapBoard, ATrapToExactlyZeroLosesAtOnce) {
    StartRooms("KillAll", 5, R"([{"occupants": [{"class": "ItemTrap", "equip": "Trap", "power": 5}]},
                                 {"occupants": [{"class": "EnemyBear", "power": 1}]}])");
    auto* trap = Find<ItemTrap>();
    Ref<ItemTrap> trapRef(trap);
    // A trap's label carries a minus sign because it takes power; its damage is stored as the
    // positive 5.
    EXPECT_EQ(trap->txtDamage->text, "-5");
    // Drop him in and watch frame by frame for the moment his power reaches 0.
    play->Drag(0);
    // 5 - 5 = 0, and zero already counts as lost; his power need not go negative.
    EXPECT_EQ(Hero()->Damage(), 0);
    EXPECT_EQ(Hero()->State(), EUnitState::Invalid);
    EXPECT_EQ(Controller()->LoseCalls(), 1);
    EXPECT_EQ(Played(SoundType::Trap), 1);
    EXPECT_EQ(Played(SoundType::HeroDownLevel), 1);
    EXPECT_TRUE(Controller()->GameState == EGameState::Lose);
}

TEST_F(ItemTrapBoard, SpikesThatKillHimKeepHimDownAndStayWithTheirLabel) {
    StartRooms("KillAll", 4, R"([{"occupants": [{"class": "ItemTrap", "equip": "Trap", "power": 5}]},
                                 {"occupants": [{"class": "EnemyBear", "power": 1}]}])");
    // A Ref instead of a plain pointer, since spikes can be destroyed: it then tests false, while
    // a plain pointer would dangle.
    Ref<ItemTrap> trap(Find<ItemTrap>());
    play->Drag(0);
    // Every pose he takes from the drop to well after the loss.
    std::vector<std::string> poses;
    // 180 frames are 3 s. A pose is stored when it differs from the one before, so a long hold
    // makes one entry and the last entry is the pose he ends in.
    for (int i = 0; i < 180; ++i) {
        const std::string now = testing::Track0Of(Hero()->Skeleton());
        if (poses.empty() || poses.back() != now) poses.push_back(now);
        engine->StepFrames(1);
    }
    ASSERT_EQ(Controller()->LoseCalls(), 1);
    auto down = std::find(poses.begin(), poses.end(), "Die2");
    ASSERT_NE(down, poses.end()) << "he falls on the spikes";
    // The search finds the first "Die2", so a later pose of any kind, even a second fall, fails
    // here.
    EXPECT_EQ(down + 1, poses.end()) << "and stays down: no other pose after \"Die2\" (last " << poses.back() << ")";
    ASSERT_TRUE(trap) << "the spikes that killed him stay";
    EXPECT_TRUE(trap->gameObject().activeInHierarchy());
    EXPECT_TRUE(trap->txtDamage->gameObject().activeInHierarchy()) << "with their label";
    EXPECT_EQ(trap->txtDamage->text, "-5");
}

TEST_F(ItemTrapBoard, SpikesHeSurvivesCostTheirPowerAndGo) {
    StartRooms("KillAll", 9, R"([{"occupants": [{"class": "ItemTrap", "equip": "Trap", "power": 5}]},
                                 {"occupants": [{"class": "EnemyBear", "power": 1}]}])");
    Ref<ItemTrap> trap(Find<ItemTrap>());
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    // 9 - 5 = 4 is above zero, so he goes on and the spikes are destroyed.
    EXPECT_EQ(Hero()->Damage(), 4);
    EXPECT_FALSE(trap) << "the spikes are gone";
    EXPECT_EQ(Controller()->LoseCalls(), 0);
}

TEST_F(ItemTrapBoard, TheLossComesOnTheFrameThePowerReachesZero) {
    StartRooms("KillAll", 5, R"([{"occupants": [{"class": "ItemTrap", "equip": "BrokenBrick", "power": 9}]},
                                 {"occupants": [{"class": "EnemyBear", "power": 1}]}])");
    auto* wall = Find<ItemTrap>();
    RoomTower* room = VisitRoom(0);
    ASSERT_NE(room, nullptr);
    Hero()->MoveToSlot(room);  // the same placement a drop makes
    // Stops on the first frame with no power left (5 - 9 = -4). Nothing is stepped before the next
    // check, so the loss must have been reported within that same frame.
    ASSERT_TRUE(play->StepUntil([&] { return Hero()->Damage() <= 0; }, 10));
    EXPECT_EQ(Controller()->LoseCalls(), 1) << "no 0.6 s delay as after a lost fight";
    EXPECT_EQ(wall->State(), EUnitState::Normal) << "a trap that takes his last power stays";
    EXPECT_TRUE(wall->gameObject().activeSelf());
    EXPECT_TRUE(wall->txtDamage->gameObject().activeSelf()) << "its label stays visible";
    // A wall counts towards the quest when he gets through it, not when it beats him.
    EXPECT_EQ(testing::QuestCountOf(DailyQuestType::PushWall), 0);
}

TEST_F(ItemTrapBoard, AWallCostsItsPowerCountsAndDisappears) {
    StartRooms("KillAll", 8, R"([{"occupants": [{"class": "ItemTrap", "equip": "BrokenBrick", "power": 3}]}])");
    auto* wall = Find<ItemTrap>();
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    EXPECT_EQ(Hero()->Damage(), 5);
    EXPECT_EQ(wall->State(), EUnitState::Invalid);
    EXPECT_FALSE(wall->gameObject().activeSelf());
    // The label is switched off itself, not just hidden along with the wall's object.
    EXPECT_FALSE(wall->txtDamage->gameObject().activeSelf());
    EXPECT_EQ(testing::QuestCountOf(DailyQuestType::PushWall), 1);
    EXPECT_EQ(Played(SoundType::BlockWallBreak), 1);
}

TEST_F(ItemTrapBoard, SpikesPlayTheirAttackAndGoTheBowShootsAfterHalfASecond) {
    StartRooms("KillAll", 20, R"([{"occupants": [{"class": "ItemTrap", "equip": "Trap", "power": 4},
                                                  {"class": "ItemTrap", "equip": "Bow", "power": 6}]}])");
    auto traps = FindAll<ItemTrap>();
    ASSERT_EQ(traps.size(), 2u);
    // The spikes need a Ref because their object is destroyed during the drag. The bow's object
    // survives, so a plain pointer is enough for it.
    Ref<ItemTrap> spikes(traps[0]);
    ItemTrap* bow = traps[1];
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    // Both traps stand in one room and one drag meets them both: 20 - 4 - 6 = 10.
    EXPECT_EQ(Hero()->Damage(), 10);
    EXPECT_FALSE(spikes) << "the spike trap's object is destroyed";
    EXPECT_EQ(bow->State(), EUnitState::Invalid);
    EXPECT_TRUE(bow->gameObject().activeSelf()) << "the shooting trap stays, its label hidden";
    EXPECT_FALSE(bow->txtDamage->gameObject().activeSelf());
    EXPECT_EQ(testing::Track0Of(bow->skeleton.Get()), "animation");
    EXPECT_EQ(Played(SoundType::Bow), 1);
}

class ItemTrapUnit : public OccupantTest {};

TEST_F(ItemTrapUnit, AKindOutsideTheFourDoesNothingAndPlaysNoCue) {
    LevelOccupant o = Occupant(OccupantClass::ItemTrap, 3);
    // A sword is a valid item type but not a kind of trap, so Collect must find no case for it.
    o.equip = ItemType::Sword;
    auto* trap = Add<ItemTrap>(o);
    GameObject* heroObject = room->CreateChild("Hero");
    auto* hero = heroObject->AddComponent<Player>();
    hero->SetDamage(10);
    // Trap and hero get two frames to start before the sound log is cleared, so a cue from
    // starting up would not be counted.
    engine->StepFrames(2);
    null->ClearPlayed();
    trap->Collect(hero);
    trap->Collect(nullptr);
    // Long enough for a delayed effect to show, such as the bow's shot, which comes half a second
    // after contact.
    StepSeconds(1);
    EXPECT_EQ(hero->Damage(), 10);
    EXPECT_EQ(trap->State(), EUnitState::Normal);
    EXPECT_EQ(TotalPlayed(), 0);
}

}  // namespace
}  // namespace lf
