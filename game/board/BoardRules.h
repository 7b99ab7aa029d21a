#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "game/board/ItemType.h"
#include "game/board/LevelFile.h"
#include "game/core/ELevelCondition.h"

namespace lf::BoardRules {

// The board's rules, written once: the actors in the scene, the solver and the
// level-file checks all ask here, so they cannot drift apart. Power changes are
// exact (64-bit); a caller that stores a power saturates it to 32 bits.

// A fight: strictly greater power wins; a tie loses.
inline bool HeroWins(int32_t heroPower, int32_t enemyPower) { return heroPower > enemyPower; }

// What beating an enemy of this class with this power does to the hero's power:
// goblins and kappas take theirs from him, every other kind gives its own.
inline int64_t FightGain(OccupantClass cls, int32_t enemyPower) {
    return TakesPower(cls) ? -int64_t{enemyPower} : int64_t{enemyPower};
}

// What taking an equipment item adds to the hero's power. Food halves toward
// zero, the elements multiply, a key changes nothing; the rest give their own power.
inline int64_t EquipGain(ItemType kind, int32_t heroPower, int32_t itemPower) {
    switch (kind) {
        case ItemType::Food: return heroPower / 2;
        case ItemType::HolyWater: return heroPower;
        case ItemType::Fire: return int64_t{2} * heroPower;
        case ItemType::Electric: return int64_t{3} * heroPower;
        case ItemType::Ice: return int64_t{4} * heroPower;
        case ItemType::Poison: return int64_t{5} * heroPower;
        case ItemType::Key: return 0;
        default: return itemPower;
    }
}

// What a trap takes from the hero: a bomb half his power (toward zero), the rest their own power.
inline int32_t TrapCost(ItemType kind, int32_t heroPower, int32_t trapPower) {
    return kind == ItemType::Bomb ? sat::Div(heroPower, 2) : trapPower;
}

// Item kinds whose effect ignores the item's own power (a level file gives them none).
inline bool IgnoresOwnPower(ItemType kind) {
    switch (kind) {
        case ItemType::Food: case ItemType::HolyWater: case ItemType::Fire: case ItemType::Electric:
        case ItemType::Ice: case ItemType::Poison: case ItemType::Key: case ItemType::Bomb:
            return true;
        default:
            return false;
    }
}

// A level of this condition is won by clearing its last visit tower (the
// others by freeing the princess, opening the chest or collecting the gems).
inline bool WonByClearing(ELevelCondition condition) { return IsKillGroup(condition); }

// How one occupant of a room counts when the dragged hero is dropped there.
enum class RoomPresence : uint8_t {
    Gone,    // beaten, used up, or not counted (the hero himself, an open lock)
    Shut,    // a closed lock: the room is barred
    InPlay,  // something still to fight or take: an enemy, an item, the princess, the chest, the gems
};

// The drop test, written once for the scene's rooms and the solver: a room
// takes the hero when nothing in it is Shut and something is still InPlay.
// `presenceOf` maps each element of `occupants` to its RoomPresence.
template <class Occupants, class PresenceOf>
bool Passable(const Occupants& occupants, PresenceOf&& presenceOf) {
    bool inPlay = false;
    for (const auto& o : occupants) {
        switch (presenceOf(o)) {
            case RoomPresence::Shut: return false;
            case RoomPresence::InPlay: inPlay = true; break;
            case RoomPresence::Gone: break;
        }
    }
    return inPlay;
}

// Whether taking this item wins a level of this condition: the chest on a
// CollectChest level, the gem pile on a CollectGold one.
inline bool WonByTaking(OccupantClass item, ELevelCondition condition) {
    return (item == OccupantClass::ItemChest && condition == ELevelCondition::CollectChest) ||
           (item == OccupantClass::GemHandles && condition == ELevelCondition::CollectGold);
}

}  // namespace lf::BoardRules
