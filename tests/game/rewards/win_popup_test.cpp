/*
 * Plays the win and lose popups through their button handlers and checks what is paid, which level
 * calls are made and when buttons come back. The plain fixture calls the payout methods directly;
 * the ads fixtures put a simulated network and the ads controller in front of them, so a press has
 * to travel through a video to the payout. Showing the win popup pays 50 coins and the video bonus
 * adds 100, so most expected balances are the starting total plus 50 or 150.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ads/SimulatedAdsNetwork.h"
#include "engine/app/MainThread.h"
#include "engine/net/Network.h"
#include "engine/ui/Text.h"
#include "game/ads/AdData.h"
#include "game/core/Data.h"
#include "game/core/Localize.h"
#include "game/rewards/CoinGeneration.h"
#include "game/rewards/LosePopup.h"
#include "game/rewards/ProgressGift.h"
#include "game/rewards/WinPopup.h"
#include "game/ui/RatingPopup.h"
#include "game/ui/popup_fixture.h"

namespace lf::test {
namespace {

class WinPopupTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        level = MakeLevelController();
        popups = MakePopups({WinPopup::Template(), LosePopup::Template(), RatingPopup::Template()});
        engine->StepFrames(1);
        win = popups->Get<WinPopup>();
        lose = popups->Get<LosePopup>();
        // A fatal failure here keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_TRUE(win && lose);
    }
    void ShowWin() {
        popups->Show<WinPopup>({}, ShowAction::DismissCurrent);
        // Long enough for the level bonus to be paid, so after this call the balance is already 50
        // higher.
        Seconds(0.3);
    }
    // The label of the coin counter inside the popup.
    Text* CounterLabel() { return win->gameObject().Find("Container/CoinTotal/Total")->GetComponent<Text>(); }

    FakeLevelController* level = nullptr;
    PopupController* popups = nullptr;
    WinPopup* win = nullptr;
    LosePopup* lose = nullptr;
};

TEST_F(WinPopupTest, AWinShownAndContinuedPaysExactlyTheLevelBonus) {
    Data::SetCoinTotal(500);
    popups->Show<WinPopup>({}, ShowAction::DismissCurrent);
    EXPECT_EQ(Data::CoinTotal(), 500);  // paid once it has shown
    Seconds(0.3);
    EXPECT_EQ(Data::CoinTotal(), 550);
    EXPECT_TRUE(win->claimX5Button->activeSelf());
    win->OnClickContinue();
    EXPECT_EQ(level->calls, (std::vector<std::string>{"OnNextLevel"}));
    popups->DismissAll();
    // Time passes after the popup has gone to show that nothing is paid late or twice.
    Seconds(3);
    EXPECT_EQ(Data::CoinTotal(), 550);
}

class BonusFlightTest : public WinPopupTest, public ::testing::WithParamInterface<int> {};

// The final balance must not depend on the number of coins. From 1050, 12 coins count 1051 to 1062
// and the last update jumps to 1150; 150 coins count up to 1200 and the last update brings the
// total back to 1150.
TEST_P(BonusFlightTest, TheBonusCountsUpPerCoinAndEndsAtTwiceTheBonusMoreWhateverTheCoins) {
    win->coinGeneration->numberCoin = GetParam();
    Data::SetCoinTotal(1000);
    ShowWin();
    ASSERT_EQ(Data::CoinTotal(), 1050);
    std::vector<int32_t> seen;
    // Connected only after ShowWin, so the level bonus is not among the recorded values.
    auto watch = EventController::Connect(EventController::CoinTotalChanged, [&] { seen.push_back(Data::CoinTotal()); });
    win->OnClickX2();
    EXPECT_FALSE(win->claimX5Button->activeSelf());
    // The wait grows with the coin count, from 1.6 s for none to 13.6 s for 150.
    Seconds(0.1 + GetParam() * 0.08 + 1.5);
    EXPECT_EQ(Data::CoinTotal(), 1150);
    EXPECT_EQ(CounterLabel()->text, "1150");
    // One change per landed coin plus the closing one, so a flight of 0 coins still reports once.
    ASSERT_EQ(seen.size(), static_cast<size_t>(GetParam()) + 1);
    for (int i = 0; i < GetParam(); ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], 1051 + i);
    EXPECT_FALSE(win->coinGeneration->IsRunning());
    EXPECT_FALSE(win->coinGeneration->overlay->activeSelf());
}
// Covers no coins, a single coin, and more coins than the 100 the bonus is worth.
INSTANTIATE_TEST_SUITE_P(Coins, BonusFlightTest, ::testing::Values(0, 1, 12, 150));

TEST_F(WinPopupTest, LeavingDuringTheFlightStillPaysTheWholeBonus) {
    Data::SetCoinTotal(0);
    ShowWin();
    win->OnClickX2();
    Seconds(1.0);  // some coins have landed
    // Strictly between 50 and 150 proves the flight is cut off midway; otherwise the test would
    // not exercise the early payout.
    EXPECT_GT(Data::CoinTotal(), 50);
    EXPECT_LT(Data::CoinTotal(), 150);
    win->OnClickContinue();
    popups->DismissAll();
    // The rest is paid at once on leaving, with no time stepped in between.
    EXPECT_EQ(Data::CoinTotal(), 150);
    Seconds(2);
    EXPECT_EQ(Data::CoinTotal(), 150);  // the orphaned coins count nothing
}

TEST_F(WinPopupTest, TheBonusButtonNeedsTheNetworkAndIsBusyUntilTwoSecondsAfterThePayout) {
    ShowWin();
    Network::SetOverride(false);
    // Without a network the press must leave both flags untouched, or the button would stay busy
    // with no video to release it.
    win->Onvideogetx2Coin();
    EXPECT_FALSE(win->waitbool);
    EXPECT_FALSE(AdsController::WinLevelX2Coin);
    Network::SetOverride(true);
    win->Onvideogetx2Coin();
    EXPECT_TRUE(win->waitbool);
    EXPECT_TRUE(AdsController::WinLevelX2Coin);
    // Called directly in place of a watched video. The two seconds run from here: still busy at
    // 1.9 s, free at 2.1 s.
    win->OnClickX2();
    Seconds(1.9);
    EXPECT_TRUE(win->waitbool);
    Seconds(0.2);
    EXPECT_FALSE(win->waitbool);
}

TEST_F(WinPopupTest, ShowingAgainRevealsTheBonusButtonAgain) {
    ShowWin();
    // The payout hides the button, so the second showing has to turn it back on.
    win->OnClickX2();
    Seconds(3);
    popups->DismissAll();
    ShowWin();
    EXPECT_TRUE(win->claimX5Button->activeSelf());
}

TEST_F(WinPopupTest, LosePopupRevealsReplayASecondAfterShowingAndRoutesItsButtons) {
    popups->Show<LosePopup>({}, ShowAction::DismissCurrent);
    EXPECT_FALSE(lose->tapToReplayButton->activeSelf());
    Seconds(0.25);
    // Still hidden 1.15 s after the Show call and visible at 1.3 s, so the second does not start
    // with the call itself.
    Seconds(0.9);
    EXPECT_FALSE(lose->tapToReplayButton->activeSelf());
    Seconds(0.15);
    EXPECT_TRUE(lose->tapToReplayButton->activeSelf());
    lose->OnClickReplay();
    lose->OnClickHomeButton();
    EXPECT_EQ(level->calls, (std::vector<std::string>{"OnReplayLevel", "OnBackToHome"}));
}

TEST_F(WinPopupTest, LoseSkipAsksOnceAndItsPayoutSkipsWithoutCountingThePass) {
    popups->Show<LosePopup>({}, ShowAction::DismissCurrent);
    Seconds(0.3);
    // No video to show: the press asks for one and the button says it is loading; a second press waits.
    lose->OnClickSkipButton();
    EXPECT_TRUE(lose->IsLoadingVideo());
    // Compares the localization term rather than the translated text, so the check does not depend
    // on the language.
    EXPECT_EQ(lose->skipLabel->Term, "Loading_txtLoading");
    lose->OnClickSkipButton();
    EXPECT_TRUE(lose->IsLoadingVideo());
    EXPECT_FALSE(lose->waitbool) << "no video is on screen";
    EXPECT_FALSE(AdsController::FailSkip) << "nothing is owed for a video that never showed";
    lose->AftervideoNExtlevel();
    // The skip makes its own level call and no OnNextLevel, which is what keeps it from counting
    // as a pass.
    EXPECT_EQ(level->calls, (std::vector<std::string>{"OnVideoNextscreen"}));
    Seconds(2.05);
    EXPECT_FALSE(lose->waitbool);
    // A load that never comes does not leave the button dead.
    Seconds(1.0);
    EXPECT_FALSE(lose->IsLoadingVideo());
    EXPECT_EQ(lose->skipLabel->Term, "Button_txtSkip");
}

// The whole rewarded path: the simulated network, the ads controller and its payout dispatch.
class WinPopupAdsTest : public WinPopupTest {
protected:
    void SetUp() override {
        WinPopupTest::SetUp();
        // The assertion in the base SetUp ends only that function, so this one must check before
        // going on.
        if (HasFatalFailure()) return;
        ads::SimulatedAdsSettings s;
        s.loadDelay = 0;
        s.interstitialCountdown = 0;
        s.rewardedDuration = 0.02;
        s.appOpenCountdown = 0;
        s.autoClose = true;
        network = std::make_unique<ads::SimulatedAdsNetwork>(s);
        // The network has to be current before the ads controller is created further down.
        ads::AdsNetwork::SetCurrent(network.get());
        AdData::WriteFirstRunDefaults();
        GameObject* go = GameObject::Create("AdsController");
        go->AddComponent<AdsController>();
        // Waits for the first rewarded video to load, so a test can press a button right away.
        ASSERT_TRUE(PumpUntil([&] { return network->Stats().loaded[static_cast<int>(ads::AdFormat::Rewarded)] > 0; }));
    }
    void TearDown() override {
        // The engine goes first, while the network its ads controller uses is still alive. The
        // current pointer is then cleared before the network is freed, and draining keeps queued
        // work from reaching the next test.
        engine.reset();
        ads::AdsNetwork::SetCurrent(nullptr);
        network.reset();
        MainThread::Drain();
        WinPopupTest::TearDown();
    }
    template <class Pred>
    bool PumpUntil(Pred pred, double seconds = 5) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine->StepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    int RewardedShown() { return network->Stats().shown[static_cast<int>(ads::AdFormat::Rewarded)]; }
    // Owned here; SetCurrent is handed only the raw pointer, so this must outlive its use as the
    // current network.
    std::unique_ptr<ads::SimulatedAdsNetwork> network;
};

TEST_F(WinPopupAdsTest, TwoQuickBonusPressesShowOneVideoAndTheRewardPaysThreeTimesTheBonus) {
    Data::SetCoinTotal(0);
    ShowWin();
    win->Onvideogetx2Coin();
    // The first press has made the button busy, so this one must not start a second video.
    win->Onvideogetx2Coin();
    // 50 for the level plus 100 for the video. Waiting for the flight to end as well makes sure
    // that 150 is the settled total.
    ASSERT_TRUE(PumpUntil([&] { return Data::CoinTotal() == 150 && !win->coinGeneration->IsRunning(); }));
    EXPECT_EQ(RewardedShown(), 1);
    EXPECT_TRUE(AdsController::videoOnnextlevel);
    // The continue after an earned bonus shows no interstitial and uses the flag up.
    win->OnClickContinue();
    EXPECT_FALSE(AdsController::videoOnnextlevel);
}

// A player who closes videos himself, with videos long enough to close early.
class ManualVideoTest : public WinPopupAdsTest {
protected:
    void SetUp() override {
        WinPopupAdsTest::SetUp();
        if (HasFatalFailure()) return;
        ads::SimulatedAdsSettings s = network->settings();
        // Half a second leaves time to close a video before its reward is earned.
        s.rewardedDuration = 0.5;
        s.autoClose = false;
        network->SetSettings(s);
    }
    bool Showing() { return network->Screen().fullScreenShowing; }
    bool Loaded() {
        // Both counters only add up, so a video is ready when more were loaded than shown: 1
        // loaded and 1 shown means waiting for the next load.
        return network->Stats().loaded[static_cast<int>(ads::AdFormat::Rewarded)] >
               network->Stats().shown[static_cast<int>(ads::AdFormat::Rewarded)];
    }
};

TEST_F(ManualVideoTest, TheLoseSkipAnswersAgainAfterAVideoClosedWithoutReward) {
    popups->Show<LosePopup>({}, ShowAction::DismissCurrent);
    Seconds(0.3);
    // Repeats the early close, because a busy flag left set by one round would block the press in
    // the next.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(PumpUntil([&] { return Loaded(); }));
        lose->OnClickSkipButton();
        ASSERT_TRUE(PumpUntil([&] { return Showing(); }));
        EXPECT_EQ(RewardedShown(), round);
        ASSERT_TRUE(network->PressClose()) << "Skip (no reward)";
        ASSERT_TRUE(PumpUntil([&] { return !Showing() && !lose->waitbool; }));
    }
    EXPECT_TRUE(level->calls.empty()) << "no video was watched: no skip";
}

TEST_F(ManualVideoTest, ClaimX3FliesTheCoinsOnlyOnceTheVideoHasClosedAndShowsWhatWasPaid) {
    Data::SetCoinTotal(0);
    ShowWin();
    EXPECT_EQ(win->rewardLabel->text, "+50");
    win->Onvideogetx2Coin();
    ASSERT_TRUE(PumpUntil([&] { return network->Screen().rewardEarned; }));
    // The reward has come while the video still covers the screen.
    ASSERT_TRUE(PumpUntil([&] { return win->rewardLabel->text == "+150"; }));
    // Gives a flight that wrongly starts at the reward 30 frames in which to show itself.
    for (int i = 0; i < 30; ++i) engine->StepFrames(1);
    EXPECT_TRUE(Showing());
    EXPECT_FALSE(win->coinGeneration->IsRunning()) << "no flight behind the video";
    EXPECT_EQ(Data::CoinTotal(), 50);
    ASSERT_TRUE(network->PressClose());
    // The start is awaited first, since waiting only for the flight to stop would succeed before
    // it had begun.
    ASSERT_TRUE(PumpUntil([&] { return win->coinGeneration->IsRunning(); }));
    EXPECT_FALSE(Showing());
    ASSERT_TRUE(PumpUntil([&] { return !win->coinGeneration->IsRunning(); }));
    EXPECT_EQ(Data::CoinTotal(), 150);
    EXPECT_EQ(win->rewardLabel->text, "+150");
}

}  // namespace
}  // namespace lf::test

namespace lf::test {
namespace {

// Builds on the plain popup fixture, so only the win popup is registered and no level controller
// is made.
class WinPopupGiftTest : public PopupFixture {};

TEST_F(WinPopupGiftTest, EveryWonLevelMovesTheProgressGiftOneStep) {
    PopupController* popups = MakePopups({WinPopup::Template()});
    engine->StepFrames(1);
    WinPopup* win = popups->Get<WinPopup>();
    ASSERT_TRUE(win && win->progressGift);
    // Showing the popup is enough to move the gift by 20, from 40 to 60; no button is pressed. The
    // second that follows lets the label catch up with the stored value.
    Data::SetPercentProgressGift(40);
    popups->Show<WinPopup>({}, ShowAction::DismissCurrent);
    Seconds(1.0);
    EXPECT_EQ(Data::PercentProgressGift(), 60);
    auto* label = win->gameObject().Find("Container/ProgressGift/Text")->GetComponent<Text>();
    EXPECT_EQ(label->text, "60%");
}

}  // namespace
}  // namespace lf::test
