/*
 * Plays an ads SDK inside the process: loads, openings, rewards and closes are tasks on a timed
 * queue, run one at a time by a single worker thread. Public calls take the lock, change the
 * shared state and queue what follows; the worker then raises the events with the lock released.
 * One full-screen presentation at most exists at a time, and its id lets late tasks notice that it
 * is over. Ad objects share ownership of the core, while tasks refer back to them weakly. Time is
 * the wall clock until a manual clock is switched on.
 */
#include "engine/ads/SimulatedAdsNetwork.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "engine/ads/AppOpenAd.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/app/Application.h"
#include "engine/app/MainThread.h"

namespace lf::ads {

using Clock = std::chrono::steady_clock;

namespace {
Clock::duration Secs(double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); }
// The enum value is the slot in the per-format counters, so those arrays must cover the whole
// enum.
int Index(AdFormat f) { return static_cast<int>(f); }

constexpr int kErrorNetwork = 2;
constexpr int kErrorNoFill = 3;
constexpr int kErrorNotReady = 4;
constexpr int kErrorBusy = 5;
}  // namespace

// Everything the worker and the ad objects share. One mutex guards all of it;
// events are invoked with it released.
struct SimulatedAdsNetwork::Core {
    struct Task {
        Clock::time_point at;
        uint64_t seq;
        std::function<void()> fn;
    };
    // The std heap functions keep the largest element in front, so the comparison is reversed to
    // make the earliest task the largest. Equal times fall back to seq, so tasks due at the same
    // instant run in posting order.
    struct Later {
        bool operator()(const Task& a, const Task& b) const { return a.at != b.at ? a.at > b.at : a.seq > b.seq; }
    };
    // The full-screen ad on screen. `ad` is an identity to compare, never dereferenced, so the
    // record does not keep the object alive.
    struct Presentation {
        uint64_t id = 0;
        AdFormat format = AdFormat::Interstitial;
        const void* ad = nullptr;
        std::string unitId;
        Clock::time_point closableAt;
        Clock::time_point rewardAt;
        bool rewardEarned = false;
        // Decided when the ad starts, so a settings change while it is up cannot leave a pause
        // without its resume.
        bool pausesApp = false;
        std::function<void()> closedEvent;  // invoked on the worker when it closes
    };
    // What the screen needs to know of one banner, found by the address in `ad`. It lives here and
    // not in the banner object so that Screen and ClickBanner can go through all banners under one
    // lock.
    struct BannerState {
        const void* ad = nullptr;
        std::string unitId;
        AdSize size;
        AdPosition position;
        bool loaded = false;
        bool hidden = false;
        bool destroyed = false;
        std::function<void()> opening, closed;
    };

    // Not recursive: code that holds it must stay with the Locked functions and must not call
    // Post, Close, DropPresentationOf or an ad's Destroyed().
    mutable std::mutex mutex;
    // The worker waits on it for tasks, and WaitIdle and AdvanceClock wait on it for the worker,
    // so it is signalled with notify_all; a single wake-up could go to the wrong waiter.
    mutable std::condition_variable wake;
    std::vector<Task> queue;  // a heap ordered by Later
    uint64_t nextSeq = 0;
    bool stopping = false;
    bool running = false;  // a task is being run
    std::thread worker;
    // The manual clock (UseManualClock): the time it shows; the wall clock otherwise.
    bool manual = false;
    Clock::time_point manualNow;

    SimulatedAdsSettings settings;
    std::mt19937_64 rng;
    SimulatedAdsStats stats;
    bool initialized = false;
    bool iosPause = false;
    RequestConfiguration requestConfig;
    AdRequest lastRequest;

    // Empty when nothing covers the screen. Interstitial, rewarded and app-open ads compete for
    // this one slot.
    std::optional<Presentation> showing;
    uint64_t nextPresentation = 1;
    std::vector<BannerState> banners;  // creation order; the newest visible one is on screen

    // Caller holds the lock.
    Clock::time_point NowLocked() const { return manual ? manualNow : Clock::now(); }
    bool DueLocked() const { return !queue.empty() && queue.front().at <= NowLocked(); }

