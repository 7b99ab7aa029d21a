#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/EnumNames.h"

namespace lf {

// How a level is won. KillAll and KillDemon..KillFire (the kill group) are all
// won by clearing the last visit tower; the named monster only picks the quest
// text and icon.
enum class ELevelCondition : int32_t {
    KillAll = 0,
    CollectChest = 1,
    SavePrincess = 2,
    CollectGold = 3,
    KillDemon = 4,
    KillDragon = 5,
    KillGhost = 6,
    KillWolf = 7,
    KillBear = 8,
    KillBone = 9,
    KillYeti = 10,
    KillPoliceStick = 11,
    KillSpider = 12,
    KillDragonGold = 13,
    KillFire = 14,
};

inline constexpr std::array<std::string_view, 15> kELevelConditionNames{
    "KillAll",  "CollectChest", "SavePrincess",    "CollectGold", "KillDemon",
    "KillDragon", "KillGhost",  "KillWolf",        "KillBear",    "KillBone",
    "KillYeti", "KillPoliceStick", "KillSpider", "KillDragonGold", "KillFire"};

inline std::string_view ToString(ELevelCondition v) { return EnumName(v, kELevelConditionNames); }
inline std::optional<ELevelCondition> ParseELevelCondition(std::string_view s) {
    return EnumFromName<ELevelCondition>(s, kELevelConditionNames);
}

// The hero's IsWinCondition: true for the conditions won by clearing the last visit tower.
inline constexpr bool IsKillGroup(ELevelCondition c) {
    return c == ELevelCondition::KillAll ||
           (static_cast<int32_t>(c) >= static_cast<int32_t>(ELevelCondition::KillDemon) &&
            static_cast<int32_t>(c) <= static_cast<int32_t>(ELevelCondition::KillFire));
}

}  // namespace lf
