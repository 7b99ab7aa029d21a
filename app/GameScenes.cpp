#include "app/GameScenes.h"

#include "engine/scene/World.h"
#include "game/levelflow/GameSceneBuilder.h"

namespace lf {

void RegisterGameScenes(World& world) {
    // The game's scene builders register here, one line each, as they are written.
    RegisterGameScene(world);
}

}  // namespace lf
