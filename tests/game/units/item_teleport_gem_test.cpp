/*
 * Checks two occupants that act on the hero over time: a linked pair of teleports and a pile of
 * gems. The teleport test needs a single drag and inspects both rooms afterwards. The gem tests
 * start a collection, by moving him into the room or by calling Collect, and then step frame by
 * frame, taking a gem's arrival to be the moment its object goes inactive. CollectStarted guards
 * the pile against a second collection until Dispose resets it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/CanvasGroup.h"
#include "game/units/Enemies.h"
#include "game/units/Enemy.h"
#include <cmath>
#include <algorithm>
#include "game/units/GemHandles.h"
#include "game/units/Gems.h"
#include "game/units/ItemTeleport.h"
#include "item_fixture.h"

namespace lf {
namespace {

using testing::BoardLevelTest;

class TeleportGemBoard : public BoardLevelTest {};

TEST_F(TeleportGemBoard, ATeleportPairIsUsedUpByOnePassageAndHeGoesOnInTheOtherRoom) {
    Start(File("teleport_pair.json"));
    auto teleports = FindAll<ItemTeleport>();
    ASSERT_EQ(teleports.size(), 2u);
    // The link goes both ways, so either teleport can be the entrance.
    EXPECT_EQ(teleports[0]->itemTeleport.Get(), teleports[1]);
    EXPECT_EQ(teleports[1]->itemTeleport.Get(), teleports[0]);
    // Both rooms are remembered before the drag, so that the checks afterwards compare the same
    // objects and not just the same positions in the tower.
    RoomTower* first = VisitRoom(0);
    RoomTower* second = VisitRoom(1);
    auto* wolf = Find<EnemyWolf>();
    auto* bear = Find<EnemyBear>();

    // One drag covers the whole chain: entering the first room, the passage, and the fight in the
    // second room.
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    for (auto* t : teleports) {
        EXPECT_EQ(t->State(), EUnitState::Invalid);
        EXPECT_FALSE(t->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(t->canvasGroup->alpha, 0);
    }
    EXPECT_EQ(Hero()->ParentRoom(), second) << "he came out in the other room";
    EXPECT_EQ(wolf->State(), EUnitState::Invalid) << "and fought what stood there";
    EXPECT_EQ(Hero()->Damage(), 8);
    EXPECT_EQ(bear->State(), EUnitState::Normal) << "the bear behind the first portal was never met";
    EXPECT_FLOAT_EQ(Hero()->skeleton->color().a, 1) << "faded back in";
    EXPECT_EQ(VisitRoom(0), first) << "a room left through a teleport is not torn down";
    // Hero and wolf have both changed state by now, yet the rebuilt list may not hold an empty
    // reference.
    for (auto& u : second->units) EXPECT_NE(u.Get(), nullptr);
    EXPECT_TRUE(second->HoldsHero()) << "the destination room rebuilt its lists";
}

TEST_F(TeleportGemBoard, AGemPileIsCollectedOnceWithStaggeredFlights) {
    Start(File("gem_pile.json"));
    auto* pile = Find<GemHandles>();
    ASSERT_NE(pile, nullptr);
    ASSERT_EQ(pile->gems.size(), 4u);
    EXPECT_EQ(pile->Type(), EUnitType::Gem);

    RoomTower* room = VisitRoom(0);
    Hero()->MoveToSlot(room);
    // Stops on the frame the collection begins, which becomes time zero for the arrivals below.
    ASSERT_TRUE(play->StepUntil([&] { return pile->CollectStarted(); }, 10));
    const double start = Time::time();
    EXPECT_EQ(Played(SoundType::CoinMove), 1);
    for (auto& g : pile->gems) {
        ASSERT_TRUE(g);
        EXPECT_EQ(g->gameObject().parent(), &Hero()->gameObject()) << "each gem flies as the hero's child";
        // With the collider off and the body not simulated, physics cannot push a gem away from
        // its flight to him.
        EXPECT_FALSE(g->GetComponent<CircleCollider2D>()->enabled());
        EXPECT_FALSE(g->GetComponent<Rigidbody2D>()->simulated());
    }
    // A second collection changes nothing.
    pile->Collect(Hero());
    // A second pass through Collect would have raised this to 2 and started the flights again.
    EXPECT_EQ(Played(SoundType::CoinMove), 1);

    // -1 marks a gem that has not arrived. Waiting for the last one is enough, since the gems
    // arrive in index order.
    std::vector<double> arrivals(4, -1);
    play->StepUntil([&] {
        for (size_t i = 0; i < 4; ++i)
            if (arrivals[i] < 0 && !pile->gems[i]->gameObject().activeSelf()) arrivals[i] = Time::time() - start;
        return arrivals[3] >= 0;
    }, 5);
    // The expected times are 0.5, 0.75, 1.0 and 1.25 s. Arrivals are noticed once per frame, so
    // the tolerance is one and a half frames.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(arrivals[i], 0.5 + 0.25 * static_cast<double>(i), 1.5 / 60) << "gem " << i;
    EXPECT_EQ(pile->State(), EUnitState::Normal) << "the pile itself stays";
    ASSERT_TRUE(play->StepUntil([&] { return Controller()->WinCalls() > 0; }, 3)) << "a gem pile wins a gold level";
}

TEST_F(TeleportGemBoard, OnlyActiveGemsFlyAndTheyCountFromZeroAmongThem) {
    Start(File("gem_pile.json"));
    auto* pile = Find<GemHandles>();
    pile->gems[0]->gameObject().SetActive(false);  // one gem already gone
    pile->Collect(Hero());
    const double start = Time::time();
    std::vector<double> arrivals(4, -1);
    play->StepUntil([&] {
        // Gem 0 is skipped because it is inactive from the start and would be recorded as an
        // immediate arrival.
        for (size_t i = 1; i < 4; ++i)
            if (arrivals[i] < 0 && !pile->gems[i]->gameObject().activeSelf()) arrivals[i] = Time::time() - start;
        return arrivals[3] >= 0;
    }, 5);
    // Gem 1 is the first active one, so it gets no extra delay. Counting by position in the pile
    // would put it at 0.75 s.
    EXPECT_NEAR(arrivals[1], 0.5, 1.5 / 60);
    EXPECT_NEAR(arrivals[2], 0.75, 1.5 / 60);
    EXPECT_NEAR(arrivals[3], 1.0, 1.5 / 60);
    EXPECT_NE(pile->gems[0]->gameObject().parent(), &Hero()->gameObject());

    pile->Dispose();
    EXPECT_FALSE(pile->CollectStarted()) << "Dispose allows a new collection";
}

// A fighter before the pile: the hero beats him, walks on past the body (not
// running in place at his landing spot), and the gems fly the short way to
// him, never back behind the body.
TEST_F(TeleportGemBoard, AfterAFightBeforeThePileHeWalksUpToItAndTheGemsStayClearOfTheBody) {
    Start(File("melee_then_gems.json"));
    auto* pile = Find<GemHandles>();
    auto* fighter = Find<Enemy>();
    ASSERT_NE(pile, nullptr);
    ASSERT_NE(fighter, nullptr);
    const float landing = VisitRoom(0)->transform().position().x;
    Hero()->MoveToSlot(VisitRoom(0));
    ASSERT_TRUE(play->StepUntil([&] { return fighter->State() == EUnitState::Invalid; }, 10));
    const float bodyX = fighter->transform().position().x;
    const float pileX = pile->transform().position().x;
    // The comparisons below take a larger x to mean further towards the pile, so the pile must lie
    // to the right of the body.
    ASSERT_GT(pileX, bodyX);
    // Taken on the frame the fighter is beaten, so the distance measured is what he runs after the
    // fight.
    const float before = Hero()->transform().position().x;
    ASSERT_TRUE(play->StepUntil([&] { return pile->CollectStarted(); }, 10));
    const float at = Hero()->transform().position().x;
    EXPECT_GT(at - before, 1.0f) << "he ran towards the pile (landed near " << landing << ")";
    EXPECT_GT(at, bodyX) << "past the body";
    EXPECT_LE(std::fabs(pileX - at), 1.05f) << "and stopped before the pile";
    // Starts above any real position, so the first flying gem replaces it. It then keeps the
    // smallest x of any gem on any frame, which catches even a short swing behind the body.
    float lowest = 1e9f;
    play->StepUntil([&] {
        bool flying = false;
        for (auto& g : pile->gems)
            if (g && g->gameObject().activeSelf()) {
                flying = true;
                lowest = std::min(lowest, g->transform().position().x);
            }
        return !flying;
    }, 5);
    EXPECT_GT(lowest, bodyX) << "no gem flew behind the body";
    ASSERT_TRUE(play->StepUntil([&] { return Controller()->WinCalls() > 0; }, 3));
}

}  // namespace
}  // namespace lf
