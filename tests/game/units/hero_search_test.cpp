// The hero's search: a real overlap query on the search layers, nearest first,
// the earlier collider of the overlap result on a tie.
#include "tests/game/levelflow/board_support.h"

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/levelflow/GameController.h"
#include "game/units/LevelMap.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "game/units/Item.h"
#include "game/units/Player.h"

namespace lf::test {
namespace {

// The occupants share one room, and several of them are separated by commas in the string.
std::string Room(int hero, const std::string& occupants) {
    return R"({"condition":"KillAll","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":)" +
           std::to_string(hero) + R"(}]}]},"visitTowers":[{"rooms":[{"occupants":[)" + occupants + "]}]}]}";
}

// `end` is chosen so that it gives away the order in which the occupants were taken, since the
// test looks at nothing else.
struct OrderCase {
    const char* name;
    int hero;
    const char* occupants;
    int end;
};
class HeroSearchOrder : public BoardTest, public ::testing::WithParamInterface<OrderCase> {};

// Holy water first brings 3 to 6, which beats the bear of 5 for 11 and the wolf of 10 for 21; met
// first, the bear would have won. The sword gives 5 + 4 = 9 and the wall takes 8, leaving 1, while
// the wall first would have cost more than he had.
TEST_P(HeroSearchOrder, NearestOccupantFirst) {
    const OrderCase c = GetParam();
    Start(Parse(Room(c.hero, c.occupants)));
    play->Drag(0);
    // Gives whatever still runs after the drag another second before the power is read.
    engine->RunFor(1);
    EXPECT_EQ(play->hero()->Damage(), c.end);
}

// Food first: 6 + 3 = 9 beats 5 -> 14. The bear first: 6 beats 5 -> 11, + 5 -> 16.
// A trap nearer than a sword costs before the sword pays; further away after.
INSTANTIATE_TEST_SUITE_P(
    Rooms, HeroSearchOrder,
    ::testing::Values(
        OrderCase{"FoodThenBear", 6, R"({"class":"ItemEquip","equip":"Food"},{"class":"EnemyBear","power":5})", 14},
        OrderCase{"BearThenFood", 6, R"({"class":"EnemyBear","power":5},{"class":"ItemEquip","equip":"Food"})", 16},
        OrderCase{"HolyWaterThenTwoBears", 3,
                  R"({"class":"ItemEquip","equip":"HolyWater"},{"class":"EnemyBear","power":5},{"class":"EnemyWolf","power":10})",
                  21},
        OrderCase{"SwordThenWall", 5,
                  R"({"class":"ItemEquip","equip":"Sword","power":4},{"class":"ItemTrap","equip":"BrokenBrick","power":8})",
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

class HeroSearchTest : public BoardTest {};

TEST_F(HeroSearchTest, OnATieTheColliderFirstInTheOverlapResultIsTakenFirst) {
    // Two enemies at the same distance: the one whose collider the overlap
    // query returns first is engaged first.
    Start(Parse(Room(20, R"({"class":"EnemyBear","power":3},{"class":"EnemyWolf","power":4})")));
    RoomTower* room = play->map()->visitTower()->slots[0].Get();
    Unit* bear = room->units[0].Get();
    Unit* wolf = room->units[1].Get();
    // The wolf is put exactly where the bear stands, so distance can no longer decide between
    // them.
    wolf->transform().SetLocalPosition(bear->transform().localPosition());
    engine->StepFrames(1);

    Player* p = play->hero();
    const Vec2 from = play->HeroGrip(), to = play->RoomCentre(*room);
    play->PointerDown(from);
    engine->StepFrames(1);
    play->PointerMove(to);
    engine->StepFrames(1);
    play->PointerUp(to);
    ASSERT_TRUE(play->StepUntil([p] { return p->Turn() == ETurn::Attacking; }, 5));
    // The test repeats the search with the hero's own collider and layer mask while he is
    // attacking. Whichever enemy comes first in the result is the expected one, so the test does
    // not assume it is the bear.
    std::vector<Collider2D*> found;
    ContactFilter2D filter;
    filter.layerMask = p->searchTargetMark;
    p->searchTargetCollider->OverlapCollider(filter, found);
    ASSERT_EQ(found.size(), 2u);
    // A collider may sit on a child object, so the unit it belongs to is looked up through the
    // parents.
    Unit* first = found[0]->gameObject().GetComponentInParent<Unit>();
    Unit* second = found[1]->gameObject().GetComponentInParent<Unit>();
    // Two colliders of the same unit would also give two results, and the comparison of first and
    // second would then mean nothing.
    ASSERT_NE(first, second);
    EXPECT_EQ(p->Target(), first);
    ASSERT_TRUE(play->WaitReady());
    EXPECT_EQ(first->State(), EUnitState::Invalid);
    EXPECT_EQ(second->State(), EUnitState::Invalid) << "then the other one";
    // 20 + 3 + 4 gives 27 in either order, so this shows that both were absorbed and says nothing
    // about who came first.
    EXPECT_EQ(p->Damage(), 27);
    (void)bear;
    (void)wolf;
}

TEST_F(HeroSearchTest, HeWalksToOneUnitShortOfAnItemAndTakesANearOneWhereHeStands) {
    Start(Parse(Room(5, R"({"class":"ItemEquip","equip":"Shield","power":2},{"class":"ItemEquip","equip":"Sword","power":3})")));
    Player* p = play->hero();
    RoomTower* room = play->map()->visitTower()->slots[0].Get();
    Item* shield = room->items[0].Get();
    Item* sword = room->items[1].Get();
    // The position is noted before the drag, as the shield will have been taken by the time it is
    // needed.
    const float shieldX = shield->transform().position().x;
    play->Drag(0);
    // 5 + 2 + 3: both items are taken in a single drag.
    EXPECT_EQ(p->Damage(), 10);
    EXPECT_EQ(shield->State(), EUnitState::Invalid);
    EXPECT_EQ(sword->State(), EUnitState::Invalid);
    EXPECT_EQ(p->EquipType, ItemType::Sword) << "a sword goes into his hand, a shield does not";
    // The sword is the farther item, so his final place depends on it: with the sword at x = 4 he
    // must stand at 3, within 0.02.
    EXPECT_NEAR(sword->transform().position().x - 1, p->transform().position().x, 0.02)
        << "he stops one unit short of the last item he walked to";
    // He must have gone on past the point one unit short of the shield and not stopped there.
    EXPECT_GT(p->transform().position().x, shieldX - 1);
}

TEST_F(HeroSearchTest, TheSearchQueriesOnlyTheSearchLayers) {
    Start(Parse(Room(5, R"({"class":"EnemyBear","power":3})")));
    Player* p = play->hero();
    // The bear's collider moved off the search layers: the hero finds nothing and waits for a drag.
    RoomTower* room = play->map()->visitTower()->slots[0].Get();
    Unit* bear = room->units[0].Get();
    // Every collider in the bear's hierarchy is moved, because a single one left on a search layer
    // would be enough for him to find it. This has to happen before the drag starts the search.
    for (Collider2D* c : bear->gameObject().GetComponentsInChildren<Collider2D>()) c->gameObject().layer = 0;
    play->Drag(0);
    EXPECT_EQ(bear->State(), EUnitState::Normal);
    EXPECT_EQ(p->Turn(), ETurn::Drag);
    // With 5 against 3 he would have won and had 8, so an unchanged 5 shows that no fight took
    // place.
    EXPECT_EQ(p->Damage(), 5);
    EXPECT_EQ(play->controller()->GameState, EGameState::Playing);
}

}  // namespace
}  // namespace lf::test
