/*
 * Checks how pause changes reach registered listeners and how simulated ad options are parsed from
 * the command line. The pause tests drive static Application state beside a headless Engine, so
 * each resets that state before and after its work. The parsing test needs no engine and covers
 * accepted values, then rejected ones.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"

namespace lf {
namespace {

TEST(ApplicationTest, PauseListenersHearChangesOnlyAndDieWithTheirOwner) {
    Application::Reset();
    Engine engine({.headless = true, .fixedFrameTime = 1.0 / 60});
    GameObject* owner = GameObject::Create("owner");
    std::vector<bool> heard;
    std::vector<bool> unbound;
    // The lambda captures a stack local by reference, so it must not run once the test body has
    // returned.
    Application::AddPauseListener(owner->Handle(), [&](bool p) { heard.push_back(p); });
    Application::AddPauseListener({}, [&](bool p) { unbound.push_back(p); });
    Application::SetPaused(false);  // no change
    Application::SetPaused(true);
    Application::SetPaused(true);  // no change
    Application::SetPaused(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    GameObject::Destroy(owner);
    // The listener is checked only after a frame step, so the test does not require it to be gone
    // as soon as Destroy returns.
    engine.StepFrames(1);
    Application::SetPaused(true);
    EXPECT_EQ(heard.size(), 2u);
    // The third entry proves the last change was raised, so heard staying at two entries comes
    // from its owner's destruction.
    EXPECT_EQ(unbound, (std::vector<bool>{true, false, true}));
    Application::Reset();
}

TEST(ApplicationTest, ListenerRemovedDuringARaiseDoesNotRun) {
    Application::Reset();
    Engine engine({.headless = true, .fixedFrameTime = 1.0 / 60});
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int bRuns = 0;
    // Registered first on purpose: if b's listener ran before this one, bRuns would be 1.
    Application::AddPauseListener(a->Handle(), [&](bool) { Application::RemovePauseListeners(b->Handle()); });
    Application::AddPauseListener(b->Handle(), [&](bool) { ++bRuns; });
    Application::SetPaused(true);
    EXPECT_EQ(bRuns, 0);
    Application::Reset();
}

TEST(CommandLineAdsTest, SimulatedNetworkOptions) {
    std::string error;
    auto cl = CommandLine::Parse(std::vector<std::string>{"--ads-fail-rate", "0.25", "--ads-fill", "1",
                                                          "--ads-load-delay", "2.5", "--ads-settings", "ads.json",
                                                          "--ads-config-url", ""},
                                 error);
    ASSERT_TRUE(cl) << error;
    EXPECT_DOUBLE_EQ(*cl->adsLoadFailureRate, 0.25);
    EXPECT_DOUBLE_EQ(*cl->adsFill, 1);
    EXPECT_DOUBLE_EQ(*cl->adsLoadDelay, 2.5);
    EXPECT_EQ(cl->adsSettings, "ads.json");
    ASSERT_TRUE(cl->adsConfigUrl);
    EXPECT_EQ(*cl->adsConfigUrl, "");

    // 1.5 and -0.1 fall outside 0 to 1, "half" is not a number, and the last case lacks its value.
    for (auto bad : std::vector<std::vector<std::string>>{{"--ads-fail-rate", "1.5"},
                                                          {"--ads-fill", "-0.1"},
                                                          {"--ads-fill", "half"},
                                                          {"--ads-load-delay", "-1"},
                                                          {"--ads-settings", ""},
                                                          {"--ads-fail-rate"}}) {
        // Cleared so that an earlier case's message cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(CommandLine::Parse(bad, error)) << bad[0];
        EXPECT_NE(error.find(bad[0]), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace lf
