/*
 * Lists the worlds with fixed numeric values and maps each to its text name.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lf {

// The worlds of the castle meta game.
enum class WorldType : int32_t { Desert = 0, Earth = 1, Iceland = 2, Inferno = 3, Jade = 4, Olympus = 5 };

// Must stay in the order of the enum values, because ToString uses the value as an index.
inline constexpr std::array<std::string_view, 6> kWorldTypeNames{"Desert", "Earth",  "Iceland",
                                                                  "Inferno", "Jade", "Olympus"};

// A negative value becomes a huge index, so it too yields an empty view.
inline constexpr std::string_view ToString(WorldType t) {
    auto i = static_cast<size_t>(t);
    return i < kWorldTypeNames.size() ? kWorldTypeNames[i] : std::string_view{};
}

}  // namespace lf
