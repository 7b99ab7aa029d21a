#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/EnumNames.h"

namespace lf {

// Normal while an actor or item takes part; Invalid once dead, used up, rescued
// or (for a lock) closed.
enum class EUnitState : int32_t {
    Normal = 0,
    Invalid = 1,
};

inline constexpr std::array<std::string_view, 2> kEUnitStateNames{"Normal", "Invalid"};

inline std::string_view ToString(EUnitState v) { return EnumName(v, kEUnitStateNames); }
inline std::optional<EUnitState> ParseEUnitState(std::string_view s) { return EnumFromName<EUnitState>(s, kEUnitStateNames); }

}  // namespace lf
