#include "app/GameScenes.h"

#include "engine/scene/World.h"
#include "game/daily/DailyScreens.h"
#include "game/editor/EditorScene.h"
#include "game/home/HomeSceneBuilder.h"
#include "game/home/KingdomPopups.h"
#include "game/home/HomeController.h"
#include "game/home/SettingsPopups.h"
#include "game/home/LoadingSceneBuilder.h"
#include "game/home/SkinPopup.h"
#include "game/intro/IntroSceneBuilder.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/spin/SpinSceneBuilder.h"
#include "game/ui/BackNavigation.h"

namespace lf {

void RegisterGameScenes(World& world) {
    // The build's scene list, one line each: loading (0), intro (1), home (2),
    // game (3), lucky spin (4).
    RegisterLoadingScene(world);
    RegisterIntroScene(world);
    RegisterHomeScene(world);
    RegisterGameScene(world);
    RegisterSpinScene(world);
    // The level editor, outside the player's scene order.
    RegisterEditorScene(world);
    // Popups of later screens register here too (PopupController::RegisterTemplate),
    // before the first scene makes the popup controller.
    RegisterKingdomAndLibraryPopups();
    RegisterSettingsPopups(HomeController::DebugButtonAllowed());
    RegisterSkinPopups();
    RegisterDailyPopups();
    BackNavigation::Install();
}

}  // namespace lf
