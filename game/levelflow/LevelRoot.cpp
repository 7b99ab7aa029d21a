/*
 * Keeps at most one live board: Initialized only stores the level number and template, and Install
 * swaps the current board for one built from that template.
 */
#include "game/levelflow/LevelRoot.h"

#include "engine/scene/GameObject.h"
#include "game/board/LevelFile.h"
#include "game/levelflow/LevelLoader.h"
#include "game/units/LevelMap.h"

namespace lf {

void LevelRoot::Initialized(int level, std::shared_ptr<const LevelFile> levelMapTemplate) {
    _levelIndex = level;
    _levelMapTemplate = std::move(levelMapTemplate);
}

void LevelRoot::DarknessRise() {
    if (class LevelMap* m = _levelMap.Get()) m->DarknessRise();
}

void LevelRoot::LightReturn() {
    if (class LevelMap* m = _levelMap.Get()) m->LightReturn();
}

void LevelRoot::Clear() {
    if (class LevelMap* m = _levelMap.Get()) GameObject::Destroy(&m->gameObject());
    _levelMap.Reset();
}

bool LevelRoot::Install(std::string* error) {
    Clear();
    // Clear has already run, so a missing template leaves no board, and `error` stays as the
    // caller passed it.
    if (!_levelMapTemplate) return false;
    std::string message;
    class LevelMap* map = LevelLoader::Instantiate(*_levelMapTemplate, &gameObject(), message);
    if (!map) {
        if (error) *error = message;
        return false;
    }
    map->gameObject().transform.SetLocalPosition({0, 0, 0});
    _levelMap = Ref<class LevelMap>(map);
    return true;
}

}  // namespace lf
