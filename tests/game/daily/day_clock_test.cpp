/*
 * Checks the calendar rules behind the daily rewards: how days are counted, which page and days
 * are open, and when the next claim falls due. The date arithmetic runs from tables of named cases
 * that pass their times in. What reads the clock or the store runs under a fixture with a memory
 * store and a clock set to 25 December 2026, 09:30; its tests move the anchor or the clock and ask
 * again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"
#include "game/daily/DailyRewardController.h"
#include "game/daily/DayCountManager.h"

namespace lf {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// The arguments must form a time that Clock::Make accepts, since its result is dereferenced
// directly. Left-out parts are zero, so At(2026, 12, 26) is midnight at the start of that day.
Clock::LocalTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *Clock::Make(y, mo, d, h, mi, s); }

// The name becomes the test's suffix, so it has to be unique in its table and made of letters,
// digits or underscores. The day count is signed: a clock set before the anchor gives -1.
struct DayCase {
    const char* name;
    Clock::LocalTime anchor;
    Clock::LocalTime now;
    int32_t days;
};

class CalendarDays : public ::testing::TestWithParam<DayCase> {};

// The calendar turns at local midnight, whatever the anchor's time of day.
TEST_P(CalendarDays, CountLocalMidnightsBetweenTheAnchorAndNow) {
    EXPECT_EQ(DayCountManager::DaysBetween(GetParam().anchor, GetParam().now), GetParam().days);
}

// Elapsed time would give other answers. From 23:59 to 00:01 is two minutes but one day, and 25
// December 09:30 to 1 January 08:00 is under seven full days yet counts 7. From 28 February to 1
// March 2028 is 2 because the 29th lies between.
INSTANTIATE_TEST_SUITE_P(
    Table, CalendarDays,
    ::testing::Values(DayCase{"SameDayTwelveHoursLater", At(2026, 3, 10, 10), At(2026, 3, 10, 22), 0},
                      DayCase{"OneMinutePastMidnight", At(2026, 3, 10, 23, 59), At(2026, 3, 11, 0, 1), 1},
                      DayCase{"JustBeforeMidnight", At(2026, 3, 10, 0, 0), At(2026, 3, 10, 23, 59, 59), 0},
                      DayCase{"AcrossAMonthEnd", At(2026, 1, 31, 18), At(2026, 2, 1, 6), 1},
                      DayCase{"AcrossALeapDay", At(2028, 2, 28, 12), At(2028, 3, 1, 12), 2},
                      DayCase{"AWeek", At(2026, 12, 25, 9, 30), At(2027, 1, 1, 8), 7},
                      DayCase{"ClockSetBeforeTheAnchor", At(2026, 3, 10, 10), At(2026, 3, 9, 23), -1}),
    [](const auto& info) { return std::string(info.param.name); });

class PageOfDay : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

// The page follows the day count alone, so a visit every seventh day still turns it.
TEST_P(PageOfDay, IsTheWeekHoldingTheDay) { EXPECT_EQ(DayCountManager::PageOf(GetParam().first), GetParam().second); }

// A page is named by its first day, the day rounded down to a multiple of 7: 13 gives 7 and 48
// gives 42. Negative days stay on page 0, where rounding down would turn -3 into -7.
INSTANTIATE_TEST_SUITE_P(Table, PageOfDay,
                         ::testing::Values(std::pair{-3, 0}, std::pair{0, 0}, std::pair{6, 0}, std::pair{7, 7},
                                           std::pair{13, 7}, std::pair{14, 14}, std::pair{21, 21},
                                           std::pair{48, 42}));

// Store and clock of their own for each test.
class DayClock : public ::testing::Test {
protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        Clock::SetNow(At(2026, 12, 25, 9, 30));
    }
    void TearDown() override {
        // Clock and store are shared by the whole process, so a set time left behind would reach
        // later tests.
        Clock::UseSystem();
        Store::Install(nullptr);
    }
    // Writes the anchor straight into the store in its text form. A negative argument puts it in
    // the future.
    static void AnchorDaysAgo(int days) {
        Data::SetString("DateInitialized", DateTimeText::Format(Clock::Now() - std::chrono::days{days}));
    }
};

TEST_F(DayClock, TheAnchorIsStampedOnFirstUseAndAnUnreadableOneIsReplaced) {
    EXPECT_EQ(DayCountManager::GetDaysPassed(), "0");
    EXPECT_EQ(Data::GetString("DateInitialized", ""), "2026-12-25T09:30:00");
    Data::SetString("DateInitialized", "yesterday");
    // 30 hours on it is 26 December, 15:30. Counted from the first anchor that would be day 1, so
    // a 0 shows that the unreadable text gave way to a new anchor.
    Clock::Advance(hours(30));
    EXPECT_EQ(DayCountManager::DaysPassed(), 0) << "a broken anchor starts a new calendar today";
    Data::SetInt("DayCount", 3);
    // The calendar itself stands at day 0, so the 3 can come only from the stored DayCount.
    EXPECT_EQ(DayCountManager::GetDaysPassed(), "3");
}

TEST_F(DayClock, ClaimableDaysAreTheUnclaimedDaysOfThePageUpToToday) {
    AnchorDaysAgo(4);
    EXPECT_EQ(DayCountManager::ClaimableDays(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // The key is the day number followed by "Background"; once it holds this value the day no
    // longer counts as claimable.
    Data::SetString("2Background", "BackgroundAvailable");
    EXPECT_EQ(DayCountManager::ClaimableDays(), (std::vector<int32_t>{0, 1, 3, 4}));
    AnchorDaysAgo(9);  // second page: days 7 to 9; day 2's mark stays with day 2
    EXPECT_EQ(DayCountManager::ClaimableDays(), (std::vector<int32_t>{7, 8, 9}));
    AnchorDaysAgo(-1);  // clock set before the anchor
    EXPECT_TRUE(DayCountManager::ClaimableDays().empty());
}

struct CooldownCase {
    const char* name;
    Clock::LocalTime claim;
    Clock::LocalTime next;
};

class Cooldown : public ::testing::TestWithParam<CooldownCase> {};

// Six hours after a claim, but never past the midnight that opens the next day's slot.
TEST_P(Cooldown, EndsSixHoursLaterOrAtMidnight) {
    EXPECT_EQ(DailyRewardController::NextAfter(GetParam().claim, hours(6)), GetParam().next);
}

// 09:30 plus six hours is 15:30 the same day. 22:00 plus six would be 04:00, so midnight comes
// first, and from 18:00 both ends meet at midnight.
INSTANTIATE_TEST_SUITE_P(
    Table, Cooldown,
    ::testing::Values(CooldownCase{"Morning", At(2026, 12, 25, 9, 30), At(2026, 12, 25, 15, 30)},
                      CooldownCase{"SixBeforeMidnight", At(2026, 12, 25, 18), At(2026, 12, 26)},
                      CooldownCase{"TenPm", At(2026, 12, 25, 22), At(2026, 12, 26)},
                      CooldownCase{"NewYearsEve", At(2026, 12, 31, 23, 59), At(2027, 1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DayClock, AClaimIsDueOnlyWithAClaimableSlotAndTheCooldownOver) {
    AnchorDaysAgo(0);
    EXPECT_TRUE(DailyRewardController::CanRewardNow()) << "nothing stored: claim now";
    EXPECT_TRUE(DayCountManager::IsClaimDue());
    Data::SetString("0Background", "BackgroundAvailable");
    EXPECT_FALSE(DayCountManager::IsClaimDue()) << "today's slot taken";
    // The cooldown now ends at 09:35 on the 25th. A day later that is past and day 1 has a free
    // slot, so a claim is due.
    Data::SetString(DailyRewardController::NextRewardTimePPK, DateTimeText::ToBinary(Clock::Now() + minutes(5)));
    Clock::Advance(std::chrono::days{1});
    EXPECT_TRUE(DayCountManager::IsClaimDue());
    // Net of both moves the clock reads 09:29 on the 25th, six minutes short of 09:35.
    Clock::Advance(-std::chrono::days{1} - minutes(1));
    EXPECT_FALSE(DailyRewardController::CanRewardNow());
    Data::SetString(DailyRewardController::NextRewardTimePPK, "not a time");
    EXPECT_TRUE(DailyRewardController::CanRewardNow()) << "an unreadable claim time reads as now";
}

// A clock that ticks between two readings must not push a new player's first reward a tick away.
TEST_F(DayClock, AClockTickingWhileTheClaimIsJudgedLeavesTheFirstRewardDue) {
    AnchorDaysAgo(0);
    // If a missing claim time were filled in from a later reading than the one it is compared
    // with, it would lie 1 ms ahead and the reward would not be due.
    Clock::AdvanceOnEachRead(std::chrono::milliseconds(1));
    EXPECT_TRUE(DailyRewardController::CanRewardNow());
    EXPECT_TRUE(DayCountManager::IsClaimDue());
    Data::SetString(DailyRewardController::NextRewardTimePPK, "not a time");
    EXPECT_TRUE(DailyRewardController::CanRewardNow()) << "an unreadable claim time reads as now";
    Data::SetString(DailyRewardController::NextRewardTimePPK, DateTimeText::ToBinary(Clock::Now() + minutes(5)));
    // Five minutes far outweigh a few ticks of 1 ms, so a real cooldown still holds.
    EXPECT_FALSE(DailyRewardController::CanRewardNow());
}

}  // namespace
}  // namespace lf
