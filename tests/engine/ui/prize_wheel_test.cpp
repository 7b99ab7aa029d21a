/*
 * Checks a prize wheel's arithmetic first and then whole spins run on the test engine. The fixture
 * builds one wheel with its pointer and counts peg calls. The angle, peg and chance tests ask the
 * wheel directly, while the spin tests start it, advance engine time and compare the final
 * rotation with the piece that Spin returned. Clockwise turns are negative angles, so a spin from
 * 0 runs down towards -1800.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Random.h"
#include "engine/ui/PrizeWheel.h"
#include "tests/engine/ui/UiFixture.h"

namespace lf {
namespace {

// The wheel as both screens lay it out: eight pieces, piece 0 centred at
// 67.5 degrees, the pointer at the top.
class PrizeWheelTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = &ScreenCanvas("Canvas", 0)->gameObject();
        wheel = MakeRect(canvas, "Spin", {400, 400})->gameObject().AddComponent<PrizeWheel>();
        pointer = &MakeRect(canvas, "Pointer", {40, 60}, {0, 230})->gameObject();
        wheel->pointer = pointer;
        // The last value is the chance. With 1 everywhere each piece can be won, until a test
        // changes the chances.
        for (int i = 0; i < 8; ++i) wheel->pieces.push_back({"", 100 * (i + 1), 1});
        wheel->onPeg = [this] { ++pegSounds; };
    }
    PrizeWheel* wheel = nullptr;
    GameObject* pointer = nullptr;
    int pegSounds = 0;
};

// The offset is in degrees from the piece's lower border and stays inside 0 to 45, so that
// rounding cannot tip a stop into the neighbour.
struct StopCase {
    int index;
    float offset;
};

class PrizeWheelStop : public PrizeWheelTest, public ::testing::WithParamInterface<StopCase> {};

// Five turns clockwise, then the piece under the pointer: 45 i - 1800 + offset.
TEST_P(PrizeWheelStop, TheStopAngleBringsThePieceUnderThePointer) {
    const auto [index, offset] = GetParam();
    const float stop = wheel->StopAngleFor(index, offset);
    // Piece 3 with offset 35 gives 135 - 1800 + 35 = -1630. Without the five turns that is 170,
    // which lies between 135 and 180, so PieceAt answers 3 again.
    EXPECT_FLOAT_EQ(stop, 45.0f * static_cast<float>(index) - 1800.0f + offset);
    EXPECT_EQ(wheel->PieceAt(stop), index);
}

INSTANTIATE_TEST_SUITE_P(Pieces, PrizeWheelStop,
                         ::testing::Values(StopCase{0, 10}, StopCase{0, 35}, StopCase{1, 22.5f}, StopCase{2, 10},
                                           StopCase{3, 35}, StopCase{4, 0.5f}, StopCase{5, 44.5f}, StopCase{6, 20},
                                           StopCase{7, 10}, StopCase{7, 35}));

TEST_F(PrizeWheelTest, APegPassesThePointerEveryPieceAndNoneWithinOne) {
    EXPECT_EQ(wheel->PegsBetween(0, -1800), 40);  // five turns of eight pegs
    EXPECT_EQ(wheel->PegsBetween(1, 44), 0);      // inside one piece
    EXPECT_EQ(wheel->PegsBetween(44, 46), 1);     // over one border
    EXPECT_EQ(wheel->PegsBetween(-1, 1), 1);      // over the border at 0, backwards too
    EXPECT_EQ(wheel->PegsBetween(-1800, 0), 40);
}

// The roll runs through the chances laid end to end: with 3, 0 and 1, rolls 0 to 2 give piece 0
// and roll 3 gives piece 2. A roll outside 0 to 3 finds nothing and gives -1.
TEST_F(PrizeWheelTest, ChancesPickInProportionAndAZeroChanceNever) {
    std::vector<PrizeWheelPiece> p{{"", 1, 3}, {"", 2, 0}, {"", 3, 1}};
    EXPECT_EQ(PrizeWheel::TotalChance(p), 4);
    EXPECT_EQ(PrizeWheel::PickByChance(p, 0), 0);
    EXPECT_EQ(PrizeWheel::PickByChance(p, 2), 0);
    EXPECT_EQ(PrizeWheel::PickByChance(p, 3), 2);
    EXPECT_EQ(PrizeWheel::PickByChance(p, 4), -1);
    EXPECT_EQ(PrizeWheel::PickByChance(p, -1), -1);
    EXPECT_EQ(PrizeWheel::PickByChance({{"", 5, 0}}, 0), -1);
}

TEST_F(PrizeWheelTest, ASpinTurnsEaseOutToItsPieceTickingEveryPegAndFlickingThePointer) {
    Random::Seed(7);
    int stopped = -1;
    const int chosen = wheel->Spin([&](int piece) { stopped = piece; });
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(wheel->Spin([](int) {}), -1) << "a second spin while turning is refused";
    engine.StepFrames(6);
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_NE(pointer->transform.localRotation(), 0.0f) << "the pointer is kicked by the pegs";
    // Out-cubic: the first half of the time covers far more than half the way.
    engine.RunFor(1.4);
    const float halfway = wheel->Rotation();
    const float stop = wheel->StopAngleFor(chosen, 0);  // the stop lies within one piece of this
    // Both angles are negative, so less means further round. Out-cubic has covered 1 - 0.5 cubed =
    // 87.5% of the way at half time.
    EXPECT_LT(halfway, stop * 0.75f);
    engine.RunFor(2.0);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(stopped, chosen);
    EXPECT_EQ(wheel->PieceAt(wheel->Rotation()), chosen);
    EXPECT_GE(wheel->Rotation(), stop);
    EXPECT_LE(wheel->Rotation(), stop + 45.0f);
    // This holds because the wheel started at 0. After a second spin the rotation alone would no
    // longer tell the pegs of that spin.
    EXPECT_EQ(wheel->PegsPassed(), wheel->PegsBetween(0, wheel->Rotation()));
    EXPECT_EQ(pegSounds, wheel->PegsPassed());
    EXPECT_GE(pegSounds, 33);  // five turns back to the piece: 8 pegs a turn, at most 7 short
    engine.RunFor(0.3);
    EXPECT_FLOAT_EQ(pointer->transform.localRotation(), 0.0f) << "the pointer is back at rest";
}

TEST_F(PrizeWheelTest, OnlyAPieceWithAChanceCanBeWonAndNoneMeansNoSpin) {
    for (auto& p : wheel->pieces) p.Chance = 0;
    EXPECT_EQ(wheel->Spin([](int) {}), -1);
    EXPECT_FALSE(wheel->IsSpinning());
    wheel->pieces[5].Chance = 2;
    // Each spin starts from where the last one stopped, so the landing must not depend on a start
    // at 0.
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        Random::Seed(seed);
        int stopped = -1;
        EXPECT_EQ(wheel->Spin([&](int piece) { stopped = piece; }), 5);
        engine.RunFor(3.2);
        EXPECT_EQ(stopped, 5);
        EXPECT_EQ(wheel->PieceAt(wheel->Rotation()), 5);
    }
}

TEST_F(PrizeWheelTest, AWheelDestroyedMidSpinNeverCallsBack) {
    bool called = false;
    ASSERT_GE(wheel->Spin([&](int) { called = true; }), 0);
    engine.StepFrames(10);
    // From here on the fixture's wheel pointer must not be used; only the captured flag is read.
    GameObject::Destroy(&wheel->gameObject());
    engine.RunFor(3.5);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace lf
