// Room tests, highlights, pointer handling and tap-to-move, through the real scene.
#include "tests/game/levelflow/board_support.h"
#include "tests/game/levelflow/figure_ink.h"
#include "game/units/Enemy.h"
#include "game/units/Unit.h"
#include "game/levelflow/BoardFit.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/ui/RectTransform.h"

#include "engine/ui/Image.h"
#include "game/core/Data.h"
#include "game/levelflow/GameController.h"
#include "game/units/HomeTower.h"
#include "game/units/LevelMap.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "game/units/Item.h"
#include "game/units/ItemLock.h"
#include "game/units/Player.h"

namespace lf::test {
namespace {

// Plays moves on single rooms and checks what they leave behind: whether a room takes the hero,
// which highlight shows, where bodies and striking figures are drawn, and when a tap counts as a
// move. Most cases act through the scripted player, whose Drag and Tap take the same room index as
// VisitRoom and report Done, Refused or Ended. Where the frames in between matter, the test moves
// the pointer itself and steps the engine after each move. The two drawing tests measure figures
// against the room's world corners.
class BoardRoomTest : public BoardTest {
protected:
    RoomTower* VisitRoom(int i) { return play->map()->visitTower()->slots[static_cast<size_t>(i)].Get(); }
    // Goes by his parent object, so the answer changes as he moves; a pointer kept from an earlier
    // call still means the room he was in then.
    RoomTower* HeroRoom() { return play->hero()->gameObject().parent()->GetComponent<RoomTower>(); }
};

TEST_F(BoardRoomTest, AClosedLockFailsTheDropTestAndTheOpenedLockPasses) {
    Start(File("lock_and_key.json"));
    RoomTower* lockRoom = VisitRoom(0);
    RoomTower* home = HeroRoom();
    ItemLock* lock = play->controller()->ItemLock();
    ASSERT_TRUE(lock);
    // A lock shares the units' states: Invalid while it is closed, Normal once it is open.
    EXPECT_EQ(lock->State(), EUnitState::Invalid) << "closed from the start";
    EXPECT_FALSE(lockRoom->IsRoomHaveUnitNotInvalid()) << "a living bear does not help while the lock is closed";

    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Refused);
    EXPECT_EQ(HeroRoom(), home) << "released over the locked room he goes back";
    // Back in his drag turn, he can be picked up again at once, which the next drag relies on.
    EXPECT_EQ(play->hero()->Turn(), ETurn::Drag);

    EXPECT_EQ(play->Drag(1), ScriptedPlay::StepResult::Done);
    EXPECT_TRUE(play->hero()->hasKey);
    EXPECT_EQ(lock->State(), EUnitState::Normal) << "the play driver waits until the key has opened the lock";
    // The opened lock is in state Normal but its object is switched off, so state and visibility
    // have to be checked apart.
    EXPECT_FALSE(lock->gameObject().activeSelf());
    EXPECT_TRUE(lockRoom->IsRoomHaveUnitNotInvalid());

    // The same room and the same drag as the refused one above; the lock is what changed in
    // between.
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Ended);
    EXPECT_EQ(play->controller()->GameState, EGameState::Win);
}

TEST_F(BoardRoomTest, ARoomWhoseOnlyLivingContentIsTheHeroFailsTheDropTest) {
    // The bear in the second room keeps the level going: with it alive, beating the first bear
    // gives Done and not Ended, and a further drag can be tried.
    Start(Parse(R"({"condition":"KillAll","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":10}]}]},
        "visitTowers":[{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]},{"occupants":[{"class":"EnemyBear","power":2}]}]}]})"));
    RoomTower* first = VisitRoom(0);
    EXPECT_TRUE(first->IsRoomHaveUnitNotInvalid());
    EXPECT_TRUE(first->IsContaintItem() == false && first->IsClearEnemyInRoom() == false);
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    EXPECT_EQ(HeroRoom(), first);
    EXPECT_TRUE(first->IsClearEnemyInRoom());
    // The hero himself is alive in there, yet he does not count as something left in the room.
    EXPECT_FALSE(first->IsRoomHaveUnitNotInvalid()) << "the hero and a dead bear";
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Refused) << "so he cannot be dropped into it again";
}

