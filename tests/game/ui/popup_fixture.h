/*
 * Replaces process-wide state such as the store, the config, the log sink and the network override
 * before it creates the engine, and resets or restores it after the engine is gone. A test derives
 * from PopupFixture, calls MakePopups, and steps a frame so that the controller starts and creates
 * its popups before the first Show. What happened is then read from the level controller's two
 * lists and from the captured log.
 */
#pragma once

// A headless engine with a memory store, the popup controller in the
// surviving scene and a stand-in level controller that records what the
// popups ask of it. Shared by the popup, home-screen and level-flow tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/net/Network.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdsController.h"
#include "game/core/CatalogSet.h"
#include "game/core/ConfigResources.h"
#include "game/core/EventController.h"
#include "game/core/ResourcesController.h"
#include "game/ui/ILevelController.h"
#include "game/ui/PopupController.h"

namespace lf::test {

// Records every call; the touch switch is what the popup stack flips.
class FakeLevelController : public Component, public ILevelController {
public:
    std::vector<std::string> calls;
    // Kept apart from calls, so a test can compare the exact sequence of switches: false when a
    // popup opens, true when the stack empties.
    std::vector<bool> touch;
    void OnNextLevel() override { calls.push_back("OnNextLevel"); }
    void OnReplayLevel() override { calls.push_back("OnReplayLevel"); }
    void OnVideoNextscreen() override { calls.push_back("OnVideoNextscreen"); }
    void OnBackToHome() override { calls.push_back("OnBackToHome"); }
    void SetEnableTouch(bool enable) override { touch.push_back(enable); }
    void OpenPausePenal() override { calls.push_back("OpenPausePenal"); }
    void ClosePausePenal() override { calls.push_back("ClosePausePenal"); }
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

class PopupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        EventController::ClearAll();
        AdsController::ResetStaticState();
        Network::SetOverride(true);
        // The sink captures this fixture, so TearDown has to put the old one back before the
        // fixture is destroyed. Lines below Error are kept off the console but can still be
        // checked through Logged.
        _oldSink = Log::SetSink([this](Log::Level, std::string_view line) { log.emplace_back(line); });
        Log::SetConsoleLevel(Log::Level::Error);
        _savedConfig = ResourcesController::Config;
        config = std::make_shared<ConfigResources>();
        config->MaxLevelCanReach = 228;
        config->MaxLevelWithOutTutorial = 223;
        config->CoinBonusPerLevel = 50;
        config->PercentProgressGiftBonused = 20;
        config->LevelShowRate = 10;
        ResourcesController::Config = config;
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
    }
    void TearDown() override {
        // The engine is destroyed while the fixture's sink and config are still in place, so its
        // objects meet the same surroundings on the way out as during the test.
        engine.reset();
        // A test may have paused the game with a scale of 0, which would carry over to the next
        // one.
        Time::SetTimeScale(1);
        ResourcesController::Config = _savedConfig;
        Network::SetOverride(std::nullopt);
        Log::SetSink(_oldSink);
        Log::SetConsoleLevel(Log::Level::Info);
        EventController::ClearAll();
        AdsController::ResetStaticState();
    }

    // Publishes the shipped catalogs, keeping this fixture's config.
    void PublishShippedCatalogs() {
        std::vector<std::string> errors;
        auto set = CatalogSet::Load(CatalogSet::DefaultDir(), errors);
        ASSERT_TRUE(set) << (errors.empty() ? "" : errors.front());
        ResourcesController::Publish(*set);
        // This comes after Publish, so whatever that call sets, the fixture's numbers are the ones
        // that stay.
        ResourcesController::Config = config;
    }

    // The controller, surviving scene loads, with these templates.
    PopupController* MakePopups(std::vector<Prefab> templates, int baseOrder = 100) {
        // The scope stays open until the return, so the canvas and the templates are set before it
        // closes. Popups are ordered above baseOrder: with 100, the lowest open one gets 101.
        World::BuildScope scope;
        GameObject* go = GameObject::Create("PopupController");
        GameObject::DontDestroyOnLoad(go);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = baseOrder;
        auto* pc = go->AddComponent<PopupController>();
        pc->canvas = canvas;
        pc->popupTemplates = std::move(templates);
        return pc;
    }
    FakeLevelController* MakeLevelController() {
        return GameObject::Create("GameController")->AddComponent<FakeLevelController>();
    }
    bool Logged(const std::string& line) const {
        // Only a whole line counts as a match, not a part of one.
        for (auto& l : log)
            if (l == line) return true;
        return false;
    }
    void Seconds(double s) { engine->RunFor(s); }

    std::unique_ptr<Engine> engine;
    std::shared_ptr<ConfigResources> config;
    std::vector<std::string> log;

private:
    Log::Sink _oldSink;
    std::shared_ptr<ConfigResources> _savedConfig;
};

}  // namespace lf::test
