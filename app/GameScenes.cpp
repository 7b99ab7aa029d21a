#include "app/GameScenes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/achievements/AchievementDailyQuestPopup.h"
#include "game/achievements/AchievementPopups.h"
#include "game/daily/DailyQuestList.h"
#include "game/core/Data.h"
#include "game/core/RankingSource.h"
#include "game/daily/DailyScreens.h"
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
#include "game/spin/SpinSceneBuilder.h"
#include "game/ui/BackNavigation.h"
#include "game/ui/ButtonNoti.h"

namespace lf {

namespace {
// Screens of different folders meet here: the daily quests fill the quest tab
// of the achievements popup, and the badges ask the screens that know.
void ConnectScreens() {
    static Ref<DailyQuestList> questTab;
    AchievementDailyQuestPopup::SetQuestTabBuilder(
        {[](GameObject& panel) {
             const RectTransform* rt = panel.GetComponent<RectTransform>();
             questTab = DailyQuestList::Build(&panel, rt ? rt->size() : Vec2{900, 1200});
         },
         [](GameObject&) {
             if (DailyQuestList* list = questTab.Get()) list->Refresh();
         }});
    ButtonNoti::SetDailyRewardProvider(&DailyRewardClaimableNow);
    ButtonNoti::SetDailyQuestProvider(&DailyQuestUnclaimedFinished);
    // The boards ask for a name once, and only where there is a ranking to join.
    ButtonNoti::SetLeaderboardProvider([] { return Data::PlayerId().empty() && IRankingSource::Current().Configured(); });
}
}  // namespace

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
    RegisterAchievementPopups();
    RegisterRescuePartyPopups();
    RegisterSeasonalEventPopups();
    RegisterLeaderboardPopups();
    RegisterLeaderboardLoginPopup();
    ConnectScreens();
    BackNavigation::Install();
}

}  // namespace lf
