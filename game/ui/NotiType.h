#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lf {

// What a notification badge watches; each value has one rule in ButtonNoti.
enum class NotiType : int32_t {
    Universe = 0,
    World = 1,
    Build = 2,
    Skin = 3,
    Daily = 4,
    Achievement = 5,
    DailyQuest = 6,
    Facebook = 7,
    Leaderboard = 8,
    AchievementDailyQuest = 9,
    RescueParty = 10,
    LuckySpin = 11,
    ThanksGiving = 12,
    ThanksGiving2 = 13,
};

inline constexpr std::array<std::string_view, 14> kNotiTypeNames{
    "Universe", "World",      "Build",       "Skin",      "Daily",        "Achievement",  "DailyQuest",
    "Facebook", "Leaderboard", "AchievementDailyQuest", "RescueParty", "LuckySpin", "ThanksGiving", "ThanksGiving2"};

}  // namespace lf
