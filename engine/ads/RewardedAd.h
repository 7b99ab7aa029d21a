#pragma once

#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdTypes.h"

namespace lf::ads {

// A full-screen video the player chooses to watch for a reward. The reward
// event fires only when the video has played to its end; closing it early
// gives OnAdClosed alone.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    // Thread-safe.
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual const std::string& AdUnitId() const = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<const AdError&> OnAdFailedToShow;
    AdEvent<const Reward&> OnUserEarnedReward;
    AdEvent<> OnAdClosed;
};

}  // namespace lf::ads
