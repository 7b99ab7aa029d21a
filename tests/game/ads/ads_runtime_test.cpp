/*
 * Starts the ads runtime from command-line options, as the binary does, and checks the network it
 * installs. Each test parses arguments, starts the runtime, then runs a controller on top of it.
 * The engine is destroyed before the runtime, so the world never outlives its network.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ads/AdsNetwork.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ads/SimulatedAdsNetwork.h"
#include "engine/ads/SimulatedAdsOverlay.h"
#include "engine/app/CommandLine.h"
#include "game/ads/AdsRuntime.h"
#include "game/ads/ads_fixture.h"

namespace lf {
namespace {

// Since the fixture's network is gone here, Shown, Loads and Settle, which use that pointer, must
// not be called; tests rely on the log and the runtime's own network.
class AdsRuntimeTest : public test::AdsFixture {
protected:
    void SetUp() override {
        test::AdsFixture::SetUp();
        // The runtime installs its own network.
        ads::AdsNetwork::SetCurrent(nullptr);
        network.reset();
    }
    CommandLine Parse(std::vector<std::string> args) {
        std::string error;
        args.insert(args.begin(), {"--data-dir", "/nonexistent-lanternfall-dir"});
        auto cl = CommandLine::Parse(args, error);
        EXPECT_TRUE(cl) << error;
        return *cl;
    }
};

// Both load failures are awaited first, so the show call certainly finds no ad. It must neither
// open the panel nor lower the reward flag.
TEST_F(AdsRuntimeTest, NoFillFromTheCommandLineMakesEveryLoadFailAndTheGameCarriesOn) {
    std::string error;
    auto runtime = AdsRuntime::Start(Parse({"--headless", "--ads-fill", "0", "--ads-load-delay", "0"}), error);
    ASSERT_TRUE(runtime) << error;
    EXPECT_EQ(ads::AdsNetwork::Current(), &runtime->network());
    ASSERT_NE(runtime->overlay(), nullptr);
    AdsController* c = MakeController();
    ASSERT_TRUE(PumpUntil([&] {
        return Logged("HandleInterstitialFailedToLoad event received with message: No fill: no ad to show for this request") &&
               Logged("HandleRewardedAdFailedToLoad event received with message: No fill: no ad to show for this request");
    }));
    AdsController::FailSkip = true;
    c->ShowRewardedAd();  // nothing loaded: only a new load
    engine->RunFor(0.5);
    EXPECT_FALSE(runtime->overlay()->PanelShown());
    EXPECT_TRUE(AdsController::FailSkip);
    engine.reset();  // the world goes first, as in the binary
    runtime.reset();
    EXPECT_EQ(ads::AdsNetwork::Current(), nullptr);
}

TEST_F(AdsRuntimeTest, HeadlessRunsWatchTheirVideosToTheEndByThemselves) {
    std::string error;
    auto runtime = AdsRuntime::Start(Parse({"--headless", "--ads-load-delay", "0"}), error);
    ASSERT_TRUE(runtime) << error;
    // Changes a copy of the current settings, so the values taken from the command line are kept
    // and only the video gets shorter.
    auto s = runtime->network().settings();
    EXPECT_TRUE(s.autoClose);
    s.rewardedDuration = 0.05;
    runtime->network().SetSettings(s);
    AdsController* c = MakeController();
    ASSERT_TRUE(PumpUntil([&] { return c->rewardedAd && c->rewardedAd->IsLoaded(); }));
    c->ShowRewardedAd();
    ASSERT_TRUE(PumpUntil([&] { return Logged("HandleRewardedAdClosed event received"); }));
    EXPECT_TRUE(Logged("HandleRewardedAdRewarded event received for 1 coins"));
    engine.reset();
    runtime.reset();
}

// The error must name the settings file. SetUp left no current network, so the null check shows
// that the failed start installed none.
TEST_F(AdsRuntimeTest, BadSettingIsRefusedBeforeAnythingIsInstalled) {
    std::string error;
    auto runtime = AdsRuntime::Start(Parse({"--ads-settings", "/nonexistent-lanternfall-dir/ads.json"}), error);
    EXPECT_FALSE(runtime);
    EXPECT_NE(error.find("ads.json"), std::string::npos) << error;
    EXPECT_EQ(ads::AdsNetwork::Current(), nullptr);
}

}  // namespace
}  // namespace lf
