/*
 * Tests the parts of Util that need little or no scene: shuffling, list copies, time texts,
 * countdowns, the daily claim, plain rectangles, the network check and clearing children. Most
 * time cases are tables of values fed to parameterised tests, with the current time passed in.
 * Where a helper reads the clock, the random generator, the store or the network state by itself,
 * the test first sets that global to a known value, so results do not depend on the machine or the
 * day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "engine/app/Engine.h"
#include "engine/base/Random.h"
#include "engine/net/Network.h"
#include "engine/scene/GameObject.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"
#include "game/core/Util.h"
#include "resources_fixture.h"

namespace lf {
namespace {

using lf::testing::CoreTest;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// Builds a local time from its fields for the tables below. The result of Make is dereferenced
// unchecked, so pass only dates that exist.
Clock::LocalTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return *Clock::Make(y, mo, d, h, mi, s, ms);
}

TEST(UtilShuffle, TwoElementsAlwaysSwap) {
    // A fair shuffle would leave about half of these pairs unswapped. Here the swap is required
    // for every seed, because an element may not keep its place and two elements have only one
    // such order.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random::Seed(seed);
        std::vector<int> v{1, 2};
        Util::Shuffle(v);
        ASSERT_EQ(v, (std::vector<int>{2, 1})) << "seed " << seed;
    }
}

TEST(UtilShuffle, ThreeElementsGiveOnlyTheTwoRotationsAndBoth) {
    std::map<std::vector<int>, int> seen;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        Random::Seed(seed);
        std::vector<int> v{0, 1, 2};
        Util::Shuffle(v);
        ++seen[v];
    }
    // Of the six orders of three elements, three swap one pair and one changes nothing, and each
    // of those leaves an element in place. Only the two rotations remain.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen.count({1, 2, 0}));
    EXPECT_TRUE(seen.count({2, 0, 1}));
    // About 200 of the 400 seeds are expected for each rotation; 120 leaves wide room for chance
    // but still catches a lopsided draw.
    for (auto& [order, n] : seen) EXPECT_GT(n, 120) << "both rotations are about equally likely";
}

TEST(UtilShuffle, NoElementStaysInPlaceAndNothingIsLost) {
    Random::Seed(7);
    // Starts at 2, since a single element has nowhere else to go. As the list holds 0 to n-1,
    // value equals index exactly where an element stayed put.
    for (int n = 2; n <= 40; ++n) {
        std::vector<int> v(static_cast<size_t>(n));
        std::iota(v.begin(), v.end(), 0);
        Util::Shuffle(v);
        for (int i = 0; i < n; ++i) EXPECT_NE(v[static_cast<size_t>(i)], i) << "n " << n;
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
    }
}

TEST(UtilShuffle, EmptyAndSingleListsAreUntouchedAndDrawNothing) {
    Random::Seed(99);
    uint64_t before = Random::Engine()();
    // Seeding again rewinds the generator, so the next draw equals before only if the two shuffles
    // took no numbers. An extra draw would shift later results in a seeded run.
    Random::Seed(99);
    std::vector<int> empty, one{5};
    Util::Shuffle(empty);
    Util::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(Random::Engine()(), before) << "no random number was used";
}

TEST(UtilAdd, ReturnsANewLongerListAndLeavesTheOriginal) {
    std::vector<int> a{1, 2};
    auto b = Util::Add(a, 3);
    EXPECT_EQ(a, (std::vector<int>{1, 2}));
    EXPECT_EQ(b, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Util::Add(std::vector<std::string>{}, std::string("x")), std::vector<std::string>{"x"});
}

struct SpanCase {
    // FormatTime drops what it does not show: 27 h 4 min becomes "1d 3h", and 59.999 s stays at
    // "00:00:59". The switch to days comes at exactly 24 hours, while a negative span reads as
    // zero.
    milliseconds span;
    const char* text;
};
class FormatTime : public ::testing::TestWithParam<SpanCase> {};

TEST_P(FormatTime, WritesDaysAndHoursOrAClock) { EXPECT_EQ(Util::FormatTime(GetParam().span), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Spans, FormatTime,
    ::testing::Values(SpanCase{hours(27) + minutes(4), "1d 3h"}, SpanCase{hours(3) + minutes(4) + seconds(5), "03:04:05"},
                      SpanCase{milliseconds(0), "00:00:00"}, SpanCase{hours(24), "1d 0h"},
                      SpanCase{hours(24) - milliseconds(1), "23:59:59"}, SpanCase{hours(24 * 12 + 23), "12d 23h"},
                      SpanCase{seconds(59) + milliseconds(999), "00:00:59"},
                      SpanCase{-hours(2), "00:00:00"}));  // an event that is over reads zero, not "-2:00:00"

struct ClockCase {
    // The countdown aims at 23:59:59, not at midnight, so 18:52:50 leaves 05:07:09. Part seconds
    // round up: at 12:00:00.400 there are 11:59:58.6 left, shown as 11:59:59. Within the last
    // second the difference is below zero and the text stays at 00:00:00.
    Clock::LocalTime now;
    const char* text;
};
class BeforeNewDay : public ::testing::TestWithParam<ClockCase> {};

TEST_P(BeforeNewDay, CountsDownToTheLastSecondOfTheDay) {
    EXPECT_EQ(Util::SecondsToTimeFormatBeforeNewDay(GetParam().now), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, BeforeNewDay,
                         ::testing::Values(ClockCase{At(2024, 3, 10, 23, 0, 0), "00:59:59"},
                                           ClockCase{At(2024, 3, 10, 18, 52, 50), "05:07:09"},
                                           ClockCase{At(2024, 3, 10, 0, 0, 0), "23:59:59"},
                                           ClockCase{At(2024, 3, 10, 23, 59, 59), "00:00:00"},
                                           ClockCase{At(2024, 3, 10, 23, 59, 59, 500), "00:00:00"},
                                           ClockCase{At(2024, 3, 10, 12, 0, 0, 400), "11:59:59"},  // rounded up
                                           ClockCase{At(2024, 3, 10, 18, 52, 50, 500), "05:07:09"},
                                           ClockCase{At(2024, 3, 10, 23, 59, 58, 1), "00:00:01"},
                                           ClockCase{At(2024, 2, 29, 6, 30, 0), "17:29:59"}));

// Every countdown (the new day, the rescue party, the lucky spin) rounds its
// time left up to whole seconds and refreshes on the turn of the second shown.
struct TurnCase {
    milliseconds left;
    long long seconds;
    const char* text;
    // How long until the shown number changes. At 5001 ms the display says 6 and turns to 5 after
    // 1 ms; at exactly 5000 ms it says 5 and holds for a full second. At zero and below it is one
    // second, not nothing, so a caller that waits for this span never gets a zero wait.
    milliseconds nextTick;
};
class CountdownTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(CountdownTurn, ReachesZeroExactlyAtTheTurn) {
    const TurnCase& c = GetParam();
    EXPECT_EQ(Util::CountdownSeconds(c.left), c.seconds);
    EXPECT_EQ(Util::FormatCountdown(c.left), c.text);
    EXPECT_EQ(Util::UntilCountdownTicks(c.left), c.nextTick);
}

// The row one millisecond short of 24 hours sets the two formats apart: rounding up gives 86400
// seconds and thus "1d 0h", where FormatTime writes "23:59:59" for the same span.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, CountdownTurn,
    ::testing::Values(TurnCase{seconds(5), 5, "00:00:05", seconds(1)},                     // x.0 before
                      TurnCase{seconds(5) + milliseconds(1), 6, "00:00:06", milliseconds(1)},  // x.001 before
                      TurnCase{seconds(5) + milliseconds(999), 6, "00:00:06", milliseconds(999)},
                      TurnCase{milliseconds(999), 1, "00:00:01", milliseconds(999)},
                      TurnCase{milliseconds(1), 1, "00:00:01", milliseconds(1)},
                      TurnCase{milliseconds(0), 0, "00:00:00", seconds(1)},  // exactly at the turn
                      TurnCase{milliseconds(-1), 0, "00:00:00", seconds(1)},  // after it
                      TurnCase{-hours(2), 0, "00:00:00", seconds(1)},
                      TurnCase{hours(3) + minutes(4) + seconds(5) + milliseconds(1), 11046, "03:04:06", milliseconds(1)},
                      TurnCase{hours(24) - milliseconds(1), 86400, "1d 0h", milliseconds(999)},
                      TurnCase{hours(24) - seconds(1), 86399, "23:59:59", seconds(1)}));

TEST(UtilClock, TimeBeforeNewDayUsesTheGameClock) {
    // Pins the game clock for the overloads that take no time. It is global, so UseSystem has to
    // follow at the end.
    Clock::SetNow(At(2024, 3, 10, 22, 0, 0));
    EXPECT_EQ(Util::TimeBeforeNewDay(), hours(1) + minutes(59) + seconds(59));
    EXPECT_EQ(Util::SecondsToTimeFormatBeforeNewDay(), "01:59:59");
    Clock::UseSystem();
}

struct ClaimCase {
    const char* name;
    // A later day than currentDay waits and an earlier one counts as claimed, whatever the last
    // claim was. Only when the two are equal does the date of lastClaim decide.
    int day, currentDay;
    std::optional<Clock::LocalTime> lastClaim;
    Clock::LocalTime now;
    StateClaimDailyEvent state;
};
class ClaimState : public ::testing::TestWithParam<ClaimCase> {};

// On the current day a claim is open if there was none before or if its calendar date lies before
// today. Hours do not count: a claim at 23:59:59 opens again one second later at midnight, while
// one at 00:00:01 blocks the rest of that day.
TEST_P(ClaimState, FollowsTheCalendarDateOfTheLastClaim) {
    auto& c = GetParam();
    EXPECT_EQ(Util::GetStateItemDaily(c.day, c.currentDay, c.lastClaim, c.now), c.state);
}

// Defined above the table on purpose: globals in one source file are initialised from top to
// bottom, and the table copies this value.
const auto kNoon = At(2024, 3, 10, 12);
INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimState,
    ::testing::Values(
        ClaimCase{"LaterDayWaits", 3, 2, std::nullopt, kNoon, StateClaimDailyEvent::WAITING_CLAIM},
        ClaimCase{"EarlierDayIsClaimed", 1, 2, kNoon, kNoon, StateClaimDailyEvent::CLAIMED},
        ClaimCase{"NeverClaimed", 0, 0, std::nullopt, kNoon, StateClaimDailyEvent::CAN_CLAIM},
        ClaimCase{"ClaimedToday", 1, 1, At(2024, 3, 10, 0, 0, 1), At(2024, 3, 10, 23, 59, 59),
                  StateClaimDailyEvent::WAITING_CLAIM},
        ClaimCase{"ClaimedYesterdayLate", 1, 1, At(2024, 3, 9, 23, 59, 59), At(2024, 3, 10, 0, 0, 0),
                  StateClaimDailyEvent::CAN_CLAIM},
        ClaimCase{"ClaimedOnTheLastDayOfTheMonth", 1, 1, At(2024, 1, 31, 20), At(2024, 2, 1, 8),
                  StateClaimDailyEvent::CAN_CLAIM},
        ClaimCase{"ClaimedOnNewYearsEve", 1, 1, At(2023, 12, 31, 23), At(2024, 1, 1, 0, 0, 1),
                  StateClaimDailyEvent::CAN_CLAIM},
        ClaimCase{"ClaimedSameDayLastMonth", 1, 1, At(2024, 2, 10, 12), kNoon, StateClaimDailyEvent::CAN_CLAIM},
        // The clock set back before the last claim: no field order lets it claim again.
        ClaimCase{"ClockSetBackAYearToALaterMonth", 1, 1, At(2024, 3, 10, 12), At(2023, 11, 20, 12),
                  StateClaimDailyEvent::WAITING_CLAIM},
        ClaimCase{"ClockSetBackToAnEarlierDay", 1, 1, At(2024, 3, 10, 12), At(2024, 3, 2, 12),
                  StateClaimDailyEvent::WAITING_CLAIM},
        ClaimCase{"ClockSetBackToALaterDayOfAnEarlierMonth", 1, 1, At(2024, 3, 10, 12), At(2024, 2, 25, 12),
                  StateClaimDailyEvent::WAITING_CLAIM}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs on CoreTest directly because the two-argument form takes the last claim from the store and
// the current time from the clock.
TEST_F(CoreTest, ClaimStateReadsTheLastClaimFromTheStore) {
    Clock::SetNow(At(2024, 2, 1, 9));
    EXPECT_EQ(Util::GetStateItemDaily(0, 0), StateClaimDailyEvent::CAN_CLAIM) << "nothing claimed yet";
    Data::SetLastTimeClaimDailyEvent(DateTimeText::Format(At(2024, 2, 1, 8)));
    EXPECT_EQ(Util::GetStateItemDaily(1, 1), StateClaimDailyEvent::WAITING_CLAIM);
    // The evening before, but in another month: comparing day numbers alone, 31 against 1, would
    // wrongly see a later date.
    Data::SetLastTimeClaimDailyEvent(DateTimeText::Format(At(2024, 1, 31, 22)));
    EXPECT_EQ(Util::GetStateItemDaily(1, 1), StateClaimDailyEvent::CAN_CLAIM);
    Data::SetLastTimeClaimDailyEvent("yesterday-ish");
    EXPECT_EQ(Util::GetStateItemDaily(1, 1), StateClaimDailyEvent::CAN_CLAIM) << "an unreadable time is no claim";
}

TEST(UtilRects, OverlapsNormalisesNegativeSizesOnlyWhenAsked) {
    Rect a{0, 0, 10, 10};
    // Taken as it stands, its right edge is 5 - 10 = -5, left of where a begins, so without
    // normalising there is no overlap.
    Rect inverted{5, 5, -10, -10};  // covers -5..5 once normalised
    EXPECT_TRUE(Util::Overlaps(a, inverted, true));
    EXPECT_FALSE(Util::Overlaps(a, inverted, false));
    EXPECT_FALSE(Util::Overlaps(a, Rect{10.5f, 0, 3, 3}, true));
    EXPECT_TRUE(Util::Overlaps(a, Rect{9, 9, 3, 3}, false));
}

TEST(UtilNetwork, NotInternetFollowsThePlatform) {
    Network::SetOverride(false);
    EXPECT_TRUE(Util::NotInternet());
    Network::SetOverride(true);
    EXPECT_FALSE(Util::NotInternet());
    // Without a value the override is lifted and the real network state is used again, which keeps
    // this test from affecting others.
    Network::SetOverride(std::nullopt);
}

// Notes the name of its object when destroyed. The log pointer must be set before that happens,
// since OnDestroy uses it unchecked.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    void OnDestroy() override { log->push_back(gameObject().name); }
};

TEST(UtilClear, DestroysEveryChildAtOnceLastFirst) {
    Engine engine({.headless = true, .fixedFrameTime = 1.0 / 60});
    GameObject* list = GameObject::Create("list");
    std::vector<std::string> destroyed;
    for (const char* n : {"a", "b", "c"}) list->CreateChild(n)->AddComponent<Recorder>()->log = &destroyed;
    GameObject* keep = GameObject::Create("keep");
    Util::Clear(list->transform);
    EXPECT_EQ(list->ChildCount(), 0u) << "at once, not at the end of the frame";
    // The log is read before any frame is stepped, so destruction has to happen inside Clear.
    // Going from the last child to the first means that removing one does not move those still to
    // come.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(keep->ChildCount(), 0u);
    Util::Clear(*list);  // an empty list is fine
    engine.StepFrames(1);
}

}  // namespace
}  // namespace lf
