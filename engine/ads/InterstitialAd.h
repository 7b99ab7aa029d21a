#pragma once

#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdTypes.h"

namespace lf::ads {

// A full-screen ad shown between screens. Load, wait for OnAdLoaded (or
// IsLoaded()), Show once; a shown ad is spent and a new one must be loaded.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    // Thread-safe.
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual const std::string& AdUnitId() const = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<const AdError&> OnAdFailedToShow;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
};

}  // namespace lf::ads
