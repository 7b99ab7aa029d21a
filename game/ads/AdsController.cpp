/*
 * Fetches the ads configuration, loads the ad formats, shows them on request and pays out rewards.
 * Start begins the fetch; its reply is stored if valid, and the formats are then requested with
 * ids read back from the store. Network events are posted to the main thread and reach the
 * controller through a Ref, which is tested there. Closing an interstitial or rewarded ad loads
 * its successor. Static flags choose who receives a reward, and OpenAdsShow keeps an app-open ad
 * from following another full-screen ad.
 */
#include "game/ads/AdsController.h"

#include <charconv>
#include <climits>
#include <cstdlib>

#include "engine/ads/AdsNetwork.h"
#include "engine/net/LoggableAddress.h"
#include "engine/ads/AppOpenAd.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/app/Application.h"
#include "engine/app/MainThread.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/net/Http.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdData.h"
#include "game/ads/AdsRewardTargets.h"
#include "game/ads/AdsSettings.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"

namespace lf {

namespace {

// Looked up at each use and not cached. The result is null when no network is installed, so
// callers test it first.
ads::AdsNetwork* Network() { return ads::AdsNetwork::Current(); }

// Built fresh for every load.
ads::AdRequest CreateAdRequest() { return ads::AdRequest{{AdsController::kKeyword}}; }

// A missing key reads as an empty text and so counts as off, as does anything but exactly "1".
bool IsOn(const char* key) { return Data::GetString(key, "") == "1"; }

// A decimal integer text as the store holds it: optional blanks around an
// optional sign and digits, within int32. Anything else is not a counter.
std::optional<int32_t> ParseCounter(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::nullopt;
    size_t e = text.find_last_not_of(" \t\r\n") + 1;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    // from_chars takes a minus sign but not a plus, so the plus is stepped over by hand: " +3 "
    // gives 3.
    if (*first == '+') ++first;
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    // If ptr stops short of last, other characters follow the digits, so "2x" is refused and not
    // read as 2. A value outside int32 is reported through ec.
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    return v;
}

// Whether opportunity `a` shows under counter `n`: a mod n = 0, with n = 0
// matching only a = 0 and n = -1 matching everything (no division by zero or overflow).
bool IsShowTurn(int32_t a, int32_t n) {
    if (n == 0) return a == 0;
    if (n == -1 || n == 1) return true;
    // With n = 3, opportunities 0, 3 and 6 show. A negative n gives the same turns as its positive
    // twin, since only a zero remainder matters.
    return a % n == 0;
}

std::string FormatAmount(double amount) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, amount);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

template <class T>
T* FindTarget() {
    World* w = World::Current();
    return w ? w->FindObjectOfType<T>() : nullptr;
}

// Wraps a main-thread step as a network event handler: the event may come on
// any thread; the step runs on the main thread, and only while the controller lives.
template <class Step>
auto OnMain(AdsController* controller, Step step) {
    // The handler accepts whatever arguments the event has and drops them, so events whose error
    // or reward is needed post their own step instead. The Ref is tested inside the posted step
    // because the controller may be destroyed between the event and that step.
    return [ref = Ref<AdsController>(controller), step](auto&&...) {
        MainThread::Post([ref, step] {
            if (AdsController* self = ref.Get()) step(*self);
        });
    };
}

}  // namespace

AdsController::AdsController() = default;
AdsController::~AdsController() = default;

// Null before the first Awake and again after the live controller is destroyed, so callers have to
// test it.
AdsController* AdsController::Instance() { return instance.Get(); }

void AdsController::ResetStaticState() {
    instance.Reset();
    UnlockSkinVideo = SpinVideo = SkinLevel = WinLevelX2Coin = FailSkip = HintVideo = false;
    SpinAndShopGoHome = videoOnnextlevel = addwaiter = false;
}