TEST_F(BoardRoomTest, RoomContainPlayerFindsHimOnlyInHisTower) {
    Start(File("win_two_rooms.json"));
    LevelMap* map = play->map();
    EXPECT_EQ(map->visitTower()->RoomContainPlayer(play->hero()), nullptr);
    EXPECT_EQ(map->homeTower->RoomContainPlayer(play->hero()), HeroRoom());
    // Asking for no hero gives no room, even though the tower has rooms without him.
    EXPECT_EQ(map->visitTower()->RoomContainPlayer(nullptr), nullptr);
}

TEST_F(BoardRoomTest, TheDragHighlightsAPassableRoomAndClearsOverARefusedOne) {
    Start(File("lock_and_key.json"));
    RoomTower* lockRoom = VisitRoom(0);
    RoomTower* keyRoom = VisitRoom(1);
    Image* keyLight = keyRoom->selectedObject.Get();
    Image* lockLight = lockRoom->selectedObject.Get();
    ASSERT_TRUE(keyLight && lockLight);
    EXPECT_FALSE(keyLight->gameObject().activeSelf());

    // The grip is read once, before the press; the path below is measured from this fixed point
    // and not from the moving hero.
    const Vec2 from = play->HeroGrip();
    play->PointerDown(from);
    engine->StepFrames(1);
    // Six moves with a frame after each, so the drag sees the pointer on its way: half way at i =
    // 3, exactly on the room's centre at i = 6.
    for (int i = 1; i <= 6; ++i) {
        play->PointerMove(from + (play->RoomCentre(*keyRoom) - from) * (i / 6.0f));
        engine->StepFrames(1);
    }
    EXPECT_TRUE(keyLight->gameObject().activeSelf());
    EXPECT_EQ(keyLight->sprite, keyRoom->canSelectSprite);
    // Straight from the key's room into the locked one.
    play->PointerMove(play->RoomCentre(*lockRoom));
    engine->StepFrames(1);
    EXPECT_FALSE(keyLight->gameObject().activeSelf());
    EXPECT_TRUE(lockLight->gameObject().activeSelf()) << "over the locked room the drag shows that it refuses";
    // One image gives both answers: whether it is active says that the drag is over the room, and
    // its sprite says whether the room would take him.
    EXPECT_EQ(lockLight->sprite, lockRoom->cantSelectSprite);
    play->PointerUp(play->RoomCentre(*lockRoom));
    engine->StepFrames(2);
    EXPECT_FALSE(lockLight->gameObject().activeSelf()) << "the refused drop ends the drag and its highlight";
    EXPECT_FALSE(keyLight->gameObject().activeSelf());
    // The release flag has to be used up by the refused drop, or it would still be standing when
    // the next drag begins.
    EXPECT_FALSE(play->hero()->IsMouseUpDragDetected());
    EXPECT_EQ(play->hero()->Turn(), ETurn::Drag);

    // Outside his drag turn the highlight stays as it is.
    play->hero()->turn = ETurn::Searching;
    // The same call is made twice with only the turn changed. During Searching it leaves the light
    // off; during Drag it lights the room with the refusing picture.
    keyRoom->UpdateStatusSelectRoom(true, false);
    EXPECT_FALSE(keyLight->gameObject().activeSelf());
    play->hero()->turn = ETurn::Drag;
    keyRoom->UpdateStatusSelectRoom(true, false);
    EXPECT_TRUE(keyLight->gameObject().activeSelf());
    EXPECT_EQ(keyLight->sprite, keyRoom->cantSelectSprite);
}

