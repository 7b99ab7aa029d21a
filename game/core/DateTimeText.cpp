/*
 * Converts local wall times to the store's date text and to a decimal tick code, and back. The
 * text path reads fields at fixed positions through Digits; the code path goes through ToTicks and
 * FromTicks, which shift between a count from 1970 and one from year 1. Input that does not fit
 * comes back as nullopt.
 */
#include "game/core/DateTimeText.h"

#include <charconv>
#include <cstdio>

namespace lf {

using namespace std::chrono;

namespace {
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kDaysToUnixEpoch = 719162;
constexpr int64_t kTicksPerMs = 10000;
constexpr int64_t kMsPerDay = 86400000;

// Reads exactly n digits, with no sign or space allowed; on failure `out` keeps its old value.
bool Digits(std::string_view s, size_t pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}
}  // namespace

std::string DateTimeText::Format(Clock::LocalTime t) {
    const auto f = Clock::Split(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return buf;
}

std::optional<Clock::LocalTime> DateTimeText::Parse(std::string_view s) {
    int y, mo, d, h, mi, sec;
    if (s.size() < 19 || !Digits(s, 0, 4, y) || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s[13] != ':' ||
        !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, sec))
        return std::nullopt;
    int ms = 0;
    if (s.size() > 19) {
        if (s[19] != '.' || s.size() == 20) return std::nullopt;
        // Each digit weighs a tenth of the one before: ".25" gives 2*100 + 5*10 = 250 ms, and from
        // the fourth digit on the weight is 0.
        int scale = 100;
        for (size_t i = 20; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') return std::nullopt;
            ms += (s[i] - '0') * scale;  // digits past the millisecond are dropped
            scale /= 10;
        }
    }
    return Clock::Make(y, mo, d, h, mi, sec, ms);
}

// 1970-01-01T00:00:00 has ms = 0 and gives 719162 * 86400000 * 10000 = 621355968000000000.
int64_t DateTimeText::ToTicks(Clock::LocalTime t) {
    const int64_t ms = t.time_since_epoch().count();
    return (ms + kDaysToUnixEpoch * kMsPerDay) * kTicksPerMs;
}

std::optional<Clock::LocalTime> DateTimeText::FromTicks(int64_t ticks) {
    if (ticks < 0) return std::nullopt;
    const int64_t ms = ticks / kTicksPerMs - kDaysToUnixEpoch * kMsPerDay;
    const Clock::LocalTime t{Clock::Duration{ms}};
    // Format would write a later year with five digits, which Parse could not read back.
    if (Clock::Split(t).year > 9999) return std::nullopt;
    return t;
}

std::string DateTimeText::ToBinary(Clock::LocalTime t) { return std::to_string(ToTicks(t)); }

std::optional<Clock::LocalTime> DateTimeText::FromBinary(std::string_view code) {
    int64_t ticks = 0;
    auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), ticks);
    // from_chars stops at the first character it cannot use, so the end test refuses "12x"; a
    // minus sign passes here and is refused by FromTicks.
    if (ec != std::errc{} || end != code.data() + code.size() || code.empty()) return std::nullopt;
    return FromTicks(ticks);
}

}  // namespace lf
