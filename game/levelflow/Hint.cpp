#include "game/levelflow/Hint.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/board/LevelFile.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/LevelRoot.h"
#include "game/units/GemHandles.h"
#include "game/units/Item.h"
#include "game/units/LevelMap.h"
#include "game/units/Player.h"
#include "game/units/RoomTower.h"
#include "game/units/Unit.h"
#include "game/units/VisitTower.h"

namespace lf {

namespace {

// Whether the occupant at `place` (its object, null once destroyed) is out of
// play, as the solver counts it: princesses, chests and locks never are (they
// stay findable or are skipped by the key), a gem pile once its collection
// started, everything else once it is Invalid (enemy dead, item used).
bool Used(OccupantClass cls, GameObject* object) {
    if (cls == OccupantClass::Princess || cls == OccupantClass::ItemChest || cls == OccupantClass::ItemLock) return false;
    if (!object || object->IsBeingDestroyed()) return true;  // only empty rooms are torn down
    if (cls == OccupantClass::GemHandles) {
        auto* g = object->GetComponent<GemHandles>();
        return g && g->CollectStarted();
    }
    for (auto& c : object->components())
        if (auto* u = dynamic_cast<IUnit*>(c.get())) return u->State() == EUnitState::Invalid;
    return false;
}

}  // namespace

BoardState LiveBoardState(LevelMap& map, const LevelFile& level, const Player* hero) {
    BoardState b;
    b.tower = map.indexVisitTower;
    if (hero) {
        b.power = hero->Damage();
        b.hasKey = hero->hasKey;
        const GameObject* parent = hero->gameObject().parent();
        if (const RoomTower* room = parent ? parent->GetComponentInParent<RoomTower>() : nullptr; room && room->fileTower >= 0) {
            b.heroTower = room->fileTower;
            b.heroRoom = room->fileRoom;
        }
    }
    for (const auto& [place, ref] : map.fileOccupants) {
        if (place.tower < 0) continue;
        if (Used(level.At(place).cls, ref.Get())) b.used.push_back(place);
    }
    for (size_t t = 0; t < level.visitTowers.size(); ++t) {
        const VisitTower* tower = t < map.visitTowers.size() ? map.visitTowers[t].Get() : nullptr;
        for (size_t r = 0; r < level.visitTowers[t].rooms.size(); ++r) {
            const bool present = tower && std::any_of(tower->slots.begin(), tower->slots.end(), [r](const Ref<RoomTower>& s) {
                                     const RoomTower* rt = s.Get();
                                     return rt && rt->fileRoom == static_cast<int>(r) && !rt->gameObject().IsBeingDestroyed();
                                 });
            if (!present) b.removed.emplace_back(static_cast<int>(t), static_cast<int>(r));
        }
    }
    return b;
}

std::optional<std::string> LiveHint(GameController& gc) {
    LevelRoot* root = gc.Root();
    LevelMap* map = root ? root->LevelMap() : nullptr;
    const LevelFile* level = root ? root->LevelMapTemplate().get() : nullptr;
    if (!map || !level || gc.GameState != EGameState::Playing) return std::nullopt;
    return Hint(*level, LiveBoardState(*map, *level, gc.Player()));
}

}  // namespace lf