    // Caller holds the lock.
    void PostLocked(double delaySeconds, std::function<void()> fn) {
        // Once shutdown has begun nothing new is queued, so an ad that outlives the network can
        // still be called but starts no further events.
        if (stopping) return;
        // A negative delay counts as zero. The due time is fixed here, from whichever clock is in
        // use.
        queue.push_back({NowLocked() + Secs(std::max(0.0, delaySeconds)), nextSeq++, std::move(fn)});
        std::push_heap(queue.begin(), queue.end(), Later{});
        wake.notify_all();
    }
    void Post(double delaySeconds, std::function<void()> fn) {
        std::lock_guard lock(mutex);
        PostLocked(delaySeconds, std::move(fn));
    }
    // Caller holds the lock, since the generator is shared. Chances of 0 and 1 are settled without
    // drawing a number, so they do not move the random sequence on.
    bool Roll(double chance) {
        if (chance >= 1) return true;
        if (chance <= 0) return false;
        return std::uniform_real_distribution<double>(0, 1)(rng) < chance;
    }
    // Decides a load's outcome. Caller holds the lock. Empty message: filled.
    std::optional<AdError> LoadOutcomeLocked(AdFormat f) {
        // The fill chance applies only to requests that got past the network. With a failure rate
        // of 0.1 and a fill of 0.8, 10% fail as network errors, 18% (0.9 x 0.2) get no fill and
        // 72% load.
        std::optional<AdError> err;
        if (Roll(settings.loadFailureRate)) err = AdError{kErrorNetwork, "Network error: the ad request did not reach the server"};
        else if (!Roll(settings.fill)) err = AdError{kErrorNoFill, "No fill: no ad to show for this request"};
        if (err) ++stats.failedToLoad[Index(f)];
        else ++stats.loaded[Index(f)];
        return err;
    }

    // The worker's loop. After any wait it starts again from the top, because the wake-up may mean
    // a stop, an earlier task, a moved clock or nothing at all.
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            if (stopping) return;
            if (queue.empty()) {
                wake.wait(lock);
                continue;
            }
            if (!DueLocked()) {
                // The manual clock moves only when its owner advances it, which wakes us.
                // A copy: the queue may grow (and move) while we wait.
                const Clock::time_point at = queue.front().at;
                if (manual) wake.wait(lock);
                else wake.wait_until(lock, at);
                continue;
            }
            // pop_heap moves the earliest task to the back, from where it is taken out. It must
            // leave the queue before the lock is released, since running it may post more tasks
            // and reallocate the vector.
            std::pop_heap(queue.begin(), queue.end(), Later{});
            std::function<void()> fn = std::move(queue.back().fn);
            queue.pop_back();
            // With the task off the queue and the lock released, this flag is what tells WaitIdle
            // and AdvanceClock that work is still going on.
            running = true;
            lock.unlock();
            fn();
            fn = nullptr;  // its captures may release ad objects, which take the lock
            lock.lock();
            running = false;
            wake.notify_all();
        }
    }

    // The pause state is changed on the main thread; pauses and resumes are both posted there and
    // not applied from the worker.
    static void PostPaused(bool paused) {
        MainThread::Post([paused] { Application::SetPaused(paused); });
    }

    // Starts showing a full-screen ad. Caller holds the lock; returns the presentation id.
    uint64_t BeginLocked(AdFormat format, const void* ad, const std::string& unitId, double countdown,
                         std::function<void()> closedEvent) {
        // The slot must be empty on entry, which both Show methods check under the same lock;
        // otherwise the old presentation would be overwritten without its closed event.
        Presentation p;
        p.id = nextPresentation++;
        p.format = format;
        p.ad = ad;
        p.unitId = unitId;
        auto now = NowLocked();
        // A rewarded ad can be closed from the start, at the cost of the reward; the others hold
        // the player for the countdown. With a countdown of 5, an interstitial is closable at
        // second 5, a rewarded ad at second 0 with its reward due at second 5.
        p.closableAt = format == AdFormat::Rewarded ? now : now + Secs(countdown);
        p.rewardAt = now + Secs(countdown);
        p.pausesApp = format != AdFormat::AppOpen && settings.pauseAppWhileFullScreen;
        p.closedEvent = std::move(closedEvent);
        ++stats.shown[Index(format)];
        showing = std::move(p);
        return showing->id;
    }

    // Closes presentation `id` if it is still on screen. Worker thread.
    void Close(uint64_t id) {
        std::function<void()> event;
        bool resume = false;
        {
            std::lock_guard lock(mutex);
            // A close can be queued twice, by two presses or by a press and the automatic close.
            // The second one finds the slot empty or holding a newer id and does nothing.
            if (!showing || showing->id != id) return;
            ++stats.closed[Index(showing->format)];
            // Moved out, and the slot emptied, before the event runs, so a closed handler can show
            // the next ad at once without being told that another one is up.
            event = std::move(showing->closedEvent);
            resume = showing->pausesApp;
            showing.reset();
        }
        if (event) event();
        // After the closed event, so its handlers are queued on the main thread before the resume.
        if (resume) PostPaused(false);
    }

    // The ad went away with its object: the panel vanishes without events.
    void DropPresentationOf(const void* ad) {
        bool resume = false;
        {
            std::lock_guard lock(mutex);
            // Matching on the address makes repeated calls harmless: Destroy followed by the
            // destructor finds nothing the second time, and another ad's presentation is left
            // alone. The closed counter is not raised here.
            if (!showing || showing->ad != ad) return;
            resume = showing->pausesApp;
            showing.reset();
        }
        if (resume) PostPaused(false);
    }
};

