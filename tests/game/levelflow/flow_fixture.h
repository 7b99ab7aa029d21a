/*
 * Puts the game's process-wide state (store, event listeners, ads, network override, time scale,
 * log sink) into a known condition before a test, builds an engine on top of it and resets it
 * afterwards. A test calls Open or OpenAndSettle first, then moves time on with Seconds. The
 * accessors look up the controller, popups and map afresh on each call, so they follow a level
 * change instead of holding an old pointer.
 */
#pragma once

// The real game scene, headless, with a fixed frame time and a seeded random
// source, over a memory store that starts as a new install's.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/net/Network.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "game/ads/AdsController.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/FirstRunDefaults.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/units/LevelMap.h"
#include "game/levelflow/LevelRoot.h"
#include "game/levelflow/ScriptedPlay.h"
#include "game/ui/PopupController.h"

namespace lf::test {

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Drain();
        // Each test gets its own store, in place before the defaults are applied and before the
        // engine is built.
        Store::Install(std::make_unique<MemoryStore>());
        EventController::ClearAll();
        AdsController::ResetStaticState();
        Network::SetOverride(true);
        Time::SetTimeScale(1);
        // The sink captures this fixture, so TearDown has to put the old one back before the
        // fixture dies. Each line is copied into a string because a string_view does not own its
        // text.
        _oldSink = Log::SetSink([this](Log::Level, std::string_view line) { log.emplace_back(line); });
        Log::SetConsoleLevel(Log::Level::Error);
        FirstRunDefaults::Apply();
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60, .seed = 7});
        ScriptedPlay::InstallSystems(*engine);
        RegisterGameScene(engine->world());
    }
    void TearDown() override {
        // The engine goes first: whatever its destruction logs still reaches this fixture's sink,
        // and the resets below run with no engine alive.
        engine.reset();
        MainThread::Drain();
        Screen::SetDesignAspect(9.0f / 16.0f);
        Screen::SetOutputSize(540, 960);
        Time::SetTimeScale(1);
        Network::SetOverride(std::nullopt);
        Log::SetSink(_oldSink);
        Log::SetConsoleLevel(Log::Level::Info);
        EventController::ClearAll();
        AdsController::ResetStaticState();
    }

    // Opens the game scene and lets it start (its first level is loading then).
    void Open() {
        engine->world().LoadSceneNow(kGameSceneName);
        engine->StepFrames(1);
    }
    // Opens it and waits for the level's fade to end.
    void OpenAndSettle() {
        Open();
        Seconds(1.6);
    }
    void Seconds(double s) { engine->RunFor(s); }
    GameController* gc() const { return GameController::Instance(); }
    PopupController* popups() const { return PopupController::Instance(); }
    LevelMap* map() const {
        // Gives null while there is no controller or no level root, so it can be called before the
        // scene is open.
        LevelRoot* r = gc() ? gc()->Root() : nullptr;
        return r ? r->LevelMap() : nullptr;
    }
    std::vector<std::string> StackNames() const {
        std::vector<std::string> out;
        if (PopupController* p = popups())
            for (Popup* x : p->Stack()) out.push_back(x->gameObject().name);
        return out;
    }
    bool Logged(const std::string& line) const {
        // Compares whole lines; a fragment of a logged line does not count.
        for (auto& l : log)
            if (l == line) return true;
        return false;
    }
    static void SetLevel(int32_t number, int32_t text, int32_t nmy = 0) {
        Data::SetInt(Constants::LEVELNUMBER, number);
        Data::SetInt(Constants::LEVELTEXT, text);
        Data::SetInt(Constants::NMY, nmy);
    }
    // Gives -1 for an absent key, which tells a missing value from a stored 0.
    static int32_t Key(const char* key) { return Data::GetInt(key, -1); }

    std::unique_ptr<Engine> engine;
    std::vector<std::string> log;

private:
    Log::Sink _oldSink;
};

}  // namespace lf::test