// Only a drag lights rooms: a hover, a tap (also where taps do nothing) and a
// drag dropped outside every room leave none lit.
TEST_F(BoardRoomTest, HighlightsShowOnlyWhileTheHeroIsDragged) {
    Data::SetCurrentLevel(1);  // level 2: taps do nothing
    Start(File("win_two_rooms.json"));
    // Counts lit rooms in the visit tower; the home tower's rooms are not looked at.
    auto lit = [this] {
        int n = 0;
        for (auto& r : play->map()->visitTower()->slots)
            if (r->selectedObject->gameObject().activeSelf()) ++n;
        return n;
    };
    RoomTower* room = VisitRoom(1);
    const Vec2 over = play->RoomCentre(*room);
    play->PointerMove(over);
    engine->StepFrames(2);
    EXPECT_EQ(lit(), 0) << "a hover";
    play->PointerDown(over);
    engine->StepFrames(1);
    EXPECT_EQ(lit(), 0) << "a press on a room";
    play->PointerUp(over);
    engine->StepFrames(2);
    EXPECT_EQ(lit(), 0) << "a tap";
    // A drag over the room lights it; dropped in the sky it goes out.
    const Vec2 from = play->HeroGrip();
    play->PointerDown(from);
    engine->StepFrames(1);
    for (int i = 1; i <= 6; ++i) {
        play->PointerMove(from + (over - from) * (i / 6.0f));
        engine->StepFrames(1);
    }
    EXPECT_EQ(lit(), 1);
    // Far enough from the room's centre that no room lies under the pointer.
    const Vec2 sky = over + Vec2{0, 400};
    play->PointerMove(sky);
    engine->StepFrames(1);
    EXPECT_EQ(lit(), 0) << "off every room";
    play->PointerMove(over);
    engine->StepFrames(1);
    EXPECT_EQ(lit(), 1);
    // The last move was over the room, which is lit until now, so it is the release itself that
    // has to put the light out.
    play->PointerUp(sky);
    engine->StepFrames(2);
    EXPECT_EQ(lit(), 0) << "a drag that missed";
    EXPECT_EQ(play->hero()->Turn(), ETurn::Drag);
}

// At the end of a death the body lies inside its room: the last of a room's
// occupants falls back towards the wall, a hero who loses falls where he stands;
// none sinks through the floor.
struct BodyCase {
    // Becomes the test's name, so it may hold letters, digits and underscores, and no two rows may
    // share it.
    const char* name;
    const char* enemy;
    int heroPower;  // above 6 he wins all three; below 1 (the first is 1) he loses at once
};
class BodyInRoomTest : public BoardRoomTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyInRoomTest, TheBodyEndsItsDeathInsideTheRoomsWalls) {
    const std::string enemy = GetParam().enemy;
    // Writes one occupant as JSON: for EnemyBear and power 1 it gives
    // {"class":"EnemyBear","power":1}.
    auto occupant = [&](int power) {
        return R"({"class":")" + enemy + R"(","power":)" + std::to_string(power) + "}";
    };
    // The room under test holds powers 1, 2 and 3. The enemy of 50 in the second room stays alive,
    // so clearing the first does not end a KillAll level.
    Start(Parse(R"({"condition":"KillAll","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":)" +
                std::to_string(GetParam().heroPower) + R"(}]}]},"visitTowers":[{"rooms":[{"occupants":[)" + occupant(1) +
                "," + occupant(2) + "," + occupant(3) + R"(]},{"occupants":[)" + occupant(50) + "]}]}]}"));
    RoomTower* room = VisitRoom(0);
    play->Drag(0);
    engine->RunFor(3.0);  // every death animation has ended
    Vec3 c[4];
    room->rectTransform()->GetWorldCorners(c);
    // Corners 0 and 2 lie opposite each other; min and max give the walls and the floor whichever
    // of the two is the lower or the further left.
    const float left = std::min(c[0].x, c[2].x), right = std::max(c[0].x, c[2].x);
    const float floor = std::min(c[0].y, c[2].y);
    int dead = 0;
    for (auto& r : room->units) {
        Unit* u = r.Get();
        // Bodies are the units in state Invalid; the living and the empty entries are passed over.
        if (!u || u->State() != EUnitState::Invalid) continue;
        ++dead;
        auto* anim = dynamic_cast<IAnim*>(u);
        auto* figure = anim ? dynamic_cast<SkeletonGraphic*>(anim->Skeleton()) : nullptr;
        // A dead unit without a skeleton figure fails the test instead of being skipped, as there
        // would be nothing to measure.
        ASSERT_NE(figure, nullptr);
        const Rect b = BoardFit::FigureBounds(*figure);
        // A box without width could lie between the walls and prove nothing.
        ASSERT_GT(b.width, 0);
        // The thousandth allows for float rounding in the corners and bounds.
        EXPECT_GE(b.x, left - 1e-3f) << u->gameObject().name << " sticks out on the left";
        EXPECT_LE(b.x + b.width, right + 1e-3f) << u->gameObject().name << " sticks out on the right";
        EXPECT_GE(b.y, floor - 1e-3f) << u->gameObject().name << " sinks through the floor";
    }
    // Without a body in the room the loop would have checked nothing and the test would pass.
    EXPECT_GT(dead, 0);
}