namespace {

using Core = SimulatedAdsNetwork::Core;

// Shared load/show logic of the interstitial and the rewarded ad.
template <class Base, AdFormat kFormat>
class SimFullScreen : public Base, public std::enable_shared_from_this<SimFullScreen<Base, kFormat>> {
public:
    SimFullScreen(std::shared_ptr<Core> core, std::string unitId) : _core(std::move(core)), _unitId(std::move(unitId)) {}
    // An ad released while on screen takes its panel with it, and the app is resumed if the ad had
    // paused it.
    ~SimFullScreen() override { _core->DropPresentationOf(this); }

    // Queues the outcome after the load delay. The ad must already be owned by a shared_ptr; the
    // task holds it weakly, so releasing the ad cancels the load.
    void LoadAd(const AdRequest& request) override {
        std::lock_guard lock(_core->mutex);
        if (_destroyed) return;
        ++_core->stats.loadsRequested[Index(kFormat)];
        _core->lastRequest = request;
        // Asking for a new load gives up an ad that was already loaded.
        _loaded = false;
        // Each load gets a number and only the newest may report. After two quick calls, task 1
        // sees _loadGen at 2 and leaves silently, so two requests are counted but one outcome.
        uint64_t gen = ++_loadGen;
        auto weak = this->weak_from_this();
        _core->PostLocked(_core->settings.loadDelay, [weak, gen] {
            auto self = weak.lock();
            if (!self) return;
            std::optional<AdError> err;
            {
                std::lock_guard lock(self->_core->mutex);
                if (self->_destroyed || gen != self->_loadGen) return;
                // The outcome is decided when the delay ends, with the settings of that moment,
                // although the delay itself was fixed at the request.
                err = self->_core->LoadOutcomeLocked(kFormat);
                self->_loaded = !err;
            }
            if (err) self->OnAdFailedToLoad.Invoke(*err);
            else self->OnAdLoaded.Invoke();
        });
    }

    bool IsLoaded() const override {
        std::lock_guard lock(_core->mutex);
        return _loaded && !_destroyed;
    }

