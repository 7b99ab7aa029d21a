// Whole levels played headless through the game scene by scripted moves: the
// load and its fade, the opening pans, the fights, the win popup paying its
// coins and the continue to the next level. Reported as levels per second of
// wall time (the game itself runs on a fixed 1/60 s frame as fast as it can).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/LevelRun.h"
#include "bench/ShortestPlay.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/FirstRunDefaults.h"
#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace {

using lf::bench::PlayOne;

// From a new install: levels 1, 2, 3, ... one per iteration, continue after each.
void BM_CampaignLevel(benchmark::State& state) {
    lf::Log::SetConsoleLevel(lf::Log::Level::Error);
    lf::Store::Install(std::make_unique<lf::MemoryStore>());
    lf::FirstRunDefaults::Apply();
    lf::LevelRun run(7);
    std::string error;
    if (!run.Open(nullptr, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int64_t played = 0;
    const uint64_t frames0 = lf::Time::frameCount();
    const auto wall0 = std::chrono::steady_clock::now();
    const std::clock_t cpu0 = std::clock();
    for (auto _ : state) {
        if (!PlayOne(run)) {
            state.SkipWithError("a level was not won");
            break;
        }
        ++played;
    }
    state.counters["levels_per_second"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    // Each frame is 1/60 s of game time: the run's speed against real time.
    const double frames = static_cast<double>(lf::Time::frameCount() - frames0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    state.counters["us_per_frame"] = frames > 0 ? wall * 1e6 / frames : 0;
    state.counters["x_real_time"] = wall > 0 ? frames / 60.0 / wall : 0;
    // The same on CPU time: what the figure is on an idle machine, whatever else shares the cores.
    const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    state.counters["cpu_us_per_frame"] = frames > 0 ? cpu * 1e6 / frames : 0;
    state.counters["cpu_x_real_time"] = cpu > 0 ? frames / 60.0 / cpu : 0;
    lf::Store::Install(nullptr);
}
BENCHMARK(BM_CampaignLevel)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the game scene on a stored level until the hero may move (no play).
void BM_OpenGameScene(benchmark::State& state) {
    lf::Log::SetConsoleLevel(lf::Log::Level::Error);
    for (auto _ : state) {
        lf::Store::Install(std::make_unique<lf::MemoryStore>());
        lf::FirstRunDefaults::Apply();
        lf::LevelRun run(7);
        std::string error;
        if (!run.Open(nullptr, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    lf::Store::Install(nullptr);
}
BENCHMARK(BM_OpenGameScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
