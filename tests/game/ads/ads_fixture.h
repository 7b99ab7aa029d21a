/*
 * Gives each ads test a clean process state and the tools to watch a network that works on its own
 * thread. SetUp clears the global state, installs the store and log capture and then starts engine
 * and network; TearDown undoes this in an order that never leaves a dangling network. Tests create
 * a controller, pump frames until a condition holds, and read counters or captured log lines.
 */
#pragma once

// A headless engine with a memory store, the simulated ads network installed
// and the first-run ads keys written, as a fresh install reaches the first scene.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/SimulatedAdsNetwork.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/ads/AdData.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsSettings.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"

namespace lf::test {

// Shortest useful timings, with ads that close themselves. Tests copy the result and change single
// fields.
inline ads::SimulatedAdsSettings FastNetwork() {
    ads::SimulatedAdsSettings s;
    s.loadDelay = 0;
    s.interstitialCountdown = 0;
    s.rewardedDuration = 0.02;
    s.appOpenCountdown = 0;
    s.autoClose = true;
    return s;
}

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Order matters below: the store must be installed before the defaults and the counter are
        // written to it, and the sink before StartEngine so that start-up lines are captured.
        MainThread::Drain();
        Application::Reset();
        EventController::ClearAll();
        AdsController::ResetStaticState();
        AdsSettings::Current() = AdsSettings{};
        Store::Install(std::make_unique<MemoryStore>());
        AdData::WriteFirstRunDefaults();
        Data::SetInt(Constants::ADCOUNTER, 0);
        _oldSink = Log::SetSink([this](Log::Level level, std::string_view line) {
            // Lines may arrive from the network's thread while a test reads the log.
            std::lock_guard lock(_logMutex);
            _log.push_back({level, std::string(line)});
        });
        Log::SetConsoleLevel(Log::Level::Error);
        StartEngine();
    }
    void TearDown() override {
        // The engine goes while its network still exists. The network is then unregistered before
        // it is destroyed, and the sink, which captures this fixture, is removed last of the
        // three.
        engine.reset();
        ads::AdsNetwork::SetCurrent(nullptr);
        network.reset();
        MainThread::Drain();
        Log::SetSink(_oldSink);
        Log::SetConsoleLevel(Log::Level::Info);
        Application::Reset();
        EventController::ClearAll();
        AdsController::ResetStaticState();
    }

    // A new run: a new engine and network over the same store.
    void StartEngine(ads::SimulatedAdsSettings settings = FastNetwork()) {
        engine.reset();
        ads::AdsNetwork::SetCurrent(nullptr);
        network.reset();
        MainThread::Drain();
        AdsController::ResetStaticState();
        // Every frame advances game time by 1/60 s however fast it really runs, so half a second
        // is about 30 frames.
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
        network = std::make_unique<ads::SimulatedAdsNetwork>(settings);
        ads::AdsNetwork::SetCurrent(network.get());
    }

    AdsController* MakeController() {
        GameObject* go = GameObject::Create("AdsController");
        auto* c = go->AddComponent<AdsController>();
        engine->StepFrames(1);  // Start
        return c;
    }

    // Steps frames (and lets the network's thread run) until `pred` holds; false after `seconds` of wall time.
    template <class Pred>
    bool PumpUntil(Pred pred, double seconds = 5) {
        // The condition is tested before the first step, so one that already holds costs no frame.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine->StepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // Lets everything the network has due now come out and reach the main thread.
    void Settle() {
        // Several rounds, because an event handled in one frame can cause a request whose answer
        // needs another round.
        for (int i = 0; i < 3; ++i) {
            network->WaitIdle();
            engine->StepFrames(1);
        }
    }

    int Stat(const std::array<int, ads::kAdFormatCount>& a, ads::AdFormat f) { return a[static_cast<int>(f)]; }
    int Shown(ads::AdFormat f) { return Stat(network->Stats().shown, f); }
    // Counts requests, not successes, so failed loads are included.
    int Loads(ads::AdFormat f) { return Stat(network->Stats().loadsRequested, f); }

    std::vector<std::string> LogLines(Log::Level level) {
        std::lock_guard lock(_logMutex);
        std::vector<std::string> out;
        for (auto& [l, line] : _log)
            if (l == level) out.push_back(line);
        return out;
    }
    // Compares the whole line, so even a missing final period makes it fail.
    bool Logged(const std::string& line) {
        std::lock_guard lock(_logMutex);
        for (auto& e : _log)
            if (e.second == line) return true;
        return false;
    }
    void ClearLog() {
        std::lock_guard lock(_logMutex);
        _log.clear();
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<ads::SimulatedAdsNetwork> network;

private:
    std::mutex _logMutex;
    std::vector<std::pair<Log::Level, std::string>> _log;
    Log::Sink _oldSink;
};

}  // namespace lf::test
