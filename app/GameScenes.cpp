#include "app/GameScenes.h"

#include "engine/scene/World.h"
#include "game/home/HomeSceneBuilder.h"
#include "game/home/LoadingSceneBuilder.h"
#include "game/home/SkinPopup.h"
#include "game/intro/IntroSceneBuilder.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/ui/BackNavigation.h"

namespace lf {

void RegisterGameScenes(World& world) {
    // The build's scene list, one line each: loading (0), intro (1), home (2),
    // game (3); the lucky-spin scene takes index 4 when it is written.
    RegisterLoadingScene(world);
    RegisterIntroScene(world);
    RegisterHomeScene(world);
    RegisterGameScene(world);
    // Popups of later screens register here too (PopupController::RegisterTemplate),
    // before the first scene makes the popup controller.
    RegisterSkinPopups();
    BackNavigation::Install();
}

}  // namespace lf
