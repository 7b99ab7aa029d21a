#pragma once

#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdTypes.h"

namespace lf::ads {

// A banner slot. Once loaded it is displayed until hidden or destroyed.
// Events come from the network's thread.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // No event follows a destroy.
    virtual void Destroy() = 0;
    virtual const std::string& AdUnitId() const = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    // The player opened the ad (tapped the banner), and came back from it.
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
};

}  // namespace lf::ads
