/*
 * Converts occupant classes to and from their level-file names and maps each class to its unit
 * type.
 */
#include "game/core/OccupantClass.h"

#include "game/core/EnumNames.h"

namespace lf {

std::string_view ToString(OccupantClass c) { return EnumName(c, kOccupantClassNames); }

std::optional<OccupantClass> ParseOccupantClass(std::string_view name) {
    return EnumFromName<OccupantClass>(name, kOccupantClassNames);
}

EUnitType UnitTypeOf(OccupantClass c) {
    if (c == OccupantClass::Player) return EUnitType::Hero;
    if (c == OccupantClass::Princess) return EUnitType::Princess;
    // Tested before IsItemClass, which has no upper bound and would claim GemHandles as an item.
    if (c == OccupantClass::GemHandles) return EUnitType::Gem;
    if (IsItemClass(c)) return EUnitType::Item;
    return EUnitType::Enemy;
}

}  // namespace lf
