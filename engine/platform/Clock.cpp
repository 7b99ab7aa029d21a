/*
 * Supplies local wall-clock readings, either from the system clock or from a frozen value that
 * callers control. Now and its helpers share two static fields: the frozen reading, whose presence
 * selects the mode, and the step added after each read. System readings are built through Make,
 * which checks the fields, and Split turns a reading back into them.
 */
#include "engine/platform/Clock.h"

#include <ctime>

namespace lf {

using namespace std::chrono;

Clock::LocalTime Clock::Now() {
    if (_frozen) {
        // Copied before the step is added, so the first read returns the frozen value itself:
        // 10:00:00, then 10:00:01 with a one-second step.
        const LocalTime t = *_frozen;
        *_frozen += _stepPerRead;
        return t;
    }
    // Seconds and milliseconds both come from this one reading; two readings could fall on either
    // side of a second boundary.
    const auto sys = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(sys);
    std::tm tm{};
    localtime_r(&secs, &tm);
    const auto ms = duration_cast<milliseconds>(sys.time_since_epoch()) % 1000;
    auto t = Make(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                  tm.tm_sec > 59 ? 59 : tm.tm_sec,  // a leap second reads as :59
                  static_cast<int>(ms.count() < 0 ? ms.count() + 1000 : ms.count()));
    return t ? *t : LocalTime{};
}

void Clock::SetNow(LocalTime now) {
    _frozen = now;
    _stepPerRead = Duration{0};
}

void Clock::Advance(Duration by) {
    LocalTime base = Now();
    // Overwrites any step that the Now call just added, so the clock moves by exactly `by`.
    _frozen = base + by;
}

void Clock::UseSystem() {
    _frozen.reset();
    _stepPerRead = Duration{0};
}

void Clock::AdvanceOnEachRead(Duration step) {
    if (!_frozen) _frozen = Now();
    _stepPerRead = step;
}

bool Clock::IsFrozen() { return _frozen.has_value(); }

std::optional<Clock::LocalTime> Clock::Make(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // Catches days the month lacks: 29 February passes for 2024 but not for 2023.
    if (!ymd.ok()) return std::nullopt;
    return LocalTime{local_days{ymd}.time_since_epoch() + hours{hour} + minutes{minute} + seconds{second} +
                     milliseconds{millisecond}};
}

Clock::Fields Clock::Split(LocalTime t) {
    // Rounds down, not towards zero, so the time of day is never negative: 1 ms before 1970 gives
    // 31 December, 23:59:59.999.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> hms{t - day};
    return Fields{static_cast<int>(ymd.year()),
                  static_cast<int>(static_cast<unsigned>(ymd.month())),
                  static_cast<int>(static_cast<unsigned>(ymd.day())),
                  static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()),
                  static_cast<int>(hms.subseconds().count())};
}

}  // namespace lf
