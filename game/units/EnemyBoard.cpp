/*
 * Gives enemies access to the hero and the kraken calls of the current level without holding on to
 * either. The hero is looked up afresh on each query, and a missing one yields null or an empty
 * optional.
 */
#include "game/units/EnemyBoard.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/units/ILevelPlay.h"
#include "game/units/Player.h"

namespace lf::EnemyBoard {

namespace {
Player* Hero() {
    ILevelPlay* gc = ILevelPlay::Current();
    // A current level play decides alone, even if its player is null; the world is searched only
    // without one.
    if (gc) return gc->Player();
    World* w = World::Current();
    return w ? w->FindObjectOfType<Player>() : nullptr;
}
}  // namespace

GameObject* HeroObject() {
    Player* hero = Hero();
    return hero ? &hero->gameObject() : nullptr;
}

std::optional<Vec3> HeroPosition() {
    Player* hero = Hero();
    if (!hero) return std::nullopt;
    return hero->transform().position();
}

std::optional<ItemType> HeroEquipType() {
    Player* hero = Hero();
    if (!hero) return std::nullopt;
    return hero->EquipType;
}

void SetKraken0s(const std::vector<Ref<GameObject>>& tentacles) {
    if (ILevelPlay* gc = ILevelPlay::Current()) gc->SetKraken0s(tentacles);
}

void RemoveKraken0() {
    if (ILevelPlay* gc = ILevelPlay::Current()) gc->RemoveKraken0();
}

}  // namespace lf::EnemyBoard
