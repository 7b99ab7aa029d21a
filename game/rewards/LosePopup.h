#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ads/AdsRewardTargets.h"
#include "game/ui/Popup.h"

namespace lf {

class GameObject;

// The screen after a lost level: replay (revealed a second after the popup
// has shown), home, and a skip to the next level paid by a rewarded video.
class LosePopup : public Popup, public IAdsRewardLosePopup {
public:
    Ref<GameObject> tapToReplayButton;
    // A rewarded video was asked for and has not paid yet.
    bool waitbool = false;

    void OnClickReplay();
    void OnClickHomeButton();
    void OnClickSkipButton();
    // The skip payout; the ads controller calls it when the video was watched.
    void AftervideoNExtlevel() override;

    static Prefab Template();

protected:
    void BeforeShow() override;
    void AfterShown() override;
};

}  // namespace lf