    // Claims the screen and queues the events; no handler runs inside this call, as the lock is
    // held throughout.
    void Show() override {
        auto weak = this->weak_from_this();
        std::lock_guard lock(_core->mutex);
        if (_destroyed) return;
        // Not loaded takes precedence over busy. In the busy case _loaded is left as it was, so
        // the same ad can be shown once the other has closed.
        if (!_loaded || _core->showing) {
            ++_core->stats.failedToShow;
            AdError err = !_loaded ? AdError{kErrorNotReady, "The ad is not ready to be shown"}
                                   : AdError{kErrorBusy, "Another full-screen ad is showing"};
            _core->PostLocked(0, [weak, err] {
                if (auto self = weak.lock(); self && !self->Destroyed()) self->OnAdFailedToShow.Invoke(err);
            });
            return;
        }
        _loaded = false;  // a shown ad is spent
        const SimulatedAdsSettings& s = _core->settings;
        double countdown = kFormat == AdFormat::Rewarded ? s.rewardedDuration : s.interstitialCountdown;
        // Held weakly because the presentation sits in the core and the ad owns a share of the
        // core; a strong capture would make a cycle and keep the destructor from clearing the
        // panel.
        uint64_t id = _core->BeginLocked(kFormat, this, _unitId, countdown, [weak] {
            if (auto self = weak.lock(); self && !self->Destroyed()) self->OnAdClosed.Invoke();
        });
        // Read now, because the presentation may be gone by the time the opening task runs.
        bool pauses = _core->showing->pausesApp;
        std::shared_ptr<Core> core = _core;
        // Queued ahead of the countdown task. The pause is posted before the event, so it reaches
        // the main-thread queue before the work that opening handlers post there.
        _core->PostLocked(0, [weak, pauses] {
            auto self = weak.lock();
            if (!self || self->Destroyed()) return;
            if (pauses) Core::PostPaused(true);
            self->OnAdOpening.Invoke();
        });
        // Copied at show time, so later settings changes do not alter what this ad pays or whether
        // it closes itself.
        bool autoClose = s.autoClose;
        Reward reward{s.rewardType, s.rewardAmount};
        // The end of the countdown. The reward event comes before the automatic close, so handlers
        // see the reward first and the closing second. Without autoClose the ad stays up until
        // PressClose.
        _core->PostLocked(countdown, [weak, core, id, autoClose, reward] {
            auto self = weak.lock();
            if (!self) return;
            if constexpr (kFormat == AdFormat::Rewarded) {
                {
                    std::lock_guard lock(core->mutex);
                    // No reward once the ad has left the screen. Closed at second 12 of a
                    // 30-second video, it is no longer the presentation with this id at second 30,
                    // and the task ends here.
                    if (!core->showing || core->showing->id != id || self->_destroyed) return;
                    core->showing->rewardEarned = true;
                    ++core->stats.rewardsEarned;
                }
                self->OnUserEarnedReward.Invoke(reward);
            }
            if (autoClose) core->Close(id);
        });
    }

    void Destroy() override {
        {
            // Scoped so that the lock is released before DropPresentationOf, which takes it again.
            std::lock_guard lock(_core->mutex);
            _destroyed = true;
            _loaded = false;
        }
        _core->DropPresentationOf(this);
    }

    const std::string& AdUnitId() const override { return _unitId; }

    // Takes the lock itself, so it is meant for tasks about to raise an event; code already
    // holding the lock reads _destroyed directly.
    bool Destroyed() const {
        std::lock_guard lock(_core->mutex);
        return _destroyed;
    }

private:
    std::shared_ptr<Core> _core;
    std::string _unitId;
    bool _loaded = false;
    bool _destroyed = false;
    // Number of the latest load; like the two flags above, guarded by the core's mutex.
    uint64_t _loadGen = 0;
};

using SimInterstitial = SimFullScreen<InterstitialAd, AdFormat::Interstitial>;
using SimRewarded = SimFullScreen<RewardedAd, AdFormat::Rewarded>;

// An app-open ad comes into being already filled, so it has no load step, just a _used flag that
// makes it good for one showing. Its presentation never pauses the app.
class SimAppOpen : public AppOpenAd, public std::enable_shared_from_this<SimAppOpen> {
public:
    SimAppOpen(std::shared_ptr<Core> core, std::string unitId) : _core(std::move(core)), _unitId(std::move(unitId)) {}
    ~SimAppOpen() override { _core->DropPresentationOf(this); }

    void Show() override {
        auto weak = weak_from_this();
        std::lock_guard lock(_core->mutex);
        if (_destroyed) return;
        // A busy screen does not use the ad up: _used is set further down, once the slot is known
        // to be free.
        if (_used || _core->showing) {
            ++_core->stats.failedToShow;
            AdError err = _used ? AdError{kErrorNotReady, "The app-open ad was already shown"}
                                : AdError{kErrorBusy, "Another full-screen ad is showing"};
            _core->PostLocked(0, [weak, err] {
                if (auto self = weak.lock(); self && !self->Destroyed())
                    self->OnAdFailedToPresentFullScreenContent.Invoke(err);
            });
            return;
        }
        _used = true;
        const SimulatedAdsSettings& s = _core->settings;
        uint64_t id = _core->BeginLocked(AdFormat::AppOpen, this, _unitId, s.appOpenCountdown, [weak] {
            if (auto self = weak.lock(); self && !self->Destroyed()) self->OnAdDidDismissFullScreenContent.Invoke();
        });
        _core->PostLocked(0, [weak] {
            auto self = weak.lock();
            if (!self || self->Destroyed()) return;
            self->OnAdDidPresentFullScreenContent.Invoke();
            self->OnAdDidRecordImpression.Invoke();
        });
        if (s.autoClose) {
            std::shared_ptr<Core> core = _core;
            // Needs the id alone, not the ad: if the ad was destroyed meanwhile, its presentation
            // is gone and Close finds no match.
            _core->PostLocked(s.appOpenCountdown, [core, id] { core->Close(id); });
        }
    }

