/*
 * Lists the hero's turn states and converts them to and from their names through one table.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/EnumNames.h"

namespace lf {

// The hero's turn state; only Drag accepts the player's input.
enum class ETurn : int32_t {
    None = 0,
    Drag = 1,
    Searching = 2,
    Attacking = 3,
    UsingItem = 4,
    MoveToItem = 5,
    SavingPrincess = 6,
};

// Entries stand in the order of the enum values, so index 1 is "Drag"; a new state needs its name
// at the matching index.
inline constexpr std::array<std::string_view, 7> kETurnNames{
    "None", "Drag", "Searching", "Attacking", "UsingItem", "MoveToItem", "SavingPrincess"};

inline std::string_view ToString(ETurn v) { return EnumName(v, kETurnNames); }
inline std::optional<ETurn> ParseETurn(std::string_view s) { return EnumFromName<ETurn>(s, kETurnNames); }

}  // namespace lf
