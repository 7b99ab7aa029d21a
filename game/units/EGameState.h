#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/EnumNames.h"

namespace lf {

// State of level play: None before a board is installed and while paused.
enum class EGameState : int32_t {
    None = 0,
    Playing = 1,
    Win = 2,
    Lose = 3,
};

inline constexpr std::array<std::string_view, 4> kEGameStateNames{"None", "Playing", "Win", "Lose"};

inline std::string_view ToString(EGameState v) { return EnumName(v, kEGameStateNames); }
inline std::optional<EGameState> ParseEGameState(std::string_view s) { return EnumFromName<EGameState>(s, kEGameStateNames); }

}  // namespace lf
