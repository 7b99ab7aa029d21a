#include "game/ads/ButtonAd.h"

#include "engine/ads/RewardedAd.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdsController.h"
#include "game/core/EventController.h"
#include "game/ui/ButtonCustom.h"

namespace lf {

void ButtonAd::ShowLoading() {
    if (GameObject* spinner = loadingImage.Get()) spinner->SetActive(true);
    if (ButtonCustom* b = buttonCustom.Get()) b->canClick = false;
}

void ButtonAd::HideLoading() {
    if (GameObject* spinner = loadingImage.Get()) spinner->SetActive(false);
    if (ButtonCustom* b = buttonCustom.Get()) b->canClick = true;
}

void ButtonAd::Start() {
    ShowLoading();
    // Bound to this component: the lists drop the callbacks once it is gone.
    _loadedId = EventController::AdsRewardLoaded.Add(this, [this] { HideLoading(); });
    _requestedId = EventController::AdsRewardRequested.Add(this, [this] { ShowLoading(); });
    // An ad that finished loading before this button existed has already been announced.
    AdsController* ads = AdsController::Instance();
    if (ads && ads->rewardedAd && ads->rewardedAd->IsLoaded()) HideLoading();
}

void ButtonAd::OnDestroy() {
    EventController::AdsRewardLoaded.Remove(_loadedId);
    EventController::AdsRewardRequested.Remove(_requestedId);
}

}  // namespace lf
