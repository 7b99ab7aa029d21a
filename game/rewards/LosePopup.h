#pragma once

#include "engine/tween/TweenManager.h"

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
    // A rewarded video is on screen and has not closed yet.
    bool waitbool = false;
    // No video was loaded at the last press: a new one is being fetched.
    bool IsLoadingVideo() const { return _loading; }
    Ref<class Localize> skipLabel;

    void OnClickReplay();
    void OnClickHomeButton();
    void OnClickSkipButton();
    // The skip payout; the ads controller calls it when the video was watched.
    void AftervideoNExtlevel() override;

    static Prefab Template();

protected:
    void BeforeShow() override;
    void AfterShown() override;
    void Awake() override;

private:
    void SetLoading(bool on);
    static constexpr float kLoadingSeconds = 3;
    bool _loading = false;
    TweenHandle _loadingTimer;
};

}  // namespace lf
