/*
 * Numbers the kinds of daily quest and ties each one to its catalog name. Both lists depend on
 * order: a kind's value is its index in the name table, which ToString reads and the catalog
 * loader uses to read types.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lf {

// What a daily quest counts.
enum class DailyQuestType : int32_t {
    NormalEnemy = 0,
    WolfEnemy = 1,
    DemonEnemy = 2,
    GhostEnemy = 3,
    DragonEnemy = 4,
    BearEnemy = 5,
    Princess = 6,
    Chest = 7,
    LevelPassed = 8,
    LoginFacebook = 9,
    // Values 10 to 15 must stay together, with these ends: DailyQuestResources::CheckNumber tests
    // them as a range.
    CompleteEarth = 10,
    CompleteDesert = 11,
    CompleteIceland = 12,
    CompleteInferno = 13,
    CompleteJade = 14,
    CompleteOlympus = 15,
    BuySkin = 16,
    GetShield = 17,
    GetFood = 18,
    GetSword = 19,
    GetGloves = 20,
    PushWall = 21,
    GetHolyWater = 22,
    DragonGold = 23,
    Fire = 24,
    PoliceStick = 25,
    Spider = 26,
    Yeti = 27,
    LogIntoTheGame = 28,
    WatchVideoReward = 29,
};

// One name too many fails to compile, but one too few leaves an empty last entry.
inline constexpr std::array<std::string_view, 30> kDailyQuestTypeNames{
    "NormalEnemy",   "WolfEnemy",      "DemonEnemy",      "GhostEnemy",      "DragonEnemy",  "BearEnemy",
    "Princess",      "Chest",          "LevelPassed",     "LoginFacebook",   "CompleteEarth", "CompleteDesert",
    "CompleteIceland", "CompleteInferno", "CompleteJade",  "CompleteOlympus", "BuySkin",      "GetShield",
    "GetFood",       "GetSword",       "GetGloves",       "PushWall",        "GetHolyWater", "DragonGold",
    "Fire",          "PoliceStick",    "Spider",          "Yeti",            "LogIntoTheGame", "WatchVideoReward"};

inline constexpr std::string_view ToString(DailyQuestType t) {
    auto i = static_cast<size_t>(t);
    // A negative value turns into a huge size_t, so one comparison rejects both ends: -1 and 30
    // each give an empty view.
    return i < kDailyQuestTypeNames.size() ? kDailyQuestTypeNames[i] : std::string_view{};
}

}  // namespace lf
