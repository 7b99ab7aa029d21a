/*
 * Runs the buttons of the lost-level popup and builds its prefab. Replay and home go straight to
 * the level controller, while skip passes through AdsController: a video that starts sets
 * waitbool, and a failed request puts the button into a loading state. Both states block further
 * skip presses until the ad events registered in Awake, or a timer, end them. AftervideoNExtlevel
 * then moves the level on.
 */
#include "game/rewards/LosePopup.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsController.h"
#include "game/core/EventController.h"
#include "game/core/Localize.h"
#include "game/core/Util.h"
#include "game/ui/ILevelController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

void LosePopup::BeforeShow() {
    // Hidden before each show, because an earlier showing of the same popup leaves the button
    // active.
    if (GameObject* b = tapToReplayButton.Get()) b->SetActive(false);
}

void LosePopup::AfterShown() {
    Ref<LosePopup> self = this;
    Tween::Delay(Handle(), 1.0f, [self] {
        if (LosePopup* p = self.Get())
            if (GameObject* b = p->tapToReplayButton.Get()) b->SetActive(true);
    });
}

void LosePopup::OnClickReplay() {
    if (ILevelController* level = ILevelController::Find()) level->OnReplayLevel();
}

void LosePopup::OnClickHomeButton() {
    if (ILevelController* level = ILevelController::Find()) level->OnBackToHome();
}

void LosePopup::Awake() {
    Popup::Awake();
    // The press answers again once the video has gone, paid or not.
    EventController::AdsRewardClosed.Add(this, [this] { waitbool = false; });
    EventController::AdsRewardLoaded.Add(this, [this] { SetLoading(false); });
}

void LosePopup::OnClickSkipButton() {
    if (Util::NotInternet() || waitbool || _loading) return;
    // Raised before ShowRewardedAd so that it already stands when a video starts; a failed request
    // takes it back below.
    AdsController::FailSkip = true;
    AdsController* ads = AdsController::Instance();
    if (ads && ads->ShowRewardedAd()) {
        waitbool = true;
        return;
    }
    // Nothing to show yet: a new request is out and the button says so; the
    // next press shows the video once it has loaded, or asks again after a
    // few seconds if it never does.
    AdsController::FailSkip = false;
    SetLoading(true);
    Ref<LosePopup> self = this;
    // An older timer would otherwise end the new loading state before its three seconds are up.
    _loadingTimer.Kill();
    _loadingTimer = Tween::Delay(Handle(), kLoadingSeconds, [self] {
        if (LosePopup* p = self.Get()) p->SetLoading(false);
    });
}

void LosePopup::SetLoading(bool on) {
    _loading = on;
    // A video that loads early also ends the wait, and a timer left running could then cut short a
    // later one.
    if (!on) _loadingTimer.Kill();
    if (Localize* l = skipLabel.Get()) l->SetTerm(on ? "Loading_txtLoading" : "Button_txtSkip");
}

void LosePopup::AftervideoNExtlevel() {
    Ref<LosePopup> self = this;
    // Clears waitbool on a timer as well as through the close event; the Ref covers a popup that
    // is gone by the time the two seconds have passed.
    Tween::Delay(Handle(), 2.0f, [self] {
        if (LosePopup* p = self.Get()) p->waitbool = false;
    });
    if (ILevelController* level = ILevelController::Find()) level->OnVideoNextscreen();
}

Prefab LosePopup::Template() {
    return Prefab("LosePopup", [](GameObject& root) {
        auto* popup = root.AddComponent<LosePopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_purple.svg", {860, 1000});
        popup->SetContainer(panel);
        // The button handlers run long after this builder has returned, so they hold a Ref and
        // check it at each press.
        Ref<LosePopup> self = popup;
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon_grey.svg", {820, 190}, {0.5f, 1}, {0, -40});
        PopupLayout::Label(panel, "Title", "LosePopup_txtTitle", 84, {700, 120}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({820, 190}, {0, -40}));
        Button* skip = PopupLayout::PictureButton(panel, "Skip", "art/ui/button_orange.svg", "Button_txtSkip",
                                                  {480, 150}, {0, 40}, [self] {
                                                      if (LosePopup* p = self.Get()) p->OnClickSkipButton();
                                                  });
        // SetLoading swaps the term on this label, so it is looked up once the button and its
        // children exist.
        popup->skipLabel = skip->GetComponentInChildren<Localize>(true);
        PopupLayout::Picture(&skip->gameObject(), "Video", "art/ui/icon_video.svg", {80, 80}, {0, 0.5f}, {10, 0});
        Button* replay = PopupLayout::PictureButton(panel, "Replay", "art/ui/button_green.svg", "Button_txtReplay",
                                                    {420, 140}, {110, -300}, [self] {
                                                        if (LosePopup* p = self.Get()) p->OnClickReplay();
                                                    });
        popup->tapToReplayButton = &replay->gameObject();
        PopupLayout::PictureButton(panel, "Home", "art/ui/btn_home.svg", "", {130, 130}, {-280, -300}, [self] {
            if (LosePopup* p = self.Get()) p->OnClickHomeButton();
        });
    });
}

}  // namespace lf