void AdsController::Awake() {
    // Only the first controller lives; one placed in a later scene removes itself.
    if (AdsController* live = instance.Get(); live && live != this) {
        // Start tests this flag, so a duplicate never initializes the network or starts a second
        // fetch.
        _duplicate = true;
        GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void AdsController::Start() {
    // A second run would add another pause listener and fetch the configuration again.
    if (_duplicate || _started) return;
    _started = true;
    if (ads::AdsNetwork* net = Network()) {
        net->SetiOSAppPauseOnBackground(true);
        net->SetRequestConfiguration({ads::ChildDirectedTreatment::Unspecified, {"SIMULATOR"}});
        // The ad requests do not wait for initialization to finish; they follow the configuration
        // fetch.
        net->Initialize([](const ads::InitializationStatus&) { MainThread::Post([] {}); });
    } else {
        Log::Warning("AdsController: no ads network is installed; no ads will show");
    }
    GameObject::DontDestroyOnLoad(&gameObject());
    instance = this;
    // The listener captures a plain this, so OnDestroy has to remove it through the same handle.
    Application::AddPauseListener(Handle(), [this](bool paused) { OnApplicationPause(paused); });
    FetchConfiguration();
}

void AdsController::OnDestroy() {
    Application::RemovePauseListeners(Handle());
    _http.reset();  // cancels a fetch in flight; its reply is dropped
    // A duplicate comes through here too. The comparison keeps it from clearing the reference to
    // the live controller.
    if (instance.Get() == this) instance.Reset();
    if (bannerView) bannerView->Destroy();
    if (interstitialAd) interstitialAd->Destroy();
    if (rewardedAd) rewardedAd->Destroy();
    if (appOpenAd) appOpenAd->Destroy();
}

// --- configuration -----------------------------------------------------------

void AdsController::FetchConfiguration() {
    const AdsSettings& settings = AdsSettings::Current();
    // With no address configured, the ads start at once on the stored values.
    if (settings.configUrl.empty()) {
        RequestAllFormats();
        return;
    }
    HttpRequest request;
    request.url = settings.configUrl;
    request.connectTimeoutMs = settings.connectTimeoutMs;
    request.totalTimeoutMs = settings.totalTimeoutMs;
    request.maxBodyBytes = settings.maxBodyBytes;
    _http = std::make_unique<HttpClient>();
    // The client is ours: destroying the controller drops this callback.
    _http->GetAsync(request, [this, url = request.url](HttpResponse reply) { OnConfigurationReply(reply, url); });
}

// Only a reply that parses in full changes the store. Storing comes before RequestAllFormats
// because each request reads its unit id from the store; the other way round, the loads would use
// the old ids.
void AdsController::OnConfigurationReply(const HttpResponse& reply, const std::string& url) {
    if (!reply.ok()) {
        Log::Warning("Ads configuration from " + LoggableAddress(url) + " not applied: " + reply.error);
    } else {
        std::string error;
        if (auto data = AdData::Parse(reply.body, error)) {
            data->Store();
        } else {
            Log::Warning("Ads configuration from " + LoggableAddress(url) + " not applied: " + error);
        }
    }
    // Whatever came of the fetch, the ads run on what is stored.
    RequestAllFormats();
}

void AdsController::RequestAllFormats() {
    RequestAndLoadInterstitialAd();
    // The start-up banner honours the switch, as every other banner request does.
    if (IsOn(AD_KEY::ANDROID_IS_BANNER)) RequestBannerAd();
    RequestAndLoadRewardedAd();
    RequestAndLoadAppOpenAd();
}

// --- banner ------------------------------------------------------------------

void AdsController::BannerShow() {
    if (!IsOn(AD_KEY::ANDROID_IS_BANNER)) return;
    if (bannerView)
        bannerView->Show();
    else
        RequestBannerAd();
}

// The pointer is reset after Destroy because BannerShow takes a non-null bannerView to be one it
// can still show.
void AdsController::DestroyBannerAd() {
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

// The old banner goes before the new one is made, so the controller never holds two. Without a
// network it returns before that, leaving a present banner alone.
void AdsController::RequestBannerAd() {
    ads::AdsNetwork* net = Network();
    if (!net) return;
    std::string unitId = Data::GetString(AD_KEY::ANDROID_BANNER_ID, "");
    DestroyBannerAd();
    bannerView = net->CreateBanner(unitId, ads::AdSize{ads::AdSize::kFullWidth, 0}, ads::AdPosition::Bottom);
    bannerView->OnAdLoaded += OnMain(this, [](AdsController&) { Log::Info("HandleAdLoaded event received."); });
    bannerView->OnAdOpening += OnMain(this, [](AdsController&) { Log::Info("HandleAdOpened event received"); });
    bannerView->OnAdClosed += OnMain(this, [](AdsController& self) {
        Log::Info("HandleAdClosed event received");
        self.RequestBannerAd();
    });
    // The load starts after the handlers are attached, so even a load that finishes at once is
    // heard.
    bannerView->LoadAd(CreateAdRequest());
}

// --- interstitial --------------------------------------------------------------

void AdsController::ShowInterstitialAd() {
    // A switched-off interstitial does not count the opportunity.
    if (!IsOn(AD_KEY::ANDROID_IS_FULL)) return;
    int32_t a = Data::GetInt(Constants::ADCOUNTER, 0);
    std::optional<int32_t> n = ParseCounter(Data::GetString(AD_KEY::ANDROID_COUNTER, ""));
    if (!n) return;  // not a counter: nothing shows and nothing is counted
    // The count moves on before the turn is tested, so opportunities that show nothing count as
    // well. With n = 2 from a fresh store, the first call sees a = 0 and shows, the second sees 1
    // and does not, the third sees 2 and shows.
    Data::SetInt(Constants::ADCOUNTER, sat::Add(a, 1));
    if (!IsShowTurn(a, *n)) return;
    if (interstitialAd && interstitialAd->IsLoaded()) {
        interstitialAd->Show();
        // A full-screen ad can pause the game. This flag makes the resume that follows pass
        // without an app-open ad.
        OpenAdsShow = true;
    } else {
        // The turn is spent even though no ad was ready. The new load serves a later turn.
        RequestAndLoadInterstitialAd();
    }
}

void AdsController::RequestAndLoadInterstitialAd() {
    ads::AdsNetwork* net = Network();
    if (!net) return;
    std::string unitId = Data::GetString(AD_KEY::ANDROID_INITERSTIAL_ID, "");
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    interstitialAd = net->CreateInterstitial(unitId);
    interstitialAd->OnAdLoaded +=
        OnMain(this, [](AdsController&) { Log::Info("HandleInterstitialLoaded event received."); });
    interstitialAd->OnAdFailedToLoad += [ref = Ref<AdsController>(this)](const ads::AdError& e) {
        // The message is copied into the step, since the error is only a reference that may be
        // gone when the step runs.
        MainThread::Post([ref, message = e.message] {
            if (ref.Get()) Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
        });
    };
    interstitialAd->OnAdOpening +=
        OnMain(this, [](AdsController&) { Log::Info("HandleInterstitialOpened event received"); });
    interstitialAd->OnAdClosed += OnMain(this, [](AdsController& self) {
        Log::Info("HandleInterstitialClosed event received");
        self.RequestAndLoadInterstitialAd();
        self.ClearOpenAdsShowLater();
    });
    interstitialAd->LoadAd(CreateAdRequest());
}

// --- rewarded ------------------------------------------------------------------

bool AdsController::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        OpenAdsShow = true;
        _rewardedShowing = true;
        return true;
    }
    RequestAndLoadRewardedAd();
    return false;
}

void AdsController::RequestAndLoadRewardedAd() {
    ads::AdsNetwork* net = Network();
    if (!net) return;
    std::string unitId = Data::GetString(AD_KEY::ANDROID_Reward_ID, "");
    // The old one is replaced; destroying it keeps its late events away.
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = net->CreateRewarded(unitId);
    Ref<AdsController> ref(this);
    rewardedAd->OnAdLoaded += OnMain(this, [](AdsController&) {
        Log::Info("HandleRewardedAdLoaded event received");
        EventController::AdsRewardLoaded.Invoke();
    });
    rewardedAd->OnAdFailedToLoad += [ref](const ads::AdError& e) {
        MainThread::Post([ref, message = e.message] {
            if (ref.Get()) Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
        });
    };
    rewardedAd->OnAdOpening +=
        OnMain(this, [](AdsController&) { Log::Info("HandleRewardedAdOpening event received"); });
    rewardedAd->OnAdFailedToShow += [ref](const ads::AdError& e) {
        MainThread::Post([ref, message = e.message] {
            if (ref.Get()) Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
        });
    };
    rewardedAd->OnUserEarnedReward += [ref](const ads::Reward& reward) {
        // The reward is captured by value because the step can run after the event has returned.
        MainThread::Post([ref, reward] {
            if (AdsController* self = ref.Get()) self->DispatchReward(reward.amount, reward.type);
        });
    };
    rewardedAd->OnAdClosed += OnMain(this, [](AdsController& self) {
        Log::Info("HandleRewardedAdClosed event received");
        self._rewardedShowing = false;
        // The reload announces AdsRewardRequested before AdsRewardClosed goes out below, so with a
        // network installed listeners hear of the next request first.
        self.RequestAndLoadRewardedAd();
        self.ClearOpenAdsShowLater();
        EventController::AdsRewardClosed.Invoke();
    });
    rewardedAd->LoadAd(CreateAdRequest());
    // Not reached without a network, so listeners are told only of a request that was made.
    EventController::AdsRewardRequested.Invoke();
}

// The amount and type are only logged; the flags decide what is paid. The tests are independent,
// so two raised flags pay two rewards. A missing target is logged and its flag is still scheduled
// for reset.
void AdsController::DispatchReward(double amount, const std::string& type) {
    Log::Info("HandleRewardedAdRewarded event received for " + FormatAmount(amount) + " " + type);
    // Table order. A flag left over from a video closed early is granted too.
    if (UnlockSkinVideo) {
        // Makes the next OfferAt for HomeStart skip its interstitial, as the player has just
        // watched a video.
        SpinAndShopGoHome = true;
        GameObject* cell = SkinItemObject.Get();
        if (auto* item = cell ? cell->GetComponent<IAdsRewardSkinItem>() : nullptr)
            item->AfterVideoUpdateadunit();
        else
            Log::Warning("AdsController: no skin item to pay the skin-unlock reward to");
        ScheduleFlagReset();
    }
    if (SpinVideo) {
        SpinAndShopGoHome = true;
        if (auto* spin = FindTarget<IAdsRewardSpin>())
            spin->Aftervideo();
        else
            Log::Warning("AdsController: no spin screen to pay the spin reward to");
        ScheduleFlagReset();
    }
    if (SkinLevel) {
        if (auto* game = FindTarget<IAdsRewardLevelSkip>())
            game->OnVideoNextscreen();
        else
            Log::Warning("AdsController: no game screen to pay the level-skip reward to");
        ScheduleFlagReset();
    }
    if (WinLevelX2Coin) {
        // Raised before the popup is called, so if that call leads to OfferAt for WinContinue, the
        // interstitial is already waived.
        videoOnnextlevel = true;
        if (auto* win = FindTarget<IAdsRewardWinPopup>())
            win->OnClickX2();
        else
            Log::Warning("AdsController: no win popup to pay the double-coin reward to");
        ScheduleFlagReset();
    }
    if (FailSkip) {
        if (auto* lose = FindTarget<IAdsRewardLosePopup>())
            lose->AftervideoNExtlevel();
        else
            Log::Warning("AdsController: no lose popup to pay the skip reward to");
        ScheduleFlagReset();
    }
    if (HintVideo) {
        if (auto* hint = FindTarget<IAdsRewardHint>())
            hint->AfterVideoHint();
        else
            Log::Warning("AdsController: no game screen to pay the hint reward to");
        ScheduleFlagReset();
    }
}

// Lowers all six flags and not just the one paid. Several paid flags start several timers, each
// writing the same values.
void AdsController::ScheduleFlagReset() {
    Tween::Delay(Handle(), 0.5f,
                 [] { UnlockSkinVideo = SpinVideo = SkinLevel = WinLevelX2Coin = FailSkip = HintVideo = false; });
}

// The half-second wait keeps OpenAdsShow raised for a resume that arrives just after the ad
// closes. Cleared at once, that resume could bring up an app-open ad.
void AdsController::ClearOpenAdsShowLater() {
    Tween::Delay(Handle(), 0.5f, [this] { OpenAdsShow = false; });
}

// Lowers addwaiter two seconds after the call and returns at once; raising it is left to others.
void AdsController::waitforAd() {
    Tween::Delay(Handle(), 2.0f, [] { addwaiter = false; });
}

// --- app-open ------------------------------------------------------------------

void AdsController::RequestAndLoadAppOpenAd() {
    ads::AdsNetwork* net = Network();
    if (!net) return;
    std::string unitId = Data::GetString(AD_KEY::ANDROID_Open_ID, "");
    Ref<AdsController> ref(this);
    net->LoadAppOpenAd(unitId, ads::ScreenOrientation::Portrait, CreateAdRequest(),
                       [ref](std::shared_ptr<ads::AppOpenAd> ad, const ads::AdError* error) {
                           if (error || !ad) return;  // a failed load waits for the next attempt
                           MainThread::Post([ref, ad] {
                               if (AdsController* self = ref.Get())
                                   self->appOpenAd = ad;
                               else
                                   ad->Destroy();
                           });
                       });
}

void AdsController::OnApplicationPause(bool paused) {
    // Acts on the resume, not on the pause, and stays quiet when the resume belongs to an
    // interstitial or rewarded ad.
    if (!paused && !OpenAdsShow) ShowAppOpenAd();
}

void AdsController::ShowAppOpenAd() {
    if (isShowingAppOpenAd) return;
    // With no ad held, this resume only starts a load and shows nothing; the ad is there for a
    // later one.
    if (!appOpenAd) {
        RequestAndLoadAppOpenAd();
        return;
    }
    // Held weakly because the handlers below are stored in the ad itself. A shared pointer
    // captured there would make the ad own itself and never be freed.
    std::weak_ptr<ads::AppOpenAd> shown = appOpenAd;
    // Each step checks that it is about the ad still held: a late event of an
    // ad already forgotten must not drop its successor.
    auto isCurrent = [shown](AdsController* self) {
        auto ad = shown.lock();
        return ad && self->appOpenAd == ad;
    };
    Ref<AdsController> ref(this);
    appOpenAd->OnAdDidDismissFullScreenContent += [ref, isCurrent] {
        MainThread::Post([ref, isCurrent] {
            AdsController* self = ref.Get();
            if (!self) return;
            self->isShowingAppOpenAd = false;
            Log::Info("AppOpenAd dismissed.");
            if (isCurrent(self)) {
                self->appOpenAd->Destroy();
                self->appOpenAd.reset();
            }
            // The next ad is loaded right after a dismissal, to be ready for the following resume.
            self->RequestAndLoadAppOpenAd();
        });
    };
    // Drops the ad but loads no other. With appOpenAd empty, the next resume takes the loading
    // branch of ShowAppOpenAd.
    appOpenAd->OnAdFailedToPresentFullScreenContent += [ref, isCurrent](const ads::AdError&) {
        MainThread::Post([ref, isCurrent] {
            AdsController* self = ref.Get();
            if (!self) return;
            self->isShowingAppOpenAd = false;
            if (isCurrent(self)) {
                self->appOpenAd->Destroy();
                self->appOpenAd.reset();
            }
        });
    };
    appOpenAd->OnAdDidPresentFullScreenContent += OnMain(this, [](AdsController& self) {
        self.isShowingAppOpenAd = true;
        Log::Info("AppOpenAd presented.");
    });
    appOpenAd->OnAdDidRecordImpression +=
        OnMain(this, [](AdsController&) { Log::Info("AppOpenAd recorded an impression."); });
    // Showing from now on: a second resume before the presented event must not show it again.
    isShowingAppOpenAd = true;
    appOpenAd->Show();
}

// --- navigation points ---------------------------------------------------------

void AdsController::OfferAt(AdPlace place) {
    AdsController* c = Instance();
    if (c) {
        // Destroying first makes BannerShow request a new banner instead of showing the old one
        // again. With the switch off, the banner simply goes away.
        c->DestroyBannerAd();
        c->BannerShow();
    }
    if (place == AdPlace::HomeStart && SpinAndShopGoHome) {
        SpinAndShopGoHome = false;
        return;
    }
    if (place == AdPlace::WinContinue && videoOnnextlevel) {
        videoOnnextlevel = false;
        return;
    }
    if (c) c->ShowInterstitialAd();
}

}  // namespace lf
