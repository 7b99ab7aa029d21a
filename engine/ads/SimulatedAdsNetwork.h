#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/ads/AdsNetwork.h"
#include "engine/ads/SimulatedAdsSettings.h"

namespace lf::ads {

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };
inline constexpr int kAdFormatCount = 4;

// What the simulated network puts on the screen now; read by its overlay.
struct SimulatedScreen {
    bool bannerVisible = false;
    AdSize bannerSize;
    AdPosition bannerPosition = AdPosition::Bottom;
    std::string bannerUnitId;

    // The full-screen ad on screen, if any (Banner means none).
    AdFormat fullScreen = AdFormat::Banner;
    bool fullScreenShowing = false;
    std::string fullScreenUnitId;
    // Interstitial and app-open: seconds until the close button appears.
    // Rewarded: seconds until the video ends and pays.
    double secondsLeft = 0;
    bool canClose = false;
    bool rewardEarned = false;
};

struct SimulatedAdsStats {
    std::array<int, kAdFormatCount> loadsRequested{};
    std::array<int, kAdFormatCount> loaded{};
    std::array<int, kAdFormatCount> failedToLoad{};
    std::array<int, kAdFormatCount> shown{};
    std::array<int, kAdFormatCount> closed{};
    int rewardsEarned = 0;
    int failedToShow = 0;
};

// An ads network that serves ads from nowhere. It behaves like a real SDK
// where the game can tell: loads take time and can fail, a shown ad is spent,
// one full-screen ad at a time, the rewarded video pays only when watched to
// the end, and every event is reported from the network's own worker thread.
// Full-screen interstitials and rewarded videos pause the application while
// they cover it (Application::SetPaused, posted to the main thread), as the
// activity of a phone SDK does. Its panels are drawn by SimulatedAdsOverlay.
// Destroying the network stops its thread; ad objects outliving it go quiet.
class SimulatedAdsNetwork : public AdsNetwork {
public:
    explicit SimulatedAdsNetwork(SimulatedAdsSettings settings = {});
    ~SimulatedAdsNetwork() override;
    SimulatedAdsNetwork(const SimulatedAdsNetwork&) = delete;
    SimulatedAdsNetwork& operator=(const SimulatedAdsNetwork&) = delete;

    void SetiOSAppPauseOnBackground(bool pause) override;
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void Initialize(InitCallback done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       AppOpenCallback done) override;

    // --- the simulated player and screen (main thread) ---------------------
    SimulatedScreen Screen() const;
    // The close button of the full-screen panel. Refused (false) while the
    // countdown of an interstitial or app-open ad runs; a rewarded video can
    // always be closed, and closing it before its end forfeits the reward.
    bool PressClose();
    // A tap on the banner: it opens, and the player comes back a moment later.
    bool ClickBanner();

    // --- inspection and settings --------------------------------------------
    SimulatedAdsSettings settings() const;
    // Applies to loads and shows started afterwards.
    void SetSettings(const SimulatedAdsSettings& settings);
    SimulatedAdsStats Stats() const;
    bool Initialized() const;
    bool IosAppPauseOnBackground() const;
    RequestConfiguration RequestConfig() const;
    AdRequest LastRequest() const;
    // Waits (wall clock, up to `timeoutSeconds`) until the worker has no task due now or
    // earlier; tests use it to let already-due events come out.
    bool WaitIdle(double timeoutSeconds = 2) const;

    // --- the clock ----------------------------------------------------------
    // From now on the network keeps a clock its owner advances (the game's
    // fixed frame time) instead of the wall clock: loads, countdowns and videos
    // then last game seconds, whatever the load of the machine. Work already
    // queued keeps its delay.
    void UseManualClock();
    bool ManualClock() const;
    // Moves the manual clock on and waits until every task due by then has run,
    // so that their events are posted before the caller's frame drains its
    // main-thread queue. The wait is bounded (wall clock) and returns false if
    // the worker did not get there. Does nothing on the wall clock.
    bool AdvanceClock(double seconds);

    struct Core;

private:
    std::shared_ptr<Core> _core;
};

}  // namespace lf::ads