    void Destroy() override {
        {
            std::lock_guard lock(_core->mutex);
            _destroyed = true;
        }
        _core->DropPresentationOf(this);
    }

    bool Destroyed() const {
        std::lock_guard lock(_core->mutex);
        return _destroyed;
    }

private:
    std::shared_ptr<Core> _core;
    std::string _unitId;
    bool _used = false;
    bool _destroyed = false;
};

// A handle on a BannerState kept in the core. Calls look the entry up by address under the lock,
// change it there and do nothing when it is missing.
class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
public:
    SimBanner(std::shared_ptr<Core> core, std::string unitId) : _core(std::move(core)), _unitId(std::move(unitId)) {}
    ~SimBanner() override { Forget(); }

    void LoadAd(const AdRequest& request) override {
        std::lock_guard lock(_core->mutex);
        Core::BannerState* st = StateLocked();
        if (!st || st->destroyed) return;
        ++_core->stats.loadsRequested[Index(AdFormat::Banner)];
        _core->lastRequest = request;
        uint64_t gen = ++_loadGen;
        auto weak = weak_from_this();
        _core->PostLocked(_core->settings.loadDelay, [weak, gen] {
            auto self = weak.lock();
            if (!self) return;
            std::optional<AdError> err;
            {
                std::lock_guard lock(self->_core->mutex);
                Core::BannerState* st = self->StateLocked();
                if (!st || st->destroyed || gen != self->_loadGen) return;
                err = self->_core->LoadOutcomeLocked(AdFormat::Banner);
                // Set on success and not cleared on failure, so a failed refresh leaves the banner
                // already on screen in place. The hidden flag is untouched: a banner hidden during
                // loading stays hidden.
                if (!err) st->loaded = true;
            }
            if (err) self->OnAdFailedToLoad.Invoke(*err);
            else self->OnAdLoaded.Invoke();
        });
    }
    void Show() override { SetHidden(false); }
    void Hide() override { SetHidden(true); }
    // Marks the entry, which takes the banner off the screen and silences a pending load; the
    // entry itself is erased with the object.
    void Destroy() override {
        std::lock_guard lock(_core->mutex);
        if (Core::BannerState* st = StateLocked()) st->destroyed = true;
    }
    const std::string& AdUnitId() const override { return _unitId; }

    // Separate from the constructor because weak_from_this gives an empty pointer until a
    // shared_ptr owns the object. Must run once before other calls, which find no entry without
    // it.
    void Register(AdSize size, AdPosition position) {
        auto weak = weak_from_this();
        Core::BannerState st;
        st.ad = this;
        st.unitId = _unitId;
        st.size = size;
        st.position = position;
        st.opening = [weak] {
            if (auto self = weak.lock()) self->OnAdOpening.Invoke();
        };
        st.closed = [weak] {
            if (auto self = weak.lock()) self->OnAdClosed.Invoke();
        };
        std::lock_guard lock(_core->mutex);
        _core->banners.push_back(std::move(st));
    }

private:
    // Caller holds the lock and must not keep the pointer past it: adding or erasing a banner
    // moves the entries.
    Core::BannerState* StateLocked() {
        for (auto& b : _core->banners)
            if (b.ad == this) return &b;
        return nullptr;
    }
    void SetHidden(bool hidden) {
        std::lock_guard lock(_core->mutex);
        if (Core::BannerState* st = StateLocked()) st->hidden = hidden;
    }
    void Forget() {
        std::lock_guard lock(_core->mutex);
        std::erase_if(_core->banners, [this](const Core::BannerState& b) { return b.ad == this; });
    }

    std::shared_ptr<Core> _core;
    std::string _unitId;
    uint64_t _loadGen = 0;
};

}  // namespace

SimulatedAdsNetwork::SimulatedAdsNetwork(SimulatedAdsSettings settings) : _core(std::make_shared<Core>()) {
    _core->settings = std::move(settings);
    _core->rng.seed(_core->settings.seed);
    Core* core = _core.get();
    // Started last, when settings and generator are ready, so neither needed the lock. The thread
    // gets a plain pointer, as the destructor joins it before giving up its share of the core.
    _core->worker = std::thread([core] { core->Run(); });
}

