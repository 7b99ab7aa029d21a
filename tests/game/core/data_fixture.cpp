/*
 * Defines the fixture's time formatter, keeping DateTimeText out of its header.
 */
#include "data_fixture.h"

#include "game/core/DateTimeText.h"

namespace lf::testing {

std::string DataTest::DateTimeTextFor(Clock::LocalTime t) { return DateTimeText::Format(t); }

}  // namespace lf::testing