INSTANTIATE_TEST_SUITE_P(Deaths, BodyInRoomTest,
                         ::testing::Values(BodyCase{"Bears", "EnemyBear", 10}, BodyCase{"Soldiers", "EnemyMelee", 10},
                                           BodyCase{"Wolves", "EnemyWolf", 10}, BodyCase{"Demons", "EnemyDemon", 10},
                                           BodyCase{"Goblins", "EnemyGoblin", 10}, BodyCase{"Spiders", "EnemySpider", 10},
                                           BodyCase{"Snakes", "EnemyPoisonSnake", 10}, BodyCase{"Kappas", "EnemyKappa", 10},
                                           BodyCase{"Dragons", "EnemyDragonGold", 10}, BodyCase{"Yetis", "EnemyYeti", 10},
                                           BodyCase{"TheHero", "EnemyBear", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every frame of a fight what the figures of the room paint stays inside it:
// the third occupant, against the right wall, strikes the hero who beat the
// first two, who fell.
class StrikeInRoomTest : public BoardRoomTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StrikeInRoomTest, TheFiguresStayInsideTheRoomWhileTheyStrike) {
    const std::string enemy = GetParam();
    auto occupant = [&](int power) {
        return R"({"class":")" + enemy + R"(","power":)" + std::to_string(power) + "}";
    };
    // With 10 the hero beats 1 and 2 and falls to 500, so the third occupant gets to strike and
    // the level is lost.
    Start(Parse(R"({"condition":"KillAll","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":10}]}]},)"
                R"("visitTowers":[{"rooms":[{"occupants":[)" + occupant(1) + "," + occupant(2) + "," + occupant(500) +
                R"(]},{"occupants":[)" + occupant(1) + "]}]}]}"));
    RoomTower* room = VisitRoom(0);
    Vec3 c[4];
    room->rectTransform()->GetWorldCorners(c);
    const float left = std::min(c[0].x, c[2].x), right = std::max(c[0].x, c[2].x);
    const float floor = std::min(c[0].y, c[2].y);
    // Dropped by hand, so that every frame of the fights can be looked at.
    const Vec2 from = play->HeroGrip(), to = play->RoomCentre(*room);
    play->PointerDown(from);
    engine->StepFrames(1);
    for (int i = 1; i <= 6; ++i) {
        play->PointerMove(from + (to - from) * (i / 6.0f));
        engine->StepFrames(1);
    }
    play->PointerUp(to);
    int attacked = 0;
    // Eight seconds at the fixture's 60 frames a second, 480 frames in all.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        engine->StepFrames(1);
        for (auto& r : room->units) {
            Unit* u = r.Get();
            // The hero joins this room's units too, but the walls are checked for enemies alone.
            if (!u || u->Type() != EUnitType::Enemy) continue;
            auto* anim = dynamic_cast<IAnim*>(u);
            auto* figure = anim ? dynamic_cast<SkeletonGraphic*>(anim->Skeleton()) : nullptr;
            if (!figure) continue;
            auto* e = dynamic_cast<Enemy*>(u);
            // Counts frames in which an enemy's attack animation is on track 0, not blows: one
            // strike adds many. The track can be empty, so it is tested before its name is read.
            if (auto t = figure->animationState()->GetCurrent(0); e && t && t->name() == e->Info().attack) ++attacked;
            const Rect b = FigureInk(*figure);
            // A figure that paints nothing in this frame has no edges to compare.
            if (b.width <= 0) continue;
            // ASSERT stops at the first bad frame; with EXPECT one figure over the line could
            // report hundreds of failures.
            ASSERT_GE(b.x, left - 1e-3f) << u->gameObject().name << " sticks out on the left at frame " << frame;
            ASSERT_LE(b.x + b.width, right + 1e-3f) << u->gameObject().name << " sticks out on the right at frame " << frame
                                                    << " in " << figure->animationState()->GetCurrent(0)->name();
            ASSERT_GE(b.y, floor - 1e-3f) << u->gameObject().name << " sinks through the floor at frame " << frame;
        }
    }
    // Proves that the loop really saw a strike; figures that merely stood there would also stay
    // inside the walls.
    EXPECT_GT(attacked, 0) << "the strong one struck";
    EXPECT_EQ(play->controller()->GameState, EGameState::Lose);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StrikeInRoomTest,
                         ::testing::Values("EnemyGoblin", "EnemyGhost", "EnemyFire", "EnemySpider", "EnemySpider2",
                                           "EnemyPoisonSnake", "EnemyKappa", "EnemyDemon", "EnemyMelee", "EnemyPoliceStick", "EnemyWolf",
                                           "EnemyDragon", "EnemyDragonGold", "EnemyYeti", "EnemyWendigo"),
                         [](const auto& info) { return std::string(info.param); });

struct TapCase {
    // Counted from zero, as Data keeps it: 0 and 1 are the first two levels, and 2 is the first on
    // which a tap moves him.
    int currentLevel;
    bool moves;
};
class BoardTapTest : public BoardRoomTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(BoardTapTest, TapToMoveIsOffOnTheFirstTwoLevels) {
    Data::SetCurrentLevel(GetParam().currentLevel);
    Start(File("win_two_rooms.json"));
    RoomTower* bearRoom = VisitRoom(1);
    const auto result = play->Tap(1);
    if (GetParam().moves) {
        EXPECT_EQ(result, ScriptedPlay::StepResult::Done);
        EXPECT_EQ(HeroRoom(), bearRoom);
        // He comes with 5. The bear of 3 and the sword in this room, both seen in the loader test
        // of the same file, bring him to 12.
        EXPECT_EQ(play->hero()->Damage(), 12);
    } else {
        EXPECT_EQ(result, ScriptedPlay::StepResult::Refused);
        EXPECT_EQ(play->hero()->Damage(), 5);
        EXPECT_EQ(play->hero()->Turn(), ETurn::Drag);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardTapTest,
                         ::testing::Values(TapCase{0, false}, TapCase{1, false}, TapCase{2, true}, TapCase{9, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.currentLevel); });

TEST_F(BoardRoomTest, ATapDoesNothingOnAClosedLockOrTheHerosOwnRoom) {
    // A level on which taps work, so a refusal here comes from the room and not from the level.
    Data::SetCurrentLevel(5);
    Start(File("lock_and_key.json"));
    RoomTower* home = HeroRoom();
    EXPECT_EQ(play->Tap(0), ScriptedPlay::StepResult::Refused) << "a closed lock";
    EXPECT_EQ(HeroRoom(), home);
    // His own room, tapped through the pointer.
    play->PointerDown(play->RoomCentre(*home));
    engine->StepFrames(1);
    play->PointerUp(play->RoomCentre(*home));
    EXPECT_EQ(play->hero()->Turn(), ETurn::Drag);
    // The tap that works shows that the two before it failed because of their rooms.
    EXPECT_EQ(play->Tap(1), ScriptedPlay::StepResult::Done) << "the key's room";
    EXPECT_TRUE(play->hero()->hasKey);
}

TEST_F(BoardRoomTest, ATapBypassesTheDropTestButAMoveOutOfTheTappedRoomStillReshapesTheBoard) {
    Data::SetCurrentLevel(5);
    Start(File("win_two_rooms.json"));
    EXPECT_EQ(play->Tap(1), ScriptedPlay::StepResult::Done);
    RoomTower* cleared = HeroRoom();
    // The room would fail the drop test now, but he is standing in it, and nothing is torn down
    // until he leaves.
    EXPECT_FALSE(cleared->IsRoomHaveUnitNotInvalid());
    EXPECT_EQ(play->map()->homeTower->slots.size(), 1u);
    // Leaving tears the cleared room down, so the pointer to it must not be used from here on.
    EXPECT_EQ(play->Tap(0), ScriptedPlay::StepResult::Ended);
    EXPECT_EQ(play->controller()->GameState, EGameState::Win);
    EXPECT_EQ(play->map()->visitTower()->slots.size(), 1u) << "the cleared room was torn down";
    EXPECT_EQ(play->map()->homeTower->slots.size(), 2u) << "and the home tower grew one";
}

}  // namespace
}  // namespace lf::test