// Lets the task in progress finish and discards the rest. It joins the worker, so it must not run
// on that thread, for example from an ad event.
SimulatedAdsNetwork::~SimulatedAdsNetwork() {
    std::vector<Core::Task> dropped;
    {
        std::lock_guard lock(_core->mutex);
        _core->stopping = true;
        // Queued tasks may hold shares of the core, which would then keep itself alive through its
        // own queue. They are swapped out here and destroyed after the lock is released, as their
        // captures may release ads whose destructors take it.
        dropped.swap(_core->queue);
        _core->wake.notify_all();
    }
    if (_core->worker.joinable()) _core->worker.join();
    dropped.clear();
    // Uninstalls itself only if still current, so a network installed in the meantime stays.
    if (AdsNetwork::Current() == this) AdsNetwork::SetCurrent(nullptr);
}

void SimulatedAdsNetwork::SetiOSAppPauseOnBackground(bool pause) {
    std::lock_guard lock(_core->mutex);
    _core->iosPause = pause;
}

void SimulatedAdsNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard lock(_core->mutex);
    _core->requestConfig = configuration;
}

void SimulatedAdsNetwork::Initialize(InitCallback done) {
    std::shared_ptr<Core> core = _core;
    // The flag is set before the callback, so a handler that asks Initialized() gets true.
    _core->Post(0, [core, done = std::move(done)] {
        {
            std::lock_guard lock(core->mutex);
            core->initialized = true;
        }
        if (done) done(InitializationStatus{true});
    });
}

std::shared_ptr<BannerView> SimulatedAdsNetwork::CreateBanner(const std::string& adUnitId, AdSize size,
                                                              AdPosition position) {
    auto banner = std::make_shared<SimBanner>(_core, adUnitId);
    banner->Register(size, position);
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdsNetwork::CreateInterstitial(const std::string& adUnitId) {
    return std::make_shared<SimInterstitial>(_core, adUnitId);
}

std::shared_ptr<RewardedAd> SimulatedAdsNetwork::CreateRewarded(const std::string& adUnitId) {
    return std::make_shared<SimRewarded>(_core, adUnitId);
}

void SimulatedAdsNetwork::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation, const AdRequest& request,
                                        AppOpenCallback done) {
    std::shared_ptr<Core> core = _core;
    std::lock_guard lock(_core->mutex);
    ++_core->stats.loadsRequested[Index(AdFormat::AppOpen)];
    _core->lastRequest = request;
    _core->PostLocked(_core->settings.loadDelay, [core, adUnitId, done = std::move(done)] {
        std::optional<AdError> err;
        {
            std::lock_guard lock(core->mutex);
            err = core->LoadOutcomeLocked(AdFormat::AppOpen);
        }
        if (!done) return;
        // The error lives in this task, so the pointer is good only during the callback. When the
        // load is filled, the ad is created here and the callback gets the sole reference; if it
        // does not keep it, the ad is gone.
        if (err) done(nullptr, &*err);
        else done(std::make_shared<SimAppOpen>(core, adUnitId), nullptr);
    });
}

SimulatedScreen SimulatedAdsNetwork::Screen() const {
    std::lock_guard lock(_core->mutex);
    SimulatedScreen s;
    // Newest first, so a later banner covers earlier ones, and they reappear when it is hidden or
    // destroyed.
    for (auto it = _core->banners.rbegin(); it != _core->banners.rend(); ++it) {
        if (it->loaded && !it->hidden && !it->destroyed) {
            s.bannerVisible = true;
            s.bannerSize = it->size;
            s.bannerPosition = it->position;
            s.bannerUnitId = it->unitId;
            break;
        }
    }
    if (const auto& p = _core->showing) {
        auto now = _core->NowLocked();
        s.fullScreenShowing = true;
        s.fullScreen = p->format;
        s.fullScreenUnitId = p->unitId;
        // Counts down to the reward for a rewarded ad and to closability for the others. Twelve
        // seconds into a 30-second video it gives 18 left with canClose already true; two seconds
        // into a 5-second interstitial, 3 left and canClose false.
        auto until = p->format == AdFormat::Rewarded ? p->rewardAt : p->closableAt;
        s.secondsLeft = std::max(0.0, std::chrono::duration<double>(until - now).count());
        s.canClose = now >= p->closableAt;
        s.rewardEarned = p->rewardEarned;
    }
    return s;
}

