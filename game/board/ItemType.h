#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/EnumNames.h"

namespace lf {

// The kind of an item and, as the hero's EquipType, the weapon in his hand.
// `Polllaxe` keeps its three l's: level files and saves use the name.
enum class ItemType : int32_t {
    BrokenBrick = 0,
    Chest = 1,
    Sword = 2,
    None = 3,
    Gem = 4,
    Gloves = 5,
    Food = 6,
    Shield = 7,
    Key = 8,
    Knife = 9,
    Trap = 10,
    HolyWater = 11,
    Bomb = 12,
    Bow = 13,
    Axe = 14,
    Lock = 15,
    SwordJapan = 16,
    Shuriken = 17,
    SwordBlood = 18,
    Claws = 19,
    Ice = 20,
    Fire = 21,
    Electric = 22,
    Poison = 23,
    Mace = 24,
    Bow2 = 25,
    Polllaxe = 26,
};

inline constexpr std::array<std::string_view, 27> kItemTypeNames{
    "BrokenBrick", "Chest",  "Sword",     "None",     "Gem",      "Gloves",   "Food",
    "Shield",      "Key",    "Knife",     "Trap",     "HolyWater", "Bomb",    "Bow",
    "Axe",         "Lock",   "SwordJapan", "Shuriken", "SwordBlood", "Claws", "Ice",
    "Fire",        "Electric", "Poison",  "Mace",     "Bow2",     "Polllaxe"};

inline std::string_view ToString(ItemType v) { return EnumName(v, kItemTypeNames); }
inline std::optional<ItemType> ParseItemType(std::string_view s) { return EnumFromName<ItemType>(s, kItemTypeNames); }

// The held-weapon group: these choose the hero's run and open animations.
inline constexpr bool IsHeldWeapon(ItemType t) {
    switch (t) {
        case ItemType::Sword: case ItemType::Knife: case ItemType::Axe: case ItemType::SwordJapan:
        case ItemType::Shuriken: case ItemType::SwordBlood: case ItemType::Ice: case ItemType::Fire:
        case ItemType::Electric: case ItemType::Poison: case ItemType::Mace: case ItemType::Bow2:
        case ItemType::Polllaxe:
            return true;
        default:
            return false;
    }
}

// Kinds that become the hero's EquipType when he picks them up: the held
// weapons and Gloves (not Shield, Food, HolyWater, Key, Bow or Claws).
inline constexpr bool IsWeaponKind(ItemType t) { return IsHeldWeapon(t) || t == ItemType::Gloves; }

}  // namespace lf
