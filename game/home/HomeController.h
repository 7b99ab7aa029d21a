#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "game/ui/IBackHandler.h"

namespace lf {

class CanvasScaler;
class GameObject;
class Image;

// The home screen's manager, alive as long as the home scene. Every public
// operation is bound to one button of the screen (named after it: TapToStart,
// SkinButton for OnClickSkinButton...). Meta screens open as popups through
// the popup controller; play starts by fading out and loading the game scene.
class HomeController : public Singleton<HomeController>, public IBackHandler {
public:
    // Authored references.
    Ref<Image> overlay;
    Ref<CanvasScaler> canvasScaler;
    Ref<GameObject> DayPenal;
    Ref<GameObject> ratepenal;
    // Home arrivals ("RateUsCounter" values) on which the rate panel shows.
    static constexpr std::array<int, 17> ShowPopUpArray{3, 5, 8, 12, 18, 26, 35, 42, 48, 55, 62, 68, 75, 83, 89, 95, 101};
    static constexpr const char* kApplicationId = "com.quorvel.lanternfall";

    void TapToStart();
    void OnClickDailyButton();
    void OnClickCastleButton();
    void OnClickSkinButton();
    void OnClickAchievementButton();
    void OnClickDailyQuestButton();
    void OnClickAchievementDailyQuestButton();
    void OnClickLibraryButton();
    void OnClickRescuePartyButton();
    void OnClickDailyEvent();
    void OnClickHalloweenButton();
    void OnClickSettingButton();
    void OnClickFacebookButton();
    void OnClickDebugButton();
    void OpneSpin();
    void onrateus();
    void OnBackRateUs();
    // After 0.5 s shows the update prompt; the home screen never calls it itself.
    void CheckNewUpdatePopup();
    // At a first start opens the language chooser (once); the home screen never calls it itself.
    void CheckFirstOpenLanguage();
    // The boards, or the name entry first while the player has no id.
    void OnClickLeaderboardButton();
    void OnClickLeaderboardRescuePartyButton();

    // Esc: the rate panel's "later" when it shows, else closes the daily calendar (a rate panel
    // waiting for it then shows); otherwise nothing.
    void OnBack() override;

    // The store's details page of this game.
    static std::string StoreUrl();
    // Whether the debug (cheat) button exists: debug builds, or an install with
    // the developer setting (LANTERNFALL_DEVELOPER=1) a player's install lacks.
    static bool DebugButtonAllowed();
    // Whether play has been started (later presses are ignored).
    bool starting() const { return _starting; }

    // The start sequence's parts, public for tests.
    // Match height (1) above aspect 0.7 width/height, else width (0).
    static float CanvasMatchFor(float aspect);
    // Brings the PlayToLevel achievement up to date and counts each complete world once.
    static void AchievementAndQuestUpkeep();
    // The rate panel's decision for this arrival; advances "RateUsCounter".
    static bool RatePromptDue();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowPopup(std::string_view className);
    bool _starting = false;
    // The rate panel is due on this arrival but waits for the daily calendar
    // (due at the same start) to close: one panel at a time, never one under the other.
    bool _ratePending = false;
};

}  // namespace lf
