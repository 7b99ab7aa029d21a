/*
 * Plays a chest level and a lock level from fixture files and checks what the key changes in each.
 * The chest test drags the hero to the chest, to the key and back, so the same room is tried
 * without and with hasKey. The lock test has a drop refused, then steps through pick-up, flight,
 * opening and fade until the same drop is accepted. The order matters, as each stage starts from
 * the state the one before it left.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonComponent.h"
#include "engine/ui/Image.h"
#include "game/ui/JumpAnimation.h"
#include "game/units/ItemChest.h"
#include "game/units/ItemEquip.h"
#include "game/units/ItemLock.h"
#include "item_fixture.h"

namespace lf {
namespace {

using testing::BoardLevelTest;
using testing::OccupantTest;

class ChestLockBoard : public BoardLevelTest {};

TEST_F(ChestLockBoard, AChestWithoutTheKeyThenWithIt) {
    Start(File("chest_key.json"));
    auto* chest = Find<ItemChest>();
    auto* key = Find<ItemEquip>();
    ASSERT_TRUE(chest && key);
    play->Drag(0);  // the chest first: he gives up
    EXPECT_EQ(Hero()->Turn(), ETurn::Drag);
    EXPECT_EQ(testing::Track0Of(chest->skeleton.Get()), "Idle");
    EXPECT_EQ(Controller()->WinCalls(), 0);
    EXPECT_NE(key->render->gameObject().GetComponent<JumpAnimation>(), nullptr) << "the key jumps as a hint";
    EXPECT_EQ(testing::AchievementCountOf(AchievementType::Chest), 0);

    // The failed visit leaves the chest's room in place as number 0, so the key's room is still
    // number 1.
    EXPECT_EQ(play->Drag(1), ScriptedPlay::StepResult::Done);  // the key
    EXPECT_TRUE(Hero()->hasKey);
    play->Drag(0);
    EXPECT_EQ(testing::Track0Of(chest->skeleton.Get()), "Open");
    EXPECT_EQ(Played(SoundType::OpenChest), 1);
    EXPECT_EQ(testing::AchievementCountOf(AchievementType::Chest), 1);
    EXPECT_EQ(testing::QuestCountOf(DailyQuestType::Chest), 1);
    EXPECT_EQ(Controller()->WinCalls(), 1);
    EXPECT_TRUE(chest->gameObject().activeSelf()) << "an open chest stays";
    EXPECT_EQ(chest->State(), EUnitState::Normal) << "and keeps its state";
}

TEST_F(ChestLockBoard, AClosedLockFailsTheDropTestUntilTheKeyHasReachedItAndItFaded) {
    Start(File("key_lock.json"));
    auto* lock = Find<ItemLock>();
    auto* key = Find<ItemEquip>();
    ASSERT_TRUE(lock && key);
    // A lock's states run the other way round from an item's: it starts Invalid and becomes Normal
    // once it has faded, while a taken item goes from Normal to Invalid.
    EXPECT_EQ(lock->State(), EUnitState::Invalid) << "closed from the start";
    EXPECT_EQ(lock->EquipType, ItemType::Lock);
    RoomTower* lockRoom = lock->GetComponentInParent<RoomTower>();
    EXPECT_FALSE(lockRoom->IsRoomHaveUnitNotInvalid());
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Refused) << "the drop into the lock's room is refused";

    // Take the key and follow its flight frame by frame.
    RoomTower* keyRoom = key->GetComponentInParent<RoomTower>();
    // Drag would return after the whole turn, too late to time the stages, so he is placed in the
    // room directly.
    Hero()->MoveToSlot(keyRoom);
    ASSERT_TRUE(play->StepUntil([&] { return Hero()->hasKey; }, 10));
    const double pick = Time::time();
    ASSERT_TRUE(play->StepUntil([&] { return !key->gameObject().activeSelf(); }, 5));
    const double arrived = Time::time();
    EXPECT_NEAR(arrived - pick, 2.0, 0.1) << "1 s before the flight, 1 s of flight";
    // The key is already hidden here, but its transform keeps the place where it landed.
    EXPECT_LT((key->transform().position() - lock->LockPosition()->transform.position()).Length(), 0.01f);
    EXPECT_EQ(testing::Track0Of(lock->skeleton.Get()), "Open");
    EXPECT_TRUE(Hero()->swordNames.empty()) << "a key on a lock level never shows in his hands";
    // Opening is not enough: the lock stays Invalid through its fade delay and the fade.
    EXPECT_EQ(lock->State(), EUnitState::Invalid);
    ASSERT_TRUE(play->StepUntil([&] { return lock->State() == EUnitState::Normal; }, 5));
    EXPECT_NEAR(Time::time() - arrived, ItemLock::FadeDelay + ItemLock::FadeDuration, 0.05);
    EXPECT_FALSE(lock->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(lock->skeleton->color().a, 0);
    EXPECT_TRUE(lockRoom->IsRoomHaveUnitNotInvalid());
    ASSERT_TRUE(play->WaitReady());
    // The lock's room (still first in the tower) now takes him: he beats the bear there.
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Ended);
    EXPECT_EQ(Controller()->WinCalls(), 1);
}

}  // namespace
}  // namespace lf
