/*
 * Tests the simulated ads network without drawing: load results, the life of full-screen ads and
 * banners, rewards, the manual clock, pausing the app, shutdown and the parsing of settings. Ad
 * events come from the network's worker thread, so tests gather them in a Recorder or in atomics
 * and wait with WaitFor. The usual path is to create an ad, attach handlers, load, wait, show,
 * wait until it may close, press close and wait for the closed event. On the manual clock,
 * AdvanceClock takes the place of waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/ads/AppOpenAd.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ads/SimulatedAdsNetwork.h"
#include "engine/app/Application.h"
#include "engine/app/MainThread.h"

namespace lf::ads {
namespace {

using namespace std::chrono_literals;

// Polls pred about once a millisecond on the calling thread and returns false when the timeout
// passes first. Since pred runs here, it may also do work that belongs to this thread, such as
// draining the main-thread queue.
template <class Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds timeout = 3000ms) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Times short enough for quick tests, yet long enough that a test can still see the state before a
// countdown ends.
SimulatedAdsSettings Fast() {
    SimulatedAdsSettings s;
    s.loadDelay = 0;
    s.interstitialCountdown = 0.15;
    s.rewardedDuration = 0.15;
    s.appOpenCountdown = 0.15;
    return s;
}

// Records the events of one full-screen ad, with the thread each came on.
struct Recorder {
    std::mutex m;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void Add(std::string e) {
        std::lock_guard lock(m);
        events.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy, so the caller can compare it without holding the lock while the worker adds
    // more.
    std::vector<std::string> Events() {
        std::lock_guard lock(m);
        return events;
    }
    bool Has(const std::string& e) {
        std::lock_guard lock(m);
        return std::find(events.begin(), events.end(), e) != events.end();
    }
    // Also true when nothing was recorded, so it says something only after the events themselves
    // were checked.
    bool NoneOnThisThread() {
        std::lock_guard lock(m);
        for (auto id : threads)
            if (id == std::this_thread::get_id()) return false;
        return true;
    }
};

// Connects the events of a full-screen ad to r. The handlers keep a reference, so the Recorder has
// to exist for as long as events can arrive.
template <class Ad>
void Attach(Ad& ad, Recorder& r) {
    ad.OnAdLoaded += [&r] { r.Add("loaded"); };
    // Keeps the message up to its first colon, so "No fill: details" is recorded as "failed:No
    // fill". Without a colon, find returns npos and substr keeps the whole message.
    ad.OnAdFailedToLoad += [&r](const AdError& e) { r.Add("failed:" + e.message.substr(0, e.message.find(':'))); };
    ad.OnAdOpening += [&r] { r.Add("opening"); };
    ad.OnAdFailedToShow += [&r](const AdError&) { r.Add("failedToShow"); };
    ad.OnAdClosed += [&r] { r.Add("closed"); };
    // Decided at compile time: an ad type without a reward event skips this branch, which lets one
    // template serve both kinds.
    if constexpr (requires { ad.OnUserEarnedReward; }) {
        ad.OnUserEarnedReward += [&r](const Reward& w) { r.Add("reward:" + w.type); };
    }
}

class SimulatedAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Work left in the main-thread queue and a paused state would otherwise leak between
        // tests, so both are cleared before and after.
        MainThread::Drain();
        Application::Reset();
    }
    void TearDown() override {
        MainThread::Drain();
        Application::Reset();
    }
};

TEST_F(SimulatedAdsTest, InterstitialLifecycleReportsFromTheWorkerThread) {
    SimulatedAdsNetwork net(Fast());
    auto ad = net.CreateInterstitial("unit-full");
    Recorder r;
    Attach(*ad, r);
    EXPECT_FALSE(ad->IsLoaded());
    // The outer braces build the request and the inner ones its keyword list; LastRequest must
    // hand the same list back.
    ad->LoadAd({{"game"}});
    ASSERT_TRUE(WaitFor([&] { return r.Has("loaded"); }));
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(net.LastRequest().keywords, std::vector<std::string>{"game"});

    ad->Show();
    ASSERT_TRUE(WaitFor([&] { return r.Has("opening"); }));
    SimulatedScreen s = net.Screen();
    EXPECT_TRUE(s.fullScreenShowing);
    EXPECT_EQ(s.fullScreen, AdFormat::Interstitial);
    EXPECT_EQ(s.fullScreenUnitId, "unit-full");
    EXPECT_FALSE(s.canClose);
    // The close button is not there during the countdown.
    EXPECT_FALSE(net.PressClose());
    ASSERT_TRUE(WaitFor([&] { return net.Screen().canClose; }));
    EXPECT_TRUE(net.PressClose());
    ASSERT_TRUE(WaitFor([&] { return r.Has("closed"); }));
    EXPECT_FALSE(net.Screen().fullScreenShowing);

    // A shown ad is spent: another show fails until a new load.
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();
    ASSERT_TRUE(WaitFor([&] { return r.Has("failedToShow"); }));
    // The refused PressClose during the countdown leaves no trace in this list.
    EXPECT_EQ(r.Events(), (std::vector<std::string>{"loaded", "opening", "closed", "failedToShow"}));
    EXPECT_TRUE(r.NoneOnThisThread());
    SimulatedAdsStats st = net.Stats();
    // The statistics are indexed by the format's integer value. The failed second show does not
    // count, so one ad was shown and one closed.
    EXPECT_EQ(st.shown[int(AdFormat::Interstitial)], 1);
    EXPECT_EQ(st.closed[int(AdFormat::Interstitial)], 1);
}

TEST_F(SimulatedAdsTest, RewardedPaysOnlyWhenWatchedToTheEnd) {
    SimulatedAdsNetwork net(Fast());
    {
        auto ad = net.CreateRewarded("unit-r");
        Recorder r;
        Attach(*ad, r);
        ad->LoadAd({});
        // IsLoaded can be polled as well as the event; the exact list below still proves that the
        // event came first.
        ASSERT_TRUE(WaitFor([&] { return ad->IsLoaded(); }));
        ad->Show();
        ASSERT_TRUE(WaitFor([&] { return r.Has("reward:coins"); }));
        EXPECT_TRUE(net.Screen().rewardEarned);
        EXPECT_TRUE(net.PressClose());
        ASSERT_TRUE(WaitFor([&] { return r.Has("closed"); }));
        EXPECT_EQ(r.Events(), (std::vector<std::string>{"loaded", "opening", "reward:coins", "closed"}));
    }
    {
        auto ad = net.CreateRewarded("unit-r");
        Recorder r;
        Attach(*ad, r);
        SimulatedAdsSettings s = Fast();
        // A longer video than in the first block, so that the close below comes well before its
        // end.
        s.rewardedDuration = 0.4;
        // Changes a network that is already running. It is done before the load, so the new
        // duration applies to this ad.
        net.SetSettings(s);
        ad->LoadAd({});
        ASSERT_TRUE(WaitFor([&] { return ad->IsLoaded(); }));
        ad->Show();
        ASSERT_TRUE(WaitFor([&] { return r.Has("opening"); }));
        // A rewarded video can be closed at any time, forfeiting the reward.
        EXPECT_TRUE(net.PressClose());
        ASSERT_TRUE(WaitFor([&] { return r.Has("closed"); }));
        std::this_thread::sleep_for(500ms);  // past the video's end
        EXPECT_FALSE(r.Has("reward:coins"));
    }
    // The count covers both blocks on the same network: one reward from the first video and none
    // from the second.
    EXPECT_EQ(net.Stats().rewardsEarned, 1);
}

TEST_F(SimulatedAdsTest, OneFullScreenAdAtATime) {
    SimulatedAdsSettings s = Fast();
    // Longer than the 3 s that WaitFor allows, so the first ad is still on screen when the second
    // is refused.
    s.interstitialCountdown = 5;
    SimulatedAdsNetwork net(s);
    auto full = net.CreateInterstitial("f");
    auto rew = net.CreateRewarded("r");
    Recorder rf, rr;
    Attach(*full, rf);
    Attach(*rew, rr);
    full->LoadAd({});
    rew->LoadAd({});
    ASSERT_TRUE(WaitFor([&] { return full->IsLoaded() && rew->IsLoaded(); }));
    full->Show();
    rew->Show();
    ASSERT_TRUE(WaitFor([&] { return rr.Has("failedToShow"); }));
    EXPECT_TRUE(rew->IsLoaded());  // the refused one is not spent
    EXPECT_EQ(net.Screen().fullScreen, AdFormat::Interstitial);
}

TEST_F(SimulatedAdsTest, AutoCloseClosesWhenAllowed) {
    SimulatedAdsSettings s = Fast();
    // Nobody presses close in this test. Although a rewarded video may be closed at any time, the
    // automatic close waits for the reward, as the order of events below shows.
    s.autoClose = true;
    SimulatedAdsNetwork net(s);
    auto rew = net.CreateRewarded("r");
    Recorder r;
    Attach(*rew, r);
    rew->LoadAd({});
    ASSERT_TRUE(WaitFor([&] { return rew->IsLoaded(); }));
    rew->Show();
    ASSERT_TRUE(WaitFor([&] { return r.Has("closed"); }));
    EXPECT_EQ(r.Events(), (std::vector<std::string>{"loaded", "opening", "reward:coins", "closed"}));
}

// One setting of the two load knobs and the event expected to come first.
struct LoadCase {
    double failureRate;
    double fill;
    const char* firstEvent;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a parameter, so it has
// to stay in the namespace of LoadCase.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << "failure " << c.failureRate << " fill " << c.fill;
}

class SimulatedLoadTest : public SimulatedAdsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SimulatedLoadTest, FailureRateAndFillDecideTheOutcome) {
    SimulatedAdsSettings s = Fast();
    s.loadFailureRate = GetParam().failureRate;
    s.fill = GetParam().fill;
    SimulatedAdsNetwork net(s);
    auto ad = net.CreateInterstitial("f");
    Recorder r;
    Attach(*ad, r);
    ad->LoadAd({});
    // Waits for any event, so a wrong outcome shows up at once as a mismatch below and not as a
    // timeout.
    ASSERT_TRUE(WaitFor([&] { return !r.Events().empty(); }));
    EXPECT_EQ(r.Events().front(), GetParam().firstEvent);
    EXPECT_EQ(ad->IsLoaded(), std::string(GetParam().firstEvent) == "loaded");
}

// The fourth case has both a certain failure and no fill, and expects the network error: the
// failure takes precedence over the fill.
INSTANTIATE_TEST_SUITE_P(Outcomes, SimulatedLoadTest,
                         ::testing::Values(LoadCase{0, 1, "loaded"}, LoadCase{1, 1, "failed:Network error"},
                                           LoadCase{0, 0, "failed:No fill"}, LoadCase{1, 0, "failed:Network error"}));

TEST_F(SimulatedAdsTest, FailureRateIsAShareOfLoads) {
    SimulatedAdsSettings s = Fast();
    s.loadFailureRate = 0.3;
    // A fixed seed makes the series of outcomes repeatable.
    s.seed = 99;
    SimulatedAdsNetwork net(s);
    auto ad = net.CreateInterstitial("f");
    std::atomic<int> done{0};
    ad->OnAdLoaded += [&] { ++done; };
    ad->OnAdFailedToLoad += [&](const AdError&) { ++done; };
    for (int i = 0; i < 400; ++i) {
        ad->LoadAd({});
        // Waits for an answer before asking again, so loads do not overlap and done rises by one
        // per round.
        ASSERT_TRUE(WaitFor([&] { return done == i + 1; }));
    }
    int failed = net.Stats().failedToLoad[int(AdFormat::Interstitial)];
    // 400 loads at a rate of 0.3 give 120 failures on average. The standard deviation is about 9,
    // so a margin of 40 either way is more than four of them.
    EXPECT_GT(failed, 80);
    EXPECT_LT(failed, 160);
}

TEST_F(SimulatedAdsTest, LoadDelayHoldsTheEventBack) {
    SimulatedAdsSettings s = Fast();
    s.loadDelay = 0.3;
    SimulatedAdsNetwork net(s);
    auto ad = net.CreateRewarded("r");
    std::atomic<bool> loaded{false};
    ad->OnAdLoaded += [&] { loaded = true; };
    // Taken before the load is requested, so the measured time cannot come out shorter than the
    // delay.
    auto start = std::chrono::steady_clock::now();
    ad->LoadAd({});
    ASSERT_TRUE(WaitFor([&] { return loaded.load(); }));
    // Allows 20 ms below the 300 ms delay for clock differences. There is no tight upper bound,
    // because a busy machine may be late.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 280ms);
}

// On the manual clock only AdvanceClock moves time: wall time passing changes
// nothing, and what falls due is reported before AdvanceClock returns.
TEST_F(SimulatedAdsTest, OnTheManualClockOnlyAdvancingMovesLoadsCountdownsAndVideos) {
    SimulatedAdsSettings s = Fast();
    s.loadDelay = 0.2;
    s.rewardedDuration = 0.3;
    s.interstitialCountdown = 0.3;
    SimulatedAdsNetwork net(s);
    // Switched before the first load, so that load is timed by the manual clock from its start.
    net.UseManualClock();
    EXPECT_TRUE(net.ManualClock());
    auto ad = net.CreateRewarded("r");
    Recorder r;
    Attach(*ad, r);
    ad->LoadAd({});
    std::this_thread::sleep_for(300ms);  // past the load delay on the wall clock
    // Lets the worker finish what it has to do, so that a false IsLoaded means the load is not
    // due, not that the worker is behind.
    ASSERT_TRUE(net.WaitIdle());
    EXPECT_FALSE(ad->IsLoaded());
    // The two steps enclose the delay of 0.2: at 0.19 nothing is due yet, and at 0.21 the load is
    // reported.
    ASSERT_TRUE(net.AdvanceClock(0.19));
    EXPECT_FALSE(r.Has("loaded"));
    ASSERT_TRUE(net.AdvanceClock(0.02));
    EXPECT_TRUE(r.Has("loaded"));

    ad->Show();
    // Advancing by 0 moves no time but still reports what is already due, here the opening.
    ASSERT_TRUE(net.AdvanceClock(0));
    EXPECT_TRUE(r.Has("opening"));
    ASSERT_TRUE(net.AdvanceClock(0.2));
    // 0.3 minus 0.2 leaves 0.1, compared with a small tolerance because the times are floating
    // point.
    EXPECT_NEAR(net.Screen().secondsLeft, 0.1, 1e-6);
    std::this_thread::sleep_for(400ms);  // past the video's end on the wall clock
    ASSERT_TRUE(net.WaitIdle());
    EXPECT_FALSE(r.Has("reward:coins"));
    // Brings the video to 0.31 s of its 0.3, so the reward falls due within this call.
    ASSERT_TRUE(net.AdvanceClock(0.11));
    EXPECT_TRUE(r.Has("reward:coins"));
    EXPECT_TRUE(net.PressClose());
    ASSERT_TRUE(net.AdvanceClock(0));
    EXPECT_EQ(r.Events(), (std::vector<std::string>{"loaded", "opening", "reward:coins", "closed"}));

    // An interstitial's close button waits for game seconds too.
    auto full = net.CreateInterstitial("i");
    full->LoadAd({});
    // Advancing by exactly the delay is enough: a load is due when its time is reached, not after
    // it.
    ASSERT_TRUE(net.AdvanceClock(0.2));
    ASSERT_TRUE(full->IsLoaded());
    full->Show();
    // 0.28 is just short of the countdown of 0.3. The step of 0.03 below takes it to 0.31, and the
    // close is then accepted.
    ASSERT_TRUE(net.AdvanceClock(0.28));
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(net.PressClose());
    ASSERT_TRUE(net.AdvanceClock(0.03));
    EXPECT_TRUE(net.PressClose());
}

TEST_F(SimulatedAdsTest, NothingIsReportedAfterDestroy) {
    SimulatedAdsSettings s = Fast();
    // Long enough for both loads to be still pending when the ads are destroyed; the sleep below
    // then runs well past it.
    s.loadDelay = 0.1;
    SimulatedAdsNetwork net(s);
    auto ad = net.CreateInterstitial("f");
    auto banner = net.CreateBanner("b", AdSize::AnchoredAdaptive(320), AdPosition::Bottom);
    Recorder r, rb;
    Attach(*ad, r);
    banner->OnAdLoaded += [&] { rb.Add("loaded"); };
    ad->LoadAd({});
    banner->LoadAd({});
    ad->Destroy();
    banner->Destroy();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(r.Events().empty());
    EXPECT_TRUE(rb.Events().empty());
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(net.Screen().bannerVisible);

    // Dropping the last reference while a load is pending is just as quiet.
    auto other = net.CreateRewarded("r");
    other->LoadAd({});
    other.reset();
    // Nothing is checked after this. The wait gives the dropped load time to fall due, and the
    // test passes if that does no harm.
    std::this_thread::sleep_for(200ms);
}

TEST_F(SimulatedAdsTest, BannerShowsWhenLoadedAndHidesOnRequest) {
    SimulatedAdsNetwork net(Fast());
    auto banner = net.CreateBanner("b1", AdSize::AnchoredAdaptive(540), AdPosition::Bottom);
    Recorder r;
    banner->OnAdLoaded += [&] { r.Add("loaded"); };
    banner->OnAdOpening += [&] { r.Add("opening"); };
    banner->OnAdClosed += [&] { r.Add("closed"); };
    EXPECT_FALSE(net.Screen().bannerVisible);
    banner->LoadAd({});
    // No call to Show was made: loading alone puts a banner on screen, unlike a full-screen ad.
    ASSERT_TRUE(WaitFor([&] { return r.Has("loaded"); }));
    SimulatedScreen s = net.Screen();
    EXPECT_TRUE(s.bannerVisible);
    EXPECT_EQ(s.bannerUnitId, "b1");
    EXPECT_EQ(s.bannerPosition, AdPosition::Bottom);
    EXPECT_EQ(s.bannerSize.width, 540);
    EXPECT_TRUE(net.ClickBanner());
    // The click raises opening and then closed by itself, without a PressClose.
    ASSERT_TRUE(WaitFor([&] { return r.Has("closed"); }));
    EXPECT_EQ(r.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    // Hide and Show take effect before they return, so the screen is read without waiting. The
    // loaded banner comes back without a new load.
    banner->Hide();
    EXPECT_FALSE(net.Screen().bannerVisible);
    banner->Show();
    EXPECT_TRUE(net.Screen().bannerVisible);
    // Dropping the last reference removes the banner just as Destroy would, after which there is
    // nothing to click.
    banner.reset();
    EXPECT_FALSE(net.Screen().bannerVisible);
    EXPECT_FALSE(net.ClickBanner());
}

TEST_F(SimulatedAdsTest, AppOpenLoadsShowsOnceAndDismisses) {
    SimulatedAdsNetwork net(Fast());
    std::mutex m;
    std::shared_ptr<AppOpenAd> got;
    std::atomic<bool> answered{false};
    net.LoadAppOpenAd("open", ScreenOrientation::Portrait, {}, [&](std::shared_ptr<AppOpenAd> ad, const AdError* e) {
        EXPECT_EQ(e, nullptr);
        std::lock_guard lock(m);
        // The ad is stored before the flag is set, so whoever sees answered as true also finds the
        // ad in got.
        got = std::move(ad);
        answered = true;
    });
    ASSERT_TRUE(WaitFor([&] { return answered.load(); }));
    std::shared_ptr<AppOpenAd> ad;
    {
        std::lock_guard lock(m);
        ad = got;
    }
    ASSERT_TRUE(ad);
    Recorder r;
    ad->OnAdDidPresentFullScreenContent += [&] { r.Add("presented"); };
    ad->OnAdDidRecordImpression += [&] { r.Add("impression"); };
    ad->OnAdDidDismissFullScreenContent += [&] { r.Add("dismissed"); };
    ad->OnAdFailedToPresentFullScreenContent += [&](const AdError&) { r.Add("failed"); };
    ad->Show();
    ASSERT_TRUE(WaitFor([&] { return r.Has("impression"); }));
    EXPECT_EQ(net.Screen().fullScreen, AdFormat::AppOpen);
    // PressClose itself is the condition: it is retried while the countdown refuses it, and the
    // first success ends the wait.
    ASSERT_TRUE(WaitFor([&] { return net.PressClose(); }));
    ASSERT_TRUE(WaitFor([&] { return r.Has("dismissed"); }));
    // An app open ad is good for one show; this one is answered with the failure event.
    ad->Show();
    ASSERT_TRUE(WaitFor([&] { return r.Has("failed"); }));
    EXPECT_EQ(r.Events(), (std::vector<std::string>{"presented", "impression", "dismissed", "failed"}));

    // With no fill the callback gets an error and no ad.
    SimulatedAdsSettings s = Fast();
    s.fill = 0;
    net.SetSettings(s);
    std::atomic<bool> failed{false};
    net.LoadAppOpenAd("open", ScreenOrientation::Portrait, {}, [&](std::shared_ptr<AppOpenAd> a, const AdError* e) {
        EXPECT_EQ(a, nullptr);
        EXPECT_NE(e, nullptr);
        failed = true;
    });
    ASSERT_TRUE(WaitFor([&] { return failed.load(); }));
}

TEST_F(SimulatedAdsTest, FullScreenAdPausesTheAppAndResumesItAfterTheClosedEvent) {
    SimulatedAdsNetwork net(Fast());
    auto ad = net.CreateInterstitial("f");
    // Has no mutex because the handlers do not touch it directly: they post to the main thread,
    // and the posted work runs in the Drain calls below.
    std::vector<std::string> mainLog;
    Application::AddPauseListener({}, [&](bool paused) { mainLog.push_back(paused ? "pause" : "resume"); });
    // As a game does: every handler hands its work to the main thread.
    ad->OnAdOpening += [&] { MainThread::Post([&] { mainLog.push_back("opening"); }); };
    ad->OnAdClosed += [&] { MainThread::Post([&] { mainLog.push_back("closed"); }); };
    ad->LoadAd({});
    ASSERT_TRUE(WaitFor([&] { return ad->IsLoaded(); }));
    ad->Show();
    ASSERT_TRUE(WaitFor([&] {
        // Drained inside the condition, since posted work waits until this thread runs it. Without
        // the call the log would not grow and the wait would time out.
        MainThread::Drain();
        return net.Screen().canClose && mainLog.size() >= 2;
    }));
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_TRUE(net.PressClose());
    ASSERT_TRUE(WaitFor([&] {
        MainThread::Drain();
        return mainLog.size() >= 4;
    }));
    // The order is the point: the app pauses before the game hears of the opening, and resumes
    // after the closed handler has done its work.
    EXPECT_EQ(mainLog, (std::vector<std::string>{"pause", "opening", "closed", "resume"}));
    EXPECT_FALSE(Application::IsPaused());
}

TEST_F(SimulatedAdsTest, StartUpSettingsAreKept) {
    SimulatedAdsNetwork net(Fast());
    net.SetiOSAppPauseOnBackground(true);
    net.SetRequestConfiguration({ChildDirectedTreatment::Unspecified, {"SIMULATOR"}});
    std::atomic<bool> ready{false};
    // The answer comes through the callback and may be later than the return of Initialize, hence
    // the atomic and the wait.
    net.Initialize([&](const InitializationStatus& s) { ready = s.ready; });
    ASSERT_TRUE(WaitFor([&] { return ready.load(); }));
    EXPECT_TRUE(net.Initialized());
    EXPECT_TRUE(net.IosAppPauseOnBackground());
    EXPECT_EQ(net.RequestConfig().testDeviceIds, std::vector<std::string>{"SIMULATOR"});
}

TEST_F(SimulatedAdsTest, NetworkGoingAwayWithPendingWorkIsQuiet) {
    std::shared_ptr<InterstitialAd> ad;
    std::atomic<int> events{0};
    {
        SimulatedAdsSettings s = Fast();
        // Keeps the load pending when the block ends and the network is destroyed, while ad lives
        // on outside.
        s.loadDelay = 0.2;
        SimulatedAdsNetwork net(s);
        ad = net.CreateInterstitial("f");
        ad->OnAdLoaded += [&] { ++events; };
        ad->LoadAd({});
    }
    std::this_thread::sleep_for(300ms);
    // With the network gone these calls must simply do nothing: no event, no loaded state and no
    // crash.
    ad->LoadAd({});
    ad->Show();
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(ad->IsLoaded());
}

// A settings document, whether it should parse, and a word the error must contain. The word is
// read for refused documents only.
struct SettingsCase {
    const char* json;
    bool ok;
    const char* errorHas;
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.json; }

class SimulatedSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SimulatedSettingsTest, ParsesOrNamesTheField) {
    std::string error;
    // Default settings serve as the base for keys a document leaves out, so an empty object is
    // accepted.
    auto s = SimulatedAdsSettings::FromJson(GetParam().json, error, SimulatedAdsSettings{});
    EXPECT_EQ(s.has_value(), GetParam().ok) << error;
    if (!GetParam().ok) {
        EXPECT_NE(error.find(GetParam().errorHas), std::string::npos) << error;
    }
}

// The refused rows cover text that is not JSON, JSON that is not an object, wrong types (a string
// for fill, a number for auto_close) and values out of range (a rate above 1, a negative delay or
// seed).
INSTANTIATE_TEST_SUITE_P(
    Documents, SimulatedSettingsTest,
    ::testing::Values(SettingsCase{R"({"load_failure_rate":0.25,"fill":0.5,"load_delay":1.5,"auto_close":true})", true, ""},
                      SettingsCase{"{}", true, ""},
                      SettingsCase{"not json", false, "JSON"},
                      SettingsCase{"[1,2]", false, "object"},
                      SettingsCase{R"({"fill":"half"})", false, "fill"},
                      SettingsCase{R"({"load_failure_rate":1.5})", false, "load_failure_rate"},
                      SettingsCase{R"({"load_delay":-1})", false, "load_delay"},
                      SettingsCase{R"({"auto_close":1})", false, "auto_close"},
                      SettingsCase{R"({"seed":-3})", false, "seed"}));

TEST(SimulatedSettings, MissingKeysKeepTheBase) {
    SimulatedAdsSettings base;
    // Both values differ from what the document sets: fill goes from 0.7 to 0.1 because it is
    // named, and the delay stays at 2 because it is not.
    base.loadDelay = 2;
    base.fill = 0.7;
    std::string error;
    auto s = SimulatedAdsSettings::FromJson(R"({"fill":0.1})", error, base);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->fill, 0.1);
    EXPECT_DOUBLE_EQ(s->loadDelay, 2);
}

}  // namespace
}  // namespace lf::ads
