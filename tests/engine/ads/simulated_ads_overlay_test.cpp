/*
 * Checks what the player sees of simulated ads: the panel of a full-screen ad and the strip of a
 * banner, shown by an overlay inside a headless engine. A test loads and shows an ad on the
 * network, steps the engine so the overlay picks up the change, and then reads the overlay's texts
 * and flags or the drawn pixels. The network keeps wall time and reports from its own thread, so
 * the tests pump frames until a condition holds and keep flags set by handlers in atomics.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ads/SimulatedAdsNetwork.h"
#include "engine/ads/SimulatedAdsOverlay.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

namespace lf::ads {
namespace {

using namespace std::chrono_literals;

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears posted work and application state that an earlier test may have left, as both
        // outlive a fixture.
        MainThread::Drain();
        Application::Reset();
        SimulatedAdsSettings s;
        s.loadDelay = 0;
        s.interstitialCountdown = 0.3;
        s.rewardedDuration = 0.3;
        network = std::make_shared<SimulatedAdsNetwork>(s);
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
        // The overlay is made after the engine exists. The fixture holds a plain pointer and does
        // not delete it, so it must not be used once the engine is reset.
        overlay = SimulatedAdsOverlay::Create(network);
    }
    void TearDown() override {
        // The engine goes first, then the fixture's hold on the network. The drain comes last, so
        // work posted while they shut down does not reach the next test.
        engine.reset();
        network.reset();
        MainThread::Drain();
        Application::Reset();
    }
    // Steps frames until pred holds, or returns false after 3 s of wall time. The short sleep lets
    // the network's countdowns, which do not follow the engine's fixed frame time, move on. If
    // pred holds at the start, no frame is run, so a caller that needs a fresh frame must step one
    // itself.
    template <class Pred>
    bool PumpUntil(Pred pred) {
        auto until = std::chrono::steady_clock::now() + 3s;
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine->StepFrames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    std::shared_ptr<SimulatedAdsNetwork> network;
    std::unique_ptr<Engine> engine;
    SimulatedAdsOverlay* overlay = nullptr;
};

TEST_F(OverlayTest, InterstitialPanelOffersCloseOnlyAfterItsCountdown) {
    engine->StepFrames(1);
    EXPECT_FALSE(overlay->PanelShown());
    EXPECT_FALSE(overlay->BannerShown());
    auto ad = network->CreateInterstitial("full-unit");
    ad->LoadAd({});
    ASSERT_TRUE(PumpUntil([&] { return ad->IsLoaded(); }));
    ad->Show();
    engine->StepFrames(1);
    EXPECT_TRUE(overlay->PanelShown());
    EXPECT_EQ(overlay->TitleText(), "Advertisement");
    // The countdown is 0.3 s, shown rounded up to whole seconds.
    EXPECT_EQ(overlay->CountdownText(), "You can close this ad in 1 s");
    EXPECT_FALSE(overlay->CloseShown());
    overlay->ClickClose();  // a tap there now does nothing
    ASSERT_TRUE(PumpUntil([&] { return overlay->CloseShown(); }));
    // Confirms that the early click above did not close the ad.
    EXPECT_TRUE(overlay->PanelShown());
    std::atomic<bool> closed{false};
    ad->OnAdClosed += [&] { closed = true; };
    overlay->ClickClose();
    // Waits for both, because the event and the panel's disappearance need not come in the same
    // frame.
    ASSERT_TRUE(PumpUntil([&] { return closed.load() && !overlay->PanelShown(); }));
}

TEST_F(OverlayTest, RewardedPanelCountsDownToTheReward) {
    auto ad = network->CreateRewarded("rew-unit");
    std::atomic<bool> rewarded{false};
    // Hooked up before the load and the show, so the reward cannot be missed.
    ad->OnUserEarnedReward += [&](const Reward&) { rewarded = true; };
    ad->LoadAd({});
    ASSERT_TRUE(PumpUntil([&] { return ad->IsLoaded(); }));
    ad->Show();
    engine->StepFrames(1);
    EXPECT_EQ(overlay->TitleText(), "Rewarded video");
    EXPECT_EQ(overlay->CountdownText(), "Reward in 1 s");
    EXPECT_TRUE(overlay->CloseShown());  // skipping is always possible
    ASSERT_TRUE(PumpUntil([&] { return overlay->CountdownText() == "Reward earned!"; }));
    // Read without waiting: by the time the panel announces the reward, the event must already
    // have been raised.
    EXPECT_TRUE(rewarded.load());
}

TEST_F(OverlayTest, BannerStripAppearsWhenLoadedAndGivesWayToAFullScreenAd) {
    auto banner = network->CreateBanner("ban-unit", AdSize::AnchoredAdaptive(320), AdPosition::Bottom);
    banner->LoadAd({});
    ASSERT_TRUE(PumpUntil([&] { return overlay->BannerShown(); }));
    std::atomic<bool> opened{false};
    banner->OnAdOpening += [&] { opened = true; };
    overlay->ClickBanner();
    ASSERT_TRUE(PumpUntil([&] { return opened.load(); }));
    auto ad = network->CreateInterstitial("full");
    ad->LoadAd({});
    ASSERT_TRUE(PumpUntil([&] { return ad->IsLoaded(); }));
    ad->Show();
    engine->StepFrames(1);
    // The banner is still loaded here; it is just not shown while the full-screen ad is up.
    EXPECT_FALSE(overlay->BannerShown());
    EXPECT_TRUE(overlay->PanelShown());
    // Destroyed under the panel, so closing the panel must not bring the strip back.
    banner->Destroy();
    ASSERT_TRUE(PumpUntil([&] { return overlay->CloseShown(); }));
    overlay->ClickClose();
    ASSERT_TRUE(PumpUntil([&] { return !overlay->PanelShown(); }));
    EXPECT_FALSE(overlay->BannerShown());
}

TEST_F(OverlayTest, PanelAndBannerAreDrawnOverTheScreen) {
    RenderConfig rc;
    rc.headless = true;
    rc.width = 540;
    rc.height = 960;
    auto* render = engine->AddSystem(std::make_unique<RenderSystem>(rc));
    // Skips where no renderer can be created, since there would be no pixels to read.
    if (!render->ok()) GTEST_SKIP() << render->error();
    engine->AddSystem(std::make_unique<UISystem>());
    auto banner = network->CreateBanner("ban", AdSize::AnchoredAdaptive(320), AdPosition::Bottom);
    banner->LoadAd({});
    ASSERT_TRUE(PumpUntil([&] { return overlay->BannerShown(); }));
    engine->StepFrames(1);
    PixelImage frame = render->renderer()->ReadPixels();
    ASSERT_EQ(frame.width, 540);
    // Drops the low byte of the packed pixel, so 0x11223344 compares as 0x112233. The samples
    // below lie at row 955 of 960, inside the strip, and at row 480, halfway up.
    auto rgb = [](uint32_t p) { return p >> 8; };
    // The strip covers the bottom edge; the middle of the screen is left alone.
    uint32_t bottom = frame.Pixel(5, 955), middle = frame.Pixel(5, 480);
    EXPECT_NE(rgb(bottom), rgb(middle));

    auto ad = network->CreateInterstitial("full");
    ad->LoadAd({});
    ASSERT_TRUE(PumpUntil([&] { return ad->IsLoaded(); }));
    ad->Show();
    engine->StepFrames(2);
    // Only the image is replaced; bottom and middle keep their values from before the ad, so a
    // spot is compared with its own earlier colour.
    frame = render->renderer()->ReadPixels();
    // The panel covers the whole window, the banner's place included.
    EXPECT_NE(rgb(frame.Pixel(5, 480)), rgb(middle));
    EXPECT_NE(rgb(frame.Pixel(5, 955)), rgb(bottom));
}

}  // namespace
}  // namespace lf::ads
