#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class GameObject;
class HttpClient;
struct HttpResponse;
namespace ads {
class AppOpenAd;
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace ads

// Where the game offers an interstitial. Every place refreshes the banner
// first; two of them skip their interstitial once after a rewarded video.
enum class AdPlace {
    HomeStart,         // skipped once when SpinAndShopGoHome is set
    HomeCastleButton,
    HomeSkinsButton,
    LuckySpinStart,
    GameStart,
    Replay,
    WinContinue,       // skipped once when videoOnnextlevel is set
};

// The one component that talks to the ads network. It lives from the first
// scene to the end of the run (a second one destroys itself), fetches the
// advertising configuration at start, keeps one ad of each format loaded and
// shows them when asked. Network events arrive on the network's thread; every
// handler hands its work to the main thread before touching anything.
//
// A screen asks for a rewarded video by raising one request flag and calling
// ShowRewardedAd(); when the player has watched it, the controller calls the
// screen's payout (AdsRewardTargets.h), in the flag table's order, and clears
// all the flags 0.5 s later.
class AdsController : public Component {
public:
    AdsController();
    ~AdsController() override;

    // The live controller, or null.
    static AdsController* Instance();
    static inline Ref<AdsController> instance;

    // --- show operations ------------------------------------------------------
    // Nothing unless "ANDROID_IS_BANNER" is "1"; shows the banner, or requests one.
    void BannerShow();
    void DestroyBannerAd();
    // The pacing rule over "adcounter" and "ANDROID_COUNTER".
    void ShowInterstitialAd();
    // Shows a loaded rewarded ad; otherwise only starts loading one.
    // Shows the loaded video; without one it asks for a new one. Whether a video went on screen.
    bool ShowRewardedAd();
    // A rewarded video is on screen (from its show until it closes).
    bool IsRewardedShowing() const { return _rewardedShowing; }
    // Clears addwaiter 2 s from now.
    void waitforAd();
    void ShowAppOpenAd();
    // The application came back from (false) or went to (true) the background.
    void OnApplicationPause(bool paused);

    void RequestBannerAd();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadAppOpenAd();

    // A navigation point of the game: DestroyBannerAd, BannerShow, then the
    // interstitial under the place's condition. Safe without a controller
    // (the skip flags are still consumed).
    static void OfferAt(AdPlace place);

    // --- state -------------------------------------------------------------------
    std::shared_ptr<ads::BannerView> bannerView;
    std::shared_ptr<ads::InterstitialAd> interstitialAd;
    std::shared_ptr<ads::RewardedAd> rewardedAd;
    std::shared_ptr<ads::AppOpenAd> appOpenAd;
    bool isShowingAppOpenAd = false;
    // A full-screen ad was shown and has not been closed for 0.5 s yet; the
    // resume that its closing causes shows no app-open ad.
    bool OpenAdsShow = false;
    // The skins-screen cell (its object) that asked for a skin-unlock video.
    Ref<GameObject> SkinItemObject;

    // Reward request flags, in dispatch order. Set one just before ShowRewardedAd().
    static inline bool UnlockSkinVideo = false;
    static inline bool SpinVideo = false;
    static inline bool SkinLevel = false;
    static inline bool WinLevelX2Coin = false;
    static inline bool FailSkip = false;
    static inline bool HintVideo = false;
    // Set by the skin-unlock and lucky-spin rewards: the next home start shows no interstitial.
    static inline bool SpinAndShopGoHome = false;
    // Set by the double-coin reward: the next win-popup continue shows no interstitial.
    static inline bool videoOnnextlevel = false;
    // The skin-unlock button is busy; set by the skin item, cleared by waitforAd.
    static inline bool addwaiter = false;

    // The targeting keyword carried by every ad request.
    static constexpr const char* kKeyword = "puzzle";
    // Clears every static flag (a new run, and tests).
    static void ResetStaticState();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool _rewardedShowing = false;
    void FetchConfiguration();
    void OnConfigurationReply(const HttpResponse& reply, const std::string& url);
    void RequestAllFormats();
    void DispatchReward(double amount, const std::string& type);
    void ScheduleFlagReset();
    void ClearOpenAdsShowLater();

    bool _duplicate = false;
    bool _started = false;
    std::unique_ptr<HttpClient> _http;
};

}  // namespace lf
