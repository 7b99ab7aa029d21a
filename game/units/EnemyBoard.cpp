#include "game/units/EnemyBoard.h"

#include "engine/scene/GameObject.h"
#include "game/levelflow/GameController.h"
#include "game/units/Player.h"

namespace lf::EnemyBoard {

namespace {
Player* Hero() {
    GameController* gc = GameController::Instance();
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
    if (GameController* gc = GameController::Instance()) gc->Kraken0s = tentacles;
}

void RemoveKraken0() {
    if (GameController* gc = GameController::Instance()) gc->RemoveKraken0();
}

}  // namespace lf::EnemyBoard
