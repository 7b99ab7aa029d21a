/*
 * Drives AdsController against the simulated ads network and checks what the player would notice:
 * which ads appear, which payouts run and when flags fall. A test calls a show method or reports a
 * navigation point, steps frames so that events from the network's thread reach the main thread,
 * then reads the network's counters, the log and the controller's static flags. Rewards end in
 * fake screens that write to a shared pay log. Counters are compared with a baseline taken just
 * before the action, because creating a controller already requests ads of its own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/base/Time.h"
#include "engine/scene/World.h"
#include "game/ads/AdsRewardTargets.h"
#include "game/ads/ads_fixture.h"

namespace lf {
namespace {

using ads::AdFormat;
using test::AdsFixture;

// --- interstitial pacing -------------------------------------------------------

struct PacingCase {
    // Both settings are text, as the store holds them, so malformed values can be tried as well as
    // numbers.
    const char* isFull;
    const char* counter;
    // One entry per opportunity, so its length also sets how many opportunities the test runs.
    std::vector<int> shows;  // 1 = the opportunity (1st, 2nd, ...) showed an interstitial
    // The stored count afterwards. It grows by one per opportunity whether or not an ad was shown,
    // and stays 0 when the settings rule interstitials out.
    int adcounterAfter;
};

// GoogleTest calls this to name the case in a failure message. The quotes around the counter keep
// an empty value or one padded with spaces visible.
void PrintTo(const PacingCase& c, std::ostream* os) { *os << "IS_FULL=" << c.isFull << " COUNTER='" << c.counter << "'"; }

// Runs one scripted series of opportunities per table row. An ad is loaded before each
// opportunity, so a missing show can only come from the pacing and not from an empty slot.
class PacingTest : public AdsFixture, public ::testing::WithParamInterface<PacingCase> {
protected:
    // One opportunity with a loaded interstitial; true when it showed one.
    bool Opportunity(AdsController* c) {
        EXPECT_TRUE(PumpUntil([&] { return c->interstitialAd && c->interstitialAd->IsLoaded(); }));
        // The show is counted inside ShowInterstitialAd itself: the counter is read again right
        // after the call, with no frame stepped between.
        int before = Shown(AdFormat::Interstitial);
        c->ShowInterstitialAd();
        bool shown = Shown(AdFormat::Interstitial) > before;
        if (shown) {
            // Waiting for the close matters to the next round, because a full-screen ad left up
            // would still cover the screen at the next opportunity.
            EXPECT_TRUE(c->OpenAdsShow);
            // The simulated player closes it; the next one is requested.
            EXPECT_TRUE(PumpUntil([&] { return !network->Screen().fullScreenShowing; }));
        }
        return shown;
    }
};

TEST_P(PacingTest, ShowsAtEveryNthOpportunity) {
    const PacingCase& pc = GetParam();
    // Written before the controller exists, so its start-up already sees the values of this row.
    Data::SetString(AD_KEY::ANDROID_IS_FULL, pc.isFull);
    Data::SetString(AD_KEY::ANDROID_COUNTER, pc.counter);
    AdsController* c = MakeController();
    std::vector<int> shows;
    for (size_t i = 0; i < pc.shows.size(); ++i) shows.push_back(Opportunity(c) ? 1 : 0);
    // The whole series is compared at once, so a failure prints the full pattern and not just the
    // first wrong step.
    EXPECT_EQ(shows, pc.shows);
    // The fixture stores 0 beforehand, so the fallback of -99 would reveal a key that had been
    // lost, which a fallback of 0 would hide.
    EXPECT_EQ(Data::GetInt(Constants::ADCOUNTER, -99), pc.adcounterAfter);
}

// With a as the stored count before the opportunity, an ad shows when a is divisible by the
// counter. For "3" the counts 0, 3 and 6 qualify, which are the 1st, 4th and 7th opportunities,
// and seven opportunities leave the count at 7. A negative counter paces like its positive twin,
// and surrounding spaces are ignored. Text, fractions and a number too large for a 32-bit int show
// nothing and count nothing. Of the switch values tried here only "1" turns interstitials on.
INSTANTIATE_TEST_SUITE_P(
    Counters, PacingTest,
    ::testing::Values(PacingCase{"1", "2", {1, 0, 1, 0, 1, 0}, 6},   // the first, third, fifth ...
                      PacingCase{"1", "1", {1, 1, 1, 1}, 4},
                      PacingCase{"1", "3", {1, 0, 0, 1, 0, 0, 1}, 7},
                      PacingCase{"1", "0", {1, 0, 0, 0}, 4},         // only a = 0
                      PacingCase{"1", "-1", {1, 1, 1, 1}, 4},        // always
                      PacingCase{"1", "-2", {1, 0, 1, 0}, 4},
                      PacingCase{"1", " 2 ", {1, 0, 1}, 3},
                      PacingCase{"1", "abc", {0, 0, 0}, 0},          // not a counter: nothing counted
                      PacingCase{"1", "", {0, 0}, 0},
                      PacingCase{"1", "2.5", {0, 0}, 0},
                      PacingCase{"1", "99999999999", {0, 0}, 0},
                      PacingCase{"0", "2", {0, 0, 0}, 0},            // switched off: nothing counted
                      PacingCase{"", "1", {0, 0}, 0},
                      PacingCase{"true", "1", {0, 0}, 0}));

// The count lives in the store, which survives StartEngine, so it has to be set back to 0
// explicitly. Without that the new run would begin at 2, and where it fell in the pattern would
// depend on the previous run.
TEST_F(AdsFixture, ARestartCountsFromTheFirstOpportunityAgain) {
    AdsController* c = MakeController();
    ASSERT_TRUE(PumpUntil([&] { return c->interstitialAd && c->interstitialAd->IsLoaded(); }));
    c->ShowInterstitialAd();  // 1st: shows
    // Waits for the replacement ad, so that the second opportunity is refused by the pacing and
    // not for want of an ad.
    ASSERT_TRUE(PumpUntil([&] { return c->interstitialAd && c->interstitialAd->IsLoaded(); }));
    c->ShowInterstitialAd();  // 2nd: does not
    EXPECT_EQ(Shown(AdFormat::Interstitial), 1);
    EXPECT_EQ(Data::GetInt(Constants::ADCOUNTER, 0), 2);

    // Next run: the loading scene resets the counter, a new controller starts.
    StartEngine();
    Data::SetInt(Constants::ADCOUNTER, 0);
    // The old pointer died with the old engine, so c must be assigned again before it is used.
    c = MakeController();
    ASSERT_TRUE(PumpUntil([&] { return c->interstitialAd && c->interstitialAd->IsLoaded(); }));
    c->ShowInterstitialAd();
    EXPECT_EQ(Shown(AdFormat::Interstitial), 1);  // this run's network counts from zero
    EXPECT_EQ(Data::GetInt(Constants::ADCOUNTER, 0), 1);
}

// The count moves to 1 although nothing was shown, so a lost opportunity uses up its turn: with a
// counter of 2 the next one would be at count 1 and would not show either.
TEST_F(AdsFixture, AnOpportunityWithoutALoadedAdIsLostAndStartsALoad) {
    auto s = test::FastNetwork();
    s.loadDelay = 30;  // nothing will load during the test
    // Replaces the engine and network from SetUp, since the slow settings must be in place before
    // the controller makes its first requests.
    StartEngine(s);
    AdsController* c = MakeController();
    // Taken after the start-up request, so the difference of one below belongs to the show call
    // alone.
    int loads = Loads(AdFormat::Interstitial);
    c->ShowInterstitialAd();
    EXPECT_EQ(Shown(AdFormat::Interstitial), 0);
    EXPECT_EQ(Loads(AdFormat::Interstitial), loads + 1);
    EXPECT_FALSE(c->OpenAdsShow);
    EXPECT_EQ(Data::GetInt(Constants::ADCOUNTER, 0), 1);
}

// Follows one interstitial from show to close. The replacement is requested as soon as the close
// is handled, while OpenAdsShow stays up for another half second.
TEST_F(AdsFixture, ClosedInterstitialLoadsTheNextAndClearsOpenAdsShowHalfASecondLater) {
    AdsController* c = MakeController();
    ASSERT_TRUE(PumpUntil([&] { return c->interstitialAd && c->interstitialAd->IsLoaded(); }));
    auto first = c->interstitialAd;
    c->ShowInterstitialAd();
    EXPECT_TRUE(c->OpenAdsShow);
    ASSERT_TRUE(PumpUntil([&] { return Logged("HandleInterstitialClosed event received"); }));
    // Engine time, not wall time. Frames are 1/60 s long, so the tolerance of 0.05 allows about
    // three frames on either side of the half second.
    double closedAt = Time::time();
    EXPECT_NE(c->interstitialAd, first);  // the next one was requested at once
    EXPECT_TRUE(Logged("HandleInterstitialOpened event received"));
    ASSERT_TRUE(PumpUntil([&] { return !c->OpenAdsShow; }));
    EXPECT_NEAR(Time::time() - closedAt, 0.5, 0.05);
    // The log is not cleared in this test, so this line may also stem from the first ad and does
    // not by itself prove that the second one loaded.
    EXPECT_TRUE(PumpUntil([&] { return Logged("HandleInterstitialLoaded event received."); }));
}

// --- rewarded videos and their payouts ---------------------------------------

// A screen that can be paid; records where and when each payout ran.
struct PayLog {
    // The three lists grow together in Record, so the same index in each describes the same
    // payout.
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    std::vector<uint64_t> frames;
};
// The fakes are created by AddComponent without arguments, so they reach the log of the running
// test through this pointer. RewardTest sets it before creating them and clears it only after the
// engine is gone.
PayLog* g_pay = nullptr;

// Must only run while g_pay is set; there is no null check. Thread and frame are captured here,
// inside the payout, because the test itself looks at them later.
void Record(const char* what) {
    g_pay->calls.push_back(what);
    g_pay->threads.push_back(std::this_thread::get_id());
    g_pay->frames.push_back(Time::frameCount());
}

// The fakes stand in for the real screens: each implements one payout interface and records a
// short tag, so a test can read the order of payouts straight from the log.
class FakeSkinItem : public Component, public IAdsRewardSkinItem {
public:
    void AfterVideoUpdateadunit() override { Record("skin"); }
};
class FakeSpin : public Component, public IAdsRewardSpin {
public:
    void Aftervideo() override { Record("spin"); }
};
class FakeGame : public Component, public IAdsRewardLevelSkip {
public:
    void OnVideoNextscreen() override { Record("skip"); }
};
// Besides recording, this one checks an order that could not be seen from outside:
// videoOnnextlevel must already be true while the payout is still running.
class FakeWin : public Component, public IAdsRewardWinPopup {
public:
    void OnClickX2() override {
        Record("x2");
        // The flag is raised before the payout runs.
        EXPECT_TRUE(AdsController::videoOnnextlevel);
    }
};
class FakeLose : public Component, public IAdsRewardLosePopup {
public:
    void AftervideoNExtlevel() override { Record("lose"); }
};

// Adds a payable screen for each reward and a running controller. Tests raise the static reward
// flags, play a video and compare the tags in pay.calls.
class RewardTest : public AdsFixture {
protected:
    void SetUp() override {
        // Comes first because the objects below need the engine and world it creates.
        AdsFixture::SetUp();
        g_pay = &pay;
        GameObject* screens = GameObject::Create("Screens");
        skinItem = screens->CreateChild("SkinItem");
        skinItem->AddComponent<FakeSkinItem>();
        screens->CreateChild("Spin")->AddComponent<FakeSpin>();
        screens->CreateChild("Game")->AddComponent<FakeGame>();
        screens->CreateChild("Win")->AddComponent<FakeWin>();
        screens->CreateChild("Lose")->AddComponent<FakeLose>();
        controller = MakeController();
        // The skin cell is handed to the controller directly; the other four screens are merely
        // placed in the world under Screens.
        controller->SkinItemObject = skinItem;
    }
    void TearDown() override {
        // The base teardown destroys the world first, so a payout that still ran during it would
        // find a valid log. Clearing g_pay before this would leave Record with a null pointer.
        AdsFixture::TearDown();
        g_pay = nullptr;
    }
    void WaitRewardedLoaded() {
        // A fatal assertion leaves only this helper, not the test that called it, so the caller
        // continues even when the wait timed out.
        ASSERT_TRUE(PumpUntil([&] { return controller->rewardedAd && controller->rewardedAd->IsLoaded(); }));
    }
    // Shows the loaded rewarded ad and steps until the simulated player closed it.
    void WatchToTheEnd() {
        WaitRewardedLoaded();
        // The wait below matches a log line, so the line of an earlier video must be removed
        // first. Otherwise a second call in the same test would return at once.
        ClearLog();
        controller->ShowRewardedAd();
        EXPECT_TRUE(controller->OpenAdsShow);
        // The payout tests that use this helper compare pay.calls right after it returns, so they
        // rely on the payout having run by the time the close is logged.
        ASSERT_TRUE(PumpUntil([&] { return Logged("HandleRewardedAdClosed event received"); }));
    }

    PayLog pay;
    GameObject* skinItem = nullptr;
    AdsController* controller = nullptr;
};

// Separates two moments: the network raises the reward event on its own thread, and the controller
// pays later on the main thread, where scene objects may be touched.
TEST_F(RewardTest, RewardFromTheNetworkThreadIsPaidOnTheMainThreadDuringAFrame) {
    WaitRewardedLoaded();
    // Atomic because the handler writes it from another thread. It starts as true so that the
    // check for false also fails if the handler never ran.
    std::atomic<bool> eventOnMain{true};
    const auto mainId = std::this_thread::get_id();
    controller->rewardedAd->OnUserEarnedReward += [&](const ads::Reward&) {
        eventOnMain = std::this_thread::get_id() == mainId;
    };
    AdsController::WinLevelX2Coin = true;
    uint64_t shownAt = Time::frameCount();
    controller->ShowRewardedAd();
    EXPECT_TRUE(pay.calls.empty());  // nothing is paid from inside the show call
    ASSERT_TRUE(PumpUntil([&] { return !pay.calls.empty(); }));
    EXPECT_FALSE(eventOnMain.load());  // the network reported on its own thread ...
    ASSERT_EQ(pay.calls, std::vector<std::string>{"x2"});
    EXPECT_EQ(pay.threads[0], mainId);  // ... and the payout ran on the main thread, in a later frame
    // Strictly greater: a payout made in the same frame as the show call would fail here.
    EXPECT_GT(pay.frames[0], shownAt);
    EXPECT_TRUE(Logged("HandleRewardedAdRewarded event received for 1 coins"));
}

// All five flags are raised for one video. The wait ends at the first frame with any payout, and
// the full list is already there, so the payouts run together in one pass. The order is fixed by
// the controller's table and not by which flag was raised first.
TEST_F(RewardTest, EveryRaisedFlagIsPaidInTableOrderAndAllClearHalfASecondLater) {
    AdsController::UnlockSkinVideo = AdsController::SpinVideo = AdsController::SkinLevel = true;
    AdsController::WinLevelX2Coin = AdsController::FailSkip = true;
    WaitRewardedLoaded();
    controller->ShowRewardedAd();
    ASSERT_TRUE(PumpUntil([&] { return !pay.calls.empty(); }));
    double paidAt = Time::time();
    EXPECT_EQ(pay.calls, (std::vector<std::string>{"skin", "spin", "skip", "x2", "lose"}));
    EXPECT_TRUE(AdsController::SpinAndShopGoHome);
    EXPECT_TRUE(AdsController::videoOnnextlevel);
    // 0.4 s is still inside the half-second delay, so the flags must be up. The wait after it
    // covers the remaining 0.1 s.
    engine->RunFor(0.4);
    EXPECT_TRUE(AdsController::FailSkip);  // not yet
    ASSERT_TRUE(PumpUntil([&] { return !AdsController::UnlockSkinVideo; }));
    EXPECT_NEAR(Time::time() - paidAt, 0.5, 0.05);
    EXPECT_FALSE(AdsController::SpinVideo || AdsController::SkinLevel || AdsController::WinLevelX2Coin ||
                 AdsController::FailSkip);
    // The two navigation flags outlive the reset: they are consumed by the next arrival.
    EXPECT_TRUE(AdsController::SpinAndShopGoHome);
    EXPECT_TRUE(AdsController::videoOnnextlevel);
}

// With a counter of 1 and a loaded ad, nothing but the raised flag can hold the interstitial back.
// The first offer consumes the flag, and the second one shows.
TEST_F(RewardTest, DoubleCoinRewardSuppressesExactlyOneInterstitial) {
    Data::SetString(AD_KEY::ANDROID_COUNTER, "1");  // every opportunity would show
    AdsController::WinLevelX2Coin = true;
    WatchToTheEnd();
    ASSERT_EQ(pay.calls, std::vector<std::string>{"x2"});
    ASSERT_TRUE(AdsController::videoOnnextlevel);

    // The ad must be ready before the offer, or the zero below would prove nothing about the flag.
    ASSERT_TRUE(PumpUntil([&] { return controller->interstitialAd && controller->interstitialAd->IsLoaded(); }));
    int banners = Loads(AdFormat::Banner);
    AdsController::OfferAt(AdPlace::WinContinue);  // the continue after the bonus
    EXPECT_EQ(Shown(AdFormat::Interstitial), 0);
    EXPECT_EQ(Data::GetInt(Constants::ADCOUNTER, 0), 0);  // not even counted
    EXPECT_FALSE(AdsController::videoOnnextlevel);
    EXPECT_EQ(Loads(AdFormat::Banner), banners + 1);  // the banner is refreshed all the same

    AdsController::OfferAt(AdPlace::WinContinue);  // a later continue without the bonus
    EXPECT_EQ(Shown(AdFormat::Interstitial), 1);
    // The suppressed offer left the count at 0, so this one is the first to be counted.
    EXPECT_EQ(Data::GetInt(Constants::ADCOUNTER, 0), 1);
}

// The spin reward raises SpinAndShopGoHome, and the next HomeStart offer uses it up instead of
// showing an ad.
TEST_F(RewardTest, SkinAndSpinRewardsSkipTheNextHomeInterstitialOnce) {
    Data::SetString(AD_KEY::ANDROID_COUNTER, "1");
    AdsController::SpinVideo = true;
    WatchToTheEnd();
    ASSERT_TRUE(AdsController::SpinAndShopGoHome);
    ASSERT_TRUE(PumpUntil([&] { return controller->interstitialAd && controller->interstitialAd->IsLoaded(); }));
    AdsController::OfferAt(AdPlace::HomeStart);
    EXPECT_EQ(Shown(AdFormat::Interstitial), 0);
    EXPECT_FALSE(AdsController::SpinAndShopGoHome);
    // Other places never look at the flag.
    AdsController::SpinAndShopGoHome = true;
    // The interstitial loaded earlier is still unused, since the offer at HomeStart was skipped,
    // so this place can show it.
    AdsController::OfferAt(AdPlace::HomeCastleButton);
    EXPECT_EQ(Shown(AdFormat::Interstitial), 1);
    EXPECT_TRUE(AdsController::SpinAndShopGoHome);
}

// A flag is lowered only after a payout. Giving up on the video therefore leaves FailSkip raised,
// and the next reward, earned for the double coins, pays both. The list reads "x2" then "lose"
// although FailSkip was raised first, because the table decides the order.
TEST_F(RewardTest, VideoClosedEarlyPaysNothingAndItsFlagIsPaidWithTheNextReward) {
    auto s = test::FastNetwork();
    s.rewardedDuration = 30;
    // Long and without closing itself, so the video is certain to be still running when the close
    // button is pressed.
    s.autoClose = false;
    network->SetSettings(s);
    controller->RequestAndLoadRewardedAd();
    WaitRewardedLoaded();
    AdsController::FailSkip = true;
    controller->ShowRewardedAd();
    // The close press needs a video on screen, so the test waits for it to appear before pressing.
    ASSERT_TRUE(PumpUntil([&] { return network->Screen().fullScreenShowing; }));
    EXPECT_TRUE(network->PressClose());  // the player gives up
    ASSERT_TRUE(PumpUntil([&] { return Logged("HandleRewardedAdClosed event received"); }));
    // A full second is longer than the half-second reset, so a reset wrongly started by the close
    // would have lowered FailSkip by now.
    engine->RunFor(1);
    EXPECT_TRUE(pay.calls.empty());
    EXPECT_TRUE(AdsController::FailSkip);  // left set

    network->SetSettings(test::FastNetwork());
    controller->RequestAndLoadRewardedAd();
    AdsController::WinLevelX2Coin = true;
    WatchToTheEnd();
    EXPECT_EQ(pay.calls, (std::vector<std::string>{"x2", "lose"}));
}

// Asking for a video that is not ready still announces the request once and asks for another load,
// but it shows nothing, and the reward flag stays up for a later video.
TEST_F(RewardTest, RewardedNotLoadedOnlyStartsALoad) {
    auto s = test::FastNetwork();
    s.loadDelay = 30;
    network->SetSettings(s);
    // Puts an ad that cannot finish loading in place of the one that SetUp's fast network may
    // already have delivered.
    controller->RequestAndLoadRewardedAd();
    int loads = Loads(AdFormat::Rewarded);
    int requested = 0;
    EventController::AdsRewardRequested.Add([&] { ++requested; });
    AdsController::SkinLevel = true;
    controller->ShowRewardedAd();
    EXPECT_EQ(Loads(AdFormat::Rewarded), loads + 1);
    EXPECT_EQ(requested, 1);
    EXPECT_FALSE(controller->OpenAdsShow);
    // Gives a delayed show or payout the chance to surface before the counts are checked.
    engine->RunFor(1);
    EXPECT_EQ(Shown(AdFormat::Rewarded), 0);
    EXPECT_TRUE(pay.calls.empty());
    EXPECT_TRUE(AdsController::SkinLevel);
}

// The level-skip screen is removed while its flag is up. The payout pass must warn about it and go
// on, so "lose", which comes later in the table, is still paid.
TEST_F(RewardTest, MissingPayoutScreenIsLoggedAndTheOthersStillPay) {
    GameObject::Destroy(engine->world().Find("Screens/Game"));
    // The frame after Destroy lets the removal take effect before the video starts.
    engine->StepFrames(1);
    AdsController::SkinLevel = AdsController::FailSkip = true;
    WatchToTheEnd();
    EXPECT_EQ(pay.calls, std::vector<std::string>{"lose"});
    bool warned = false;
    // Only part of the text is matched, so the wording of the warning may change as long as it
    // names the reward.
    for (auto& l : LogLines(Log::Level::Warning)) warned |= l.find("level-skip") != std::string::npos;
    EXPECT_TRUE(warned);
}

// Both cells record the same tag, so the original one is destroyed: the entry can then only come
// from the cell now held in SkinItemObject.
TEST_F(RewardTest, SkinRewardGoesToTheCellThatAsked) {
    GameObject* other = GameObject::Create("OtherCell");
    other->AddComponent<FakeSkinItem>();
    controller->SkinItemObject = other;
    GameObject::Destroy(skinItem);
    engine->StepFrames(1);
    AdsController::UnlockSkinVideo = true;
    WatchToTheEnd();
    EXPECT_EQ(pay.calls, std::vector<std::string>{"skin"});
    // A cell destroyed before the reward gets nothing, and nothing breaks.
    pay.calls.clear();
    GameObject::Destroy(other);
    engine->StepFrames(1);
    AdsController::UnlockSkinVideo = true;
    WatchToTheEnd();
    EXPECT_TRUE(pay.calls.empty());
    EXPECT_TRUE(AdsController::SpinAndShopGoHome);
}

TEST_F(AdsFixture, WaitforAdClearsAddwaiterAfterTwoSeconds) {
    AdsController* c = MakeController();
    AdsController::addwaiter = true;
    c->waitforAd();
    engine->RunFor(1.9);
    EXPECT_TRUE(AdsController::addwaiter);
    engine->RunFor(0.15);
    EXPECT_FALSE(AdsController::addwaiter);
}

// --- app-open ------------------------------------------------------------------

TEST_F(AdsFixture, ResumeAfterAFullScreenAdShowsNoAppOpenAdButALaterOneDoes) {
    // A full-screen video itself pauses and resumes the app, which looks the same as the player
    // leaving and returning. OpenAdsShow tells them apart: it is still raised when the video ends,
    // so that resume shows nothing.
    AdsController* c = MakeController();
    ASSERT_TRUE(PumpUntil([&] { return c->appOpenAd && c->rewardedAd && c->rewardedAd->IsLoaded(); }));
    std::vector<bool> pauses;
    Application::AddPauseListener({}, [&](bool p) { pauses.push_back(p); });
    c->ShowRewardedAd();
    // Two entries mean that both the pause and the resume were delivered, so the check for no
    // app-open ad comes after the resume that could have caused one.
    ASSERT_TRUE(PumpUntil([&] { return pauses.size() == 2; }));  // the video paused and resumed the app
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(Shown(AdFormat::AppOpen), 0);
    // The flag falls half a second after the video closed. A return before that would still be
    // treated as part of the video.
    ASSERT_TRUE(PumpUntil([&] { return !c->OpenAdsShow; }));

    // The player leaves the game and comes back.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(Shown(AdFormat::AppOpen), 1);
    EXPECT_TRUE(c->isShowingAppOpenAd);
    // Another return while it shows does not show it again.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(Shown(AdFormat::AppOpen), 1);
    ASSERT_TRUE(PumpUntil([&] { return Logged("AppOpenAd dismissed."); }));
    EXPECT_TRUE(Logged("AppOpenAd presented."));
    EXPECT_TRUE(Logged("AppOpenAd recorded an impression."));
    EXPECT_FALSE(c->isShowingAppOpenAd);
    // The spent ad is dropped and the next one comes.
    ASSERT_TRUE(PumpUntil([&] { return c->appOpenAd != nullptr; }));
    // One load from start-up and one after the dismissal, so neither the video's resume nor the
    // repeated return requested another.
    EXPECT_EQ(Loads(AdFormat::AppOpen), 2);
}

// With a fill of 0 every request fails, so no app-open ad exists when the player returns. The
// resume then only asks for one and does not show it later by itself.
TEST_F(AdsFixture, ResumeWithoutAnAppOpenAdRequestsOne) {
    auto s = test::FastNetwork();
    s.fill = 0;
    StartEngine(s);
    AdsController* c = MakeController();
    Settle();
    EXPECT_EQ(c->appOpenAd, nullptr);
    // Read after Settle, so the failed start-up request is already in the baseline.
    int loads = Loads(AdFormat::AppOpen);
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(Loads(AdFormat::AppOpen), loads + 1);
    EXPECT_EQ(Shown(AdFormat::AppOpen), 0);
}

// A failed presentation drops the ad and lowers isShowingAppOpenAd but does not ask for a
// replacement, unlike a normal dismissal.
TEST_F(AdsFixture, AppOpenThatFailsToPresentIsForgottenWithoutANewRequest) {
    AdsController* c = MakeController();
    ASSERT_TRUE(PumpUntil([&] { return c->appOpenAd && c->rewardedAd && c->rewardedAd->IsLoaded(); }));
    auto s = test::FastNetwork();
    s.autoClose = false;
    s.rewardedDuration = 30;
    // Keeps the video from sending a pause and resume of its own, which could start an app-open ad
    // outside the test's control.
    s.pauseAppWhileFullScreen = false;
    network->SetSettings(s);
    c->RequestAndLoadRewardedAd();
    ASSERT_TRUE(PumpUntil([&] { return c->rewardedAd->IsLoaded(); }));
    c->ShowRewardedAd();  // covers the screen: the app-open ad cannot present
    ASSERT_TRUE(PumpUntil([&] { return network->Screen().fullScreenShowing; }));
    // Lowered by hand so that the flag cannot be what holds the app-open ad back; the covering
    // video is then the only obstacle.
    c->OpenAdsShow = false;
    int loads = Loads(AdFormat::AppOpen);
    c->ShowAppOpenAd();
    ASSERT_TRUE(PumpUntil([&] { return c->appOpenAd == nullptr; }));
    EXPECT_FALSE(c->isShowingAppOpenAd);
    // Gives a wrongly made request time to happen before the counts are compared.
    Settle();
    EXPECT_EQ(Loads(AdFormat::AppOpen), loads);
}

// --- banner and call sites ----------------------------------------------------

TEST_F(AdsFixture, BannerIsRefreshedAtEveryNavigationPointWhenSwitchedOn) {
    // Each navigation point replaces the banner object and requests exactly one new load, whether
    // or not that place also shows an interstitial.
    AdsController* c = MakeController();
    ASSERT_TRUE(PumpUntil([&] { return Logged("HandleAdLoaded event received."); }));
    EXPECT_TRUE(network->Screen().bannerVisible);
    for (AdPlace place : {AdPlace::HomeStart, AdPlace::HomeCastleButton, AdPlace::HomeSkinsButton,
                          AdPlace::LuckySpinStart, AdPlace::GameStart, AdPlace::Replay, AdPlace::WinContinue}) {
        // Taken anew in every round, because each offer replaces the view that the round before
        // left behind.
        auto before = c->bannerView;
        int loads = Loads(AdFormat::Banner);
        AdsController::OfferAt(place);
        EXPECT_NE(c->bannerView, before);
        EXPECT_EQ(Loads(AdFormat::Banner), loads + 1);
    }
    // BannerShow alone reuses the banner it has.
    auto kept = c->bannerView;
    c->BannerShow();
    EXPECT_EQ(c->bannerView, kept);
    ASSERT_TRUE(PumpUntil([&] { return network->Screen().bannerVisible; }));
}

// The switch has to hold on each path that could create a banner: start-up, an offer at a
// navigation point and a direct BannerShow.
TEST_F(AdsFixture, BannerSwitchedOffShowsNoBannerAnywhere) {
    Data::SetString(AD_KEY::ANDROID_IS_BANNER, "0");
    AdsController* c = MakeController();
    Settle();
    EXPECT_EQ(c->bannerView, nullptr);
    EXPECT_EQ(Loads(AdFormat::Banner), 0);
    AdsController::OfferAt(AdPlace::GameStart);
    c->BannerShow();
    Settle();
    EXPECT_EQ(Loads(AdFormat::Banner), 0);
    EXPECT_FALSE(network->Screen().bannerVisible);
}

// A click opens the banner's page, and closing that page makes the controller request a fresh
// banner in place of the clicked one.
TEST_F(AdsFixture, ClosedBannerIsRequestedAgain) {
    AdsController* c = MakeController();
    ASSERT_TRUE(PumpUntil([&] { return network->Screen().bannerVisible; }));
    auto first = c->bannerView;
    ASSERT_TRUE(network->ClickBanner());
    ASSERT_TRUE(PumpUntil([&] { return Logged("HandleAdClosed event received"); }));
    EXPECT_TRUE(Logged("HandleAdOpened event received"));
    EXPECT_NE(c->bannerView, first);
    EXPECT_TRUE(PumpUntil([&] { return network->Screen().bannerVisible; }));
}

// --- start-up and lifetime -------------------------------------------------------

TEST_F(AdsFixture, StartUpConfiguresTheNetworkAndLoadsEveryFormatWithTheStoredIds) {
    // The ids are stored before the controller is created because its first requests already use
    // them.
    Data::SetString(AD_KEY::ANDROID_INITERSTIAL_ID, "full-1");
    Data::SetString(AD_KEY::ANDROID_Reward_ID, "reward-1");
    Data::SetString(AD_KEY::ANDROID_BANNER_ID, "banner-1");
    AdsController* c = MakeController();
    Settle();
    EXPECT_TRUE(network->IosAppPauseOnBackground());
    EXPECT_EQ(network->RequestConfig().testDeviceIds, std::vector<std::string>{"SIMULATOR"});
    EXPECT_EQ(network->RequestConfig().tagForChildDirectedTreatment, ads::ChildDirectedTreatment::Unspecified);
    EXPECT_TRUE(network->Initialized());
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        EXPECT_EQ(Loads(f), 1) << int(f);
    EXPECT_EQ(c->interstitialAd->AdUnitId(), "full-1");
    EXPECT_EQ(c->rewardedAd->AdUnitId(), "reward-1");
    EXPECT_EQ(c->bannerView->AdUnitId(), "banner-1");
    EXPECT_EQ(network->LastRequest().keywords, std::vector<std::string>{AdsController::kKeyword});
    EXPECT_EQ(AdsController::Instance(), c);
}

// The new scene brings its own controller, as returning home would. The older instance must win,
// and the newcomer must leave before it requests any ads.
TEST_F(AdsFixture, ASecondControllerDestroysItselfAndTheFirstSurvivesSceneChanges) {
    engine->world().RegisterScene("HomeScene", 2, [](Scene& s) {
        s.CreateRoot("Home");
        s.CreateRoot("AdsController")->AddComponent<AdsController>();
    });
    AdsController* first = MakeController();
    ASSERT_TRUE(engine->world().LoadScene("HomeScene"));
    // Gives the second controller frames in which to start and remove itself before the world is
    // searched.
    engine->StepFrames(3);
    auto all = engine->world().FindObjectsOfType<AdsController>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(AdsController::Instance(), first);
    Settle();
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1);  // the second one started nothing
}

// Each entry point must cope with having no current network. The count of 2 comes from the direct
// interstitial call and the offer at GameStart.
TEST_F(AdsFixture, WithoutANetworkNothingBreaks) {
    ads::AdsNetwork::SetCurrent(nullptr);
    AdsController* c = MakeController();
    c->ShowInterstitialAd();
    c->ShowRewardedAd();
    c->BannerShow();
    c->ShowAppOpenAd();
    AdsController::OfferAt(AdPlace::GameStart);
    engine->StepFrames(2);
    EXPECT_EQ(Data::GetInt(Constants::ADCOUNTER, 0), 2);  // pacing still counts
    EXPECT_EQ(c->bannerView, nullptr);
}

// No controller is created here, so the flags must be lowered by the static OfferAt itself.
// HomeStart clears the first and WinContinue the second; a flag left up would wrongly skip an ad
// later.
TEST_F(AdsFixture, OfferWithoutAControllerStillConsumesTheSkipFlags) {
    AdsController::SpinAndShopGoHome = true;
    AdsController::videoOnnextlevel = true;
    AdsController::OfferAt(AdPlace::HomeStart);
    AdsController::OfferAt(AdPlace::WinContinue);
    EXPECT_FALSE(AdsController::SpinAndShopGoHome);
    EXPECT_FALSE(AdsController::videoOnnextlevel);
}

}  // namespace
}  // namespace lf
