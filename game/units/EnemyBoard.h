#pragma once

#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "game/board/ItemType.h"

namespace lf {

class GameObject;

// What the special enemies read from the level play controller: the hero of
// the board and the Kraken's tentacle list. Kept in one place so the enemy
// kinds do not depend on the controller's other parts.
namespace EnemyBoard {
// The live hero's object, or null.
GameObject* HeroObject();
// The hero's world position, when there is a hero.
std::optional<Vec3> HeroPosition();
// The hero's weapon (EquipType), when there is a hero.
std::optional<ItemType> HeroEquipType();
// GameController.Kraken0s becomes `tentacles`.
void SetKraken0s(const std::vector<Ref<GameObject>>& tentacles);
// GameController.RemoveKraken0(): the first tentacle plays "Die" and leaves the list.
void RemoveKraken0();
}  // namespace EnemyBoard

}  // namespace lf
