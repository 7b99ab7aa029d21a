#pragma once

#include <optional>
#include <string>

#include "engine/platform/Clock.h"

namespace lf {

// The timed wheel's stored state: "LUCKY_SPIN_TIME_START", the local time of
// the last timed spin as text, empty when never spun.
struct LuckySpinDatas {
    static std::string LuckySpinTimeStart();
    static void SetLuckySpinTimeStart(const std::string& value);
    // The stored time, or nullopt when empty or unreadable (an unreadable one counts as never spun).
    static std::optional<Clock::LocalTime> LastSpin();
};

}  // namespace lf
