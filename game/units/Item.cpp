/*
 * A runtime cast picks the hero out of the units; null stays null.
 */
#include "game/units/Item.h"

#include "game/units/Player.h"

namespace lf {

Player* Item::AsHero(IUnit* target) { return dynamic_cast<Player*>(target); }

}  // namespace lf
