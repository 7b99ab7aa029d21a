/*
 * Runs a table of small rooms through the drop rule alone, with no engine or scene: the hero may
 * enter when something is InPlay and nothing is Shut.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/board/BoardRules.h"

namespace lf {
namespace {

using P = BoardRules::RoomPresence;

struct DropCase {
    const char* name;
    std::vector<P> room;
    bool passable;
};

// GoogleTest finds this by argument lookup and prints the name in a failure instead of raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class RoomDropTest : public ::testing::TestWithParam<DropCase> {};

// The scene's rooms and the solver both ask this; the level proof holds them to the same answer.
TEST_P(RoomDropTest, ARoomTakesTheHeroWhenNothingBarsItAndSomethingIsLeft) {
    // Passable takes a function that maps each entry to a presence; these entries already are
    // presences, so it returns them unchanged.
    EXPECT_EQ(BoardRules::Passable(GetParam().room, [](P p) { return p; }), GetParam().passable);
}

// Shut stands both before and after InPlay, which catches a rule that stops at the first entry in
// play.
INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomDropTest,
    ::testing::Values(DropCase{"Empty", {}, false}, DropCase{"AllBeaten", {P::Gone, P::Gone}, false},
                      DropCase{"OneLeft", {P::Gone, P::InPlay}, true},
                      DropCase{"ShutBeforeTheEnemy", {P::Shut, P::InPlay}, false},
                      DropCase{"ShutAfterTheEnemy", {P::InPlay, P::Gone, P::Shut}, false},
                      DropCase{"ShutAndNothingElse", {P::Shut}, false}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lf
