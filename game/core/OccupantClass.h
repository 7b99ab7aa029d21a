#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/EUnitType.h"

namespace lf {

// The class of a board occupant as a level file names it: the hero, the
// princess, the 31 enemy kinds and the six item classes. Values are grouped so
// that the enemy kinds form one contiguous run.
enum class OccupantClass : int32_t {
    Player,
    Princess,
    EnemyBear,
    EnemyBunyip,
    EnemyDemon,
    EnemyDragon,
    EnemyDragonGold,
    EnemyDragonHead,
    EnemyFire,
    EnemyGhost,
    EnemyGoblin,
    EnemyHorn,
    EnemyIceDragon,
    EnemyJung,
    EnemyKappa,
    EnemyKraken,
    EnemyKraken1,
    EnemyKraken2,
    EnemyKraken3,
    EnemyKraken4,
    EnemyKraken5,
    EnemyKraken6,
    EnemyMelee,
    EnemyPoisonSnake,
    EnemyPoliceStick,
    EnemyRange,
    EnemySpider,
    EnemySpider2,
    EnemyUmibozu,
    EnemyWendigo,
    EnemyWolf,
    EnemyWolfGhost,
    EnemyYeti,
    ItemEquip,
    ItemTrap,
    ItemChest,
    ItemLock,
    ItemTeleport,
    GemHandles,
};

inline constexpr int kOccupantClassCount = 39;
inline constexpr int kEnemyKindCount = 31;

inline constexpr std::array<std::string_view, kOccupantClassCount> kOccupantClassNames{
    "Player",       "Princess",      "EnemyBear",      "EnemyBunyip",     "EnemyDemon",
    "EnemyDragon",  "EnemyDragonGold", "EnemyDragonHead", "EnemyFire",    "EnemyGhost",
    "EnemyGoblin",  "EnemyHorn",     "EnemyIceDragon", "EnemyJung",       "EnemyKappa",
    "EnemyKraken",  "EnemyKraken1",  "EnemyKraken2",   "EnemyKraken3",    "EnemyKraken4",
    "EnemyKraken5", "EnemyKraken6",  "EnemyMelee",     "EnemyPoisonSnake", "EnemyPoliceStick",
    "EnemyRange",   "EnemySpider",   "EnemySpider2",   "EnemyUmibozu",    "EnemyWendigo",
    "EnemyWolf",    "EnemyWolfGhost", "EnemyYeti",     "ItemEquip",       "ItemTrap",
    "ItemChest",    "ItemLock",      "ItemTeleport",   "GemHandles"};

std::string_view ToString(OccupantClass c);
std::optional<OccupantClass> ParseOccupantClass(std::string_view name);

inline constexpr bool IsEnemyClass(OccupantClass c) {
    return c >= OccupantClass::EnemyBear && c <= OccupantClass::EnemyYeti;
}
inline constexpr bool IsItemClass(OccupantClass c) { return c >= OccupantClass::ItemEquip; }
// Goblins and kappas take power from the hero instead of giving it.
inline constexpr bool TakesPower(OccupantClass c) {
    return c == OccupantClass::EnemyGoblin || c == OccupantClass::EnemyKappa;
}
// The unit or item kind (`Type`) an occupant of this class answers.
EUnitType UnitTypeOf(OccupantClass c);

}  // namespace lf
