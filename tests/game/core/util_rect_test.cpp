/*
 * Checks the rectangle helpers of Util on laid-out canvas rectangles, where sizes are in canvas
 * units and results in world units. Layout has to run after the rectangles are made and before
 * they are measured.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"
#include "game/core/Util.h"

namespace lf {
namespace {

class UtilRectTest : public test::UiFixture {};

TEST_F(UtilRectTest, WorldRectIsCentredOnThePositionAndScaledByTheWorldScale) {
    Canvas* board = WorldCanvas("Board", 0);  // 100 canvas units a world unit
    // Size 200 by 100 at position (300, 200). Divided by 100 this is a 2 by 1 world rectangle
    // centred on (3, 2), so its lower left corner is (2, 1.5).
    auto* room = MakeRect(&board->gameObject(), "Room", {200, 100}, {300, 200});
    Layout();
    Rect r = Util::WorldRect(*room);
    EXPECT_NEAR(r.width, 2, 1e-4);
    EXPECT_NEAR(r.height, 1, 1e-4);
    EXPECT_NEAR(r.x, 3 - 1, 1e-4);
    EXPECT_NEAR(r.y, 2 - 0.5f, 1e-4);
}

TEST_F(UtilRectTest, OverlapsComparesWorldRectangles) {
    Canvas* board = WorldCanvas("Board", 0);
    // In world units A spans -1 to 1, B 0.5 to 2.5 and C 1.5 to 3.5 along x, so B meets both
    // neighbours while A and C stay apart.
    auto* a = MakeRect(&board->gameObject(), "A", {200, 200}, {0, 0});
    auto* b = MakeRect(&board->gameObject(), "B", {200, 200}, {150, 0});
    auto* c = MakeRect(&board->gameObject(), "C", {200, 200}, {250, 0});
    Layout();
    EXPECT_TRUE(Util::Overlaps(*a, *b));
    EXPECT_FALSE(Util::Overlaps(*a, *c)) << "edges 1.0 and 1.5 apart";
    EXPECT_TRUE(Util::Overlaps(*b, *c, true));
}

TEST_F(UtilRectTest, ContainsGoesThroughTheCameraIntoTheRectanglesSpace) {
    Canvas* board = WorldCanvas("Board", 0);
    auto* room = MakeRect(&board->gameObject(), "Room", {200, 100}, {300, 200});
    Layout();
    camera->transform().SetPosition({3, 2, -10});  // the room in the middle of the screen
    EXPECT_TRUE(Util::Contains(*room, {270, 480}, camera));
    // 150 / 96 is about 1.56 world units, beyond the room's half width of 1.
    EXPECT_FALSE(Util::Contains(*room, {270 + 150, 480}, camera)) << "96 pixels a world unit: 1.56 to the right";
    camera->transform().SetPosition({0, 0, -10});
    EXPECT_FALSE(Util::Contains(*room, {270, 480}, camera));
    room->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(Util::Contains(*room, {270, 480}, camera)) << "a degenerate rectangle contains nothing";
}

}  // namespace
}  // namespace lf
