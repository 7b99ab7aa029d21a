#include "app/GameScenes.h"

#include "engine/scene/World.h"
#include "game/editor/EditorScene.h"
#include "game/events/LeaderboardLoginPopup.h"
#include "game/events/LeaderboardPopups.h"
#include "game/events/RescueParty.h"
#include "game/events/SeasonalEvent.h"
#include "game/home/HomeSceneBuilder.h"
#include "game/home/KingdomPopups.h"
#include "game/home/HomeController.h"
#include "game/home/SettingsPopups.h"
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
    // The level editor, outside the player's scene order.
    RegisterEditorScene(world);
    // Popups of later screens register here too (PopupController::RegisterTemplate),
    // before the first scene makes the popup controller.
    RegisterKingdomAndLibraryPopups();
    RegisterSettingsPopups(HomeController::DebugButtonAllowed());
    RegisterSkinPopups();
    RegisterRescuePartyPopups();
    RegisterSeasonalEventPopups();
    RegisterLeaderboardPopups();
    RegisterLeaderboardLoginPopup();
    BackNavigation::Install();
}

}  // namespace lf
