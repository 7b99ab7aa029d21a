#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lf {

// What a prize of the timed wheel pays: coins, or candies (the event's medals).
enum class LuckySpinType : int32_t { Coin = 0, Candy = 1 };

inline constexpr std::array<std::string_view, 2> kLuckySpinTypeNames{"Coin", "Candy"};

}  // namespace lf
