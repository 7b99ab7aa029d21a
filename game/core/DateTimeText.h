#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"

namespace lf {

// The one text form of every date key in the store: ISO 8601 local time to the
// second, "2021-11-15T00:00:00", the same on every device and in every language.
// The next-daily-reward key instead holds a 64-bit code: the decimal count of
// 100 ns ticks since 0001-01-01T00:00:00 local wall time.
struct DateTimeText {
    static std::string Format(Clock::LocalTime t);
    // Accepts the written form, optionally with fractional seconds (".5", ".250")
    // or with a space instead of the 'T'; nullopt for anything else.
    static std::optional<Clock::LocalTime> Parse(std::string_view text);

    static int64_t ToTicks(Clock::LocalTime t);
    static std::optional<Clock::LocalTime> FromTicks(int64_t ticks);
    static std::string ToBinary(Clock::LocalTime t);
    // Nullopt for an empty, non-numeric or out-of-range code.
    static std::optional<Clock::LocalTime> FromBinary(std::string_view code);
};

}  // namespace lf
