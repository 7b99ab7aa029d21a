#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"

namespace lf::ads {

class AppOpenAd;
class BannerView;
class InterstitialAd;
class RewardedAd;

// The ads SDK as the game sees it: process-wide settings, initialisation and
// the factories of the four formats. Callbacks and ad events arrive on the
// network's own thread. One network is current at a time; tests and the
// command line install the one they want.
class AdsNetwork {
public:
    using InitCallback = std::function<void(const InitializationStatus&)>;
    // Exactly one of `ad` and `error` is set.
    using AppOpenCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;

    virtual ~AdsNetwork() = default;

    // Pause the app on iOS while a full-screen ad covers it.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void Initialize(InitCallback done) = 0;

    // `size.width` may be AdSize::kFullWidth.
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                               const AdRequest& request, AppOpenCallback done) = 0;

    // The installed network; null when none is.
    static AdsNetwork* Current();
    // Installs `network` (null uninstalls) and returns the previous one. The caller keeps ownership.
    static AdsNetwork* SetCurrent(AdsNetwork* network);
};

}  // namespace lf::ads