// True means the press was accepted; the ad closes a moment later on the worker. False means
// nothing is showing or the countdown still runs.
bool SimulatedAdsNetwork::PressClose() {
    std::lock_guard lock(_core->mutex);
    if (!_core->showing || _core->NowLocked() < _core->showing->closableAt) return false;
    uint64_t id = _core->showing->id;
    std::shared_ptr<Core> core = _core;
    _core->PostLocked(0, [core, id] { core->Close(id); });
    return true;
}

bool SimulatedAdsNetwork::ClickBanner() {
    std::lock_guard lock(_core->mutex);
    for (auto it = _core->banners.rbegin(); it != _core->banners.rend(); ++it) {
        if (it->loaded && !it->hidden && !it->destroyed) {
            _core->PostLocked(0, it->opening);
            // The player's return is played 0.3 seconds after the tap; under a manual clock it
            // waits until the clock has been advanced that far.
            _core->PostLocked(0.3, it->closed);
            return true;
        }
    }
    return false;
}

SimulatedAdsSettings SimulatedAdsNetwork::settings() const {
    std::lock_guard lock(_core->mutex);
    return _core->settings;
}

void SimulatedAdsNetwork::SetSettings(const SimulatedAdsSettings& settings) {
    std::lock_guard lock(_core->mutex);
    // Reseeding only when the seed differs lets a rate be changed midway without restarting the
    // random sequence.
    bool reseed = settings.seed != _core->settings.seed;
    _core->settings = settings;
    if (reseed) _core->rng.seed(settings.seed);
}

SimulatedAdsStats SimulatedAdsNetwork::Stats() const {
    std::lock_guard lock(_core->mutex);
    return _core->stats;
}

bool SimulatedAdsNetwork::Initialized() const {
    std::lock_guard lock(_core->mutex);
    return _core->initialized;
}

bool SimulatedAdsNetwork::IosAppPauseOnBackground() const {
    std::lock_guard lock(_core->mutex);
    return _core->iosPause;
}

RequestConfiguration SimulatedAdsNetwork::RequestConfig() const {
    std::lock_guard lock(_core->mutex);
    return _core->requestConfig;
}

AdRequest SimulatedAdsNetwork::LastRequest() const {
    std::lock_guard lock(_core->mutex);
    return _core->lastRequest;
}

// Idle means that nothing is due and no task is running; tasks set for later do not count. The
// timeout runs on the wall clock even under a manual one. Not for use inside an ad event, where
// the running task is the caller's own.
bool SimulatedAdsNetwork::WaitIdle(double timeoutSeconds) const {
    std::unique_lock lock(_core->mutex);
    auto until = Clock::now() + Secs(timeoutSeconds);
    for (;;) {
        if (!_core->DueLocked() && !_core->running) return true;
        if (_core->wake.wait_until(lock, until) == std::cv_status::timeout) return false;
    }
}

void SimulatedAdsNetwork::UseManualClock() {
    std::lock_guard lock(_core->mutex);
    if (_core->manual) return;
    // Starts from the present, so queued tasks keep their remaining delay: one due in 2 seconds
    // needs an advance of 2. The wake-up makes the worker drop its timed wait.
    _core->manualNow = Clock::now();
    _core->manual = true;
    _core->wake.notify_all();
}

bool SimulatedAdsNetwork::ManualClock() const {
    std::lock_guard lock(_core->mutex);
    return _core->manual;
}

bool SimulatedAdsNetwork::AdvanceClock(double seconds) {
    std::unique_lock lock(_core->mutex);
    if (!_core->manual) return true;
    // The clock jumps in one step, and tasks run in order after the jump. Advancing by 10 with a
    // task due at 1 that posts another with a delay of 0.5 puts the new one at 10.5, not at 1.5.
    _core->manualNow += Secs(std::max(0.0, seconds));
    _core->wake.notify_all();
    // Generous: the worker's tasks are short, but a loaded machine may keep it off a core for a while.
    const auto until = Clock::now() + std::chrono::seconds(10);
    // Also waits for follow-up tasks that are due at once, such as events posted by the tasks just
    // run.
    while (_core->DueLocked() || _core->running)
        if (_core->wake.wait_until(lock, until) == std::cv_status::timeout) return false;
    return true;
}

}  // namespace lf::ads
