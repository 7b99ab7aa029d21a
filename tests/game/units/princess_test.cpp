/*
 * Drives the princess in three settings: on loaded levels through scripted drags, alone as a
 * single occupant, and beside a hero figure moved by raw pointer events. The board tests drag the
 * hero to a room and step the engine until the controller counts a win, then read her state,
 * locks, sounds and counters. The unit tests call her methods directly and follow track 0 of her
 * skeleton. The figure tests send down, drag and up in that order and compare parent and position
 * afterwards.
 */
#include <gtest/gtest.h>

#include "RescuePartyWindow.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/JumpAnimation.h"
#include "game/units/Hero.h"
#include "game/units/ItemEquip.h"
#include "game/units/Princess.h"
#include "item_fixture.h"

namespace lf {
namespace {

using testing::BoardLevelTest;
using testing::OccupantTest;
using testing::Track0LoopsOf;
using testing::Track0Of;

class PrincessBoard : public BoardLevelTest {};

TEST_F(PrincessBoard, FreeingThePrincessWinsAKillAllLevelWhileEnemiesRemain) {
    // Held in a named local so that it lasts until the test ends; the medal check further down
    // relies on the rescue party being over.
    const auto over = test::RescuePartyWindow::Over();
    Start(File("princess_killall.json"));
    auto* princess = Find<Princess>();
    ASSERT_NE(princess, nullptr);
    EXPECT_EQ(princess->Type(), EUnitType::Princess);
    EXPECT_EQ(princess->LockObj(), nullptr);
    // Read before the drag, because the check after the win compares against this count.
    const int32_t medals = Data::TotalGoldMedal();
    play->Drag(0);
    // The win comes some time after the drag, so the engine is stepped until it is counted, with a
    // limit of 5 so that a lost win fails instead of hanging.
    ASSERT_TRUE(play->StepUntil([&] { return Controller()->WinCalls() > 0; }, 5));
    EXPECT_EQ(princess->State(), EUnitState::Normal) << "she is never made Invalid";
    EXPECT_EQ(princess->canvas->sortingOrder, Princess::CelebrationSortingOrder);
    EXPECT_EQ(Played(SoundType::RescuePrincess), 1);
    EXPECT_EQ(testing::QuestCountOf(DailyQuestType::Princess), 1);
    EXPECT_EQ(testing::AchievementCountOf(AchievementType::Princess), 1);
    EXPECT_EQ(Data::TotalGoldMedal(), medals) << "no medal outside the rescue party";
    // Shows that the win came from the princess and not from a cleared board, since the enemies
    // are still in their normal state.
    for (Unit* u : FindAll<Unit>()) {
        if (u->Type() == EUnitType::Enemy) {
            EXPECT_EQ(u->State(), EUnitState::Normal) << "the wolf still stands";
        }
    }
}

TEST_F(PrincessBoard, ALockedPrincessNeedsTheKeyAndHerLocksFade) {
    Start(File("princess_locked.json"));
    auto* princess = Find<Princess>();
    auto* key = Find<ItemEquip>();
    ASSERT_NE(princess->LockObj(), nullptr);
    ASSERT_NE(princess->LockObj2(), nullptr);
    // The first try is made without the key. It must leave the level unwon and her animation at
    // idle, so that the same drag can succeed later.
    play->Drag(0);
    EXPECT_EQ(Hero()->Turn(), ETurn::Drag) << "no key: back to his drag turn";
    EXPECT_EQ(Controller()->WinCalls(), 0);
    EXPECT_NE(key->render->gameObject().GetComponent<JumpAnimation>(), nullptr) << "keys jump as a hint";
    EXPECT_EQ(Track0Of(princess->skeleton.Get()), "idle");

    // Room 1 gives him the key, which the repeated drag to room 0 then needs.
    EXPECT_EQ(play->Drag(1), ScriptedPlay::StepResult::Done);
    ASSERT_TRUE(Hero()->hasKey);
    play->Drag(0);
    ASSERT_TRUE(play->StepUntil([&] { return Controller()->WinCalls() > 0; }, 5));
    // Both locks stay as objects and are only faded to alpha 0, so they can still be read after
    // the win.
    EXPECT_FLOAT_EQ(princess->LockObj()->color.a, 0);
    EXPECT_FLOAT_EQ(princess->LockObj2()->color.a, 0);
}

class PrincessUnit : public OccupantTest {};

TEST_F(PrincessUnit, SheAnnouncesHerselfIdlesAndIgnoresFights) {
    auto* princess = Add<Princess>(Occupant(OccupantClass::Princess, 0));
    // Nothing is called on her before these frames, so the start sound and the looping idle must
    // come from her own start-up.
    engine->StepFrames(2);
    EXPECT_EQ(Played(SoundType::PrincessStart), 1);
    EXPECT_EQ(Track0Of(princess->Skeleton()), "idle");
    EXPECT_TRUE(Track0LoopsOf(princess->Skeleton()));
    bool called = false;
    // The callback only sets a flag. It must still be unset a second later, which also rules out a
    // delayed call.
    princess->OnAttack(100, [&] { called = true; });
    princess->OnBeingAttacked();
    princess->PlayAttack();
    StepSeconds(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(princess->State(), EUnitState::Normal);
    EXPECT_EQ(Track0Of(princess->Skeleton()), "idle");
    princess->PlayDead();
    EXPECT_EQ(Track0Of(princess->Skeleton()), "die");
    EXPECT_TRUE(Track0LoopsOf(princess->Skeleton()));
    // Passing false asks for no loop, yet the loop flag must stay true.
    princess->PlayIdle(false);
    EXPECT_TRUE(Track0LoopsOf(princess->Skeleton())) << "her idle always loops";
}

TEST_F(PrincessUnit, HerCelebrationIsWinThenWin2) {
    const auto over = test::RescuePartyWindow::Over();
    auto* princess = Add<Princess>(Occupant(OccupantClass::Princess, 0));
    engine->StepFrames(2);
    princess->PlayWin(true);
    EXPECT_EQ(Track0Of(princess->Skeleton()), "win");
    EXPECT_FALSE(Track0LoopsOf(princess->Skeleton()));
    // The two steps bracket the change of animation: after 0.65 s she is still in "win", and after
    // 0.65 + 0.1 = 0.75 s she must be in "win 2".
    StepSeconds(0.65);
    EXPECT_EQ(Track0Of(princess->Skeleton()), "win");
    StepSeconds(0.1);
    EXPECT_EQ(Track0Of(princess->Skeleton()), "win 2");
    EXPECT_TRUE(Track0LoopsOf(princess->Skeleton()));
}

TEST_F(PrincessUnit, DuringTheRescuePartySheGivesCandyAndTheRescueEarnsAMedal) {
    // The date is set before she is created, and the next line stops the test if the party is not
    // running then, as the medal and candy checks would mean nothing.
    Clock::SetNow(*Clock::Make(2021, 11, 1, 12, 0, 0));
    ASSERT_GT(Data::TimeToRescueParty(), Clock::Duration::zero());
    auto* princess = Add<Princess>(Occupant(OccupantClass::Princess, 0));
    engine->StepFrames(2);
    const int32_t medals = Data::TotalGoldMedal();
    princess->PlayWin(true);
    EXPECT_EQ(Data::TotalGoldMedal(), medals + 1);
    EXPECT_EQ(Track0Of(princess->Skeleton()), "GiveCandy");
    // The candy pair changes later than the plain win: not yet at 0.95 s, but done by 0.95 + 0.1 =
    // 1.05 s.
    StepSeconds(0.95);
    EXPECT_EQ(Track0Of(princess->Skeleton()), "GiveCandy");
    StepSeconds(0.1);
    EXPECT_EQ(Track0Of(princess->Skeleton()), "GiveCandy2");
    EXPECT_TRUE(Track0LoopsOf(princess->Skeleton()));
    EXPECT_EQ(Played(SoundType::RescuePrincess), 1);
}

// The drag-and-drop figure over a real board.
class HeroFigureBoard : public BoardLevelTest {
protected:
    // A second hero component, apart from the one the level loads; the tests move this one and
    // leave the other alone.
    lf::Hero* figure = nullptr;
    void SetUp() override {
        BoardLevelTest::SetUp();
        Start(File("princess_killall.json"));
        GameObject* home = &Hero()->gameObject();  // start where the hero stands
        GameObject* object = GameObject::Create("HeroFigure", home->parent());
        object->transform.SetPosition(home->transform.position());
        figure = object->AddComponent<lf::Hero>();
        // Gives the new component one frame before a test sends it pointer events.
        engine->StepFrames(1);
    }
    PointerEventData At(Vec2 screen) {
        PointerEventData e;
        e.position = screen;
        return e;
    }
};

TEST_F(HeroFigureBoard, DroppedIntoARoomItStandsAtTheSpawnPoint) {
    const Vec3 start = figure->transform().position();
    figure->OnPointerDown(At(play->ToScreen(start)));
    RoomTower* room = VisitRoom(1);
    const Vec2 target = play->RoomCentre(*room);
    figure->OnDrag(At(target));
    // Checked before the release, so the movement is due to the drag and not to the drop.
    EXPECT_NE(figure->transform().position().x, start.x) << "it follows the pointer";
    figure->OnPointerUp(At(target));
    EXPECT_EQ(figure->gameObject().parent(), &room->gameObject());
    const Vec3 spawn = room->spawnPoint->transform().position();
    EXPECT_NEAR(figure->transform().position().x, spawn.x, 1e-4);
    EXPECT_NEAR(figure->transform().position().y, spawn.y, 1e-4);
}

TEST_F(HeroFigureBoard, DroppedBetweenRoomsItReturnsToWhereItWasPickedUp) {
    const Vec3 start = figure->transform().position();
    GameObject* parent = figure->gameObject().parent();
    const Vec2 grip = play->ToScreen(start);
    // Gripped 5 and 3 screen units off its own position, so a return to the grip point instead of
    // the start would show up.
    figure->OnPointerDown(At(grip + Vec2(5, 3)));
    RoomTower* room = VisitRoom(0);
    Vec3 corners[4];
    room->rectTransform()->GetWorldCorners(corners);
    const Vec2 above = play->ToScreen(Vec3(corners[1].x - 2, corners[1].y + 3, 0));  // outside every room
    figure->OnDrag(At(above));
    figure->OnPointerUp(At(above));
    EXPECT_EQ(figure->gameObject().parent(), parent);
    EXPECT_NEAR(figure->transform().position().x, start.x, 1e-4);
    EXPECT_NEAR(figure->transform().position().y, start.y, 1e-4);
    EXPECT_NEAR(figure->originPosition.x, start.x, 1e-4);
}

}  // namespace
}  // namespace lf
