/*
 * Numbers the kinds of achievement and names them in a table tied to the enumeration by position
 * only: the name at index i belongs to value i, so a new kind needs its name at the same place.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lf {

// What an achievement counts.
enum class AchievementType : int32_t {
    NormalEnemy = 0,
    WolfEnemy = 1,
    DemonEnemy = 2,
    GhostEnemy = 3,
    DragonEnemy = 4,
    BearEnemy = 5,
    Princess = 6,
    Chest = 7,
    BuySkin = 8,
    PlayToLevel = 9,
    CompleteEarth = 10,
    CompleteDesert = 11,
    CompleteIceland = 12,
    CompleteInferno = 13,
    CompleteJade = 14,
    CompleteOlympus = 15,
    JoinGroupFacebookSuccessfully = 16,
    ClaimDailyReward = 17,
};

inline constexpr std::array<std::string_view, 18> kAchievementTypeNames{
    "NormalEnemy",   "WolfEnemy",      "DemonEnemy",      "GhostEnemy",     "DragonEnemy",
    "BearEnemy",     "Princess",       "Chest",           "BuySkin",        "PlayToLevel",
    "CompleteEarth", "CompleteDesert", "CompleteIceland", "CompleteInferno", "CompleteJade",
    "CompleteOlympus", "JoinGroupFacebookSuccessfully", "ClaimDailyReward"};

// A value outside 0..17 gives an empty view; a negative one turns into a huge size_t and fails the
// same bound check.
inline constexpr std::string_view ToString(AchievementType t) {
    auto i = static_cast<size_t>(t);
    return i < kAchievementTypeNames.size() ? kAchievementTypeNames[i] : std::string_view{};
}

}  // namespace lf
