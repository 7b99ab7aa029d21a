/*
 * Numbers the kinds of board unit and converts them to and from their names.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/EnumNames.h"

namespace lf {

// The kind of anything that stands on the board.
enum class EUnitType : int32_t {
    Hero = 0,
    Enemy = 1,
    Item = 2,
    Gem = 3,
    Princess = 4,
};

// Indexed by the enum's value, so a new kind needs its name at the same position here.
inline constexpr std::array<std::string_view, 5> kEUnitTypeNames{"Hero", "Enemy", "Item", "Gem", "Princess"};

inline std::string_view ToString(EUnitType v) { return EnumName(v, kEUnitTypeNames); }
inline std::optional<EUnitType> ParseEUnitType(std::string_view s) { return EnumFromName<EUnitType>(s, kEUnitTypeNames); }

}  // namespace lf
