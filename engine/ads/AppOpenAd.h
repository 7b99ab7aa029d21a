#pragma once

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdTypes.h"

namespace lf::ads {

// A full-screen ad shown when the player returns to the app. Obtained
// already loaded from AdsNetwork::LoadAppOpenAd; shown at most once.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    AdEvent<> OnAdDidDismissFullScreenContent;
    AdEvent<const AdError&> OnAdFailedToPresentFullScreenContent;
    AdEvent<> OnAdDidPresentFullScreenContent;
    AdEvent<> OnAdDidRecordImpression;
};

}  // namespace lf::ads
