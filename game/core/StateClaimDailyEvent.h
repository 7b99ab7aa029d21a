#pragma once

#include <cstdint>

namespace lf {

// Claim state of a seasonal-calendar day card or a collection card.
enum class StateClaimDailyEvent : int32_t { CLAIMED = 1, WAITING_CLAIM = 2, CAN_CLAIM = 3 };

}  // namespace lf
