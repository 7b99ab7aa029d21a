// Frame cost of the real game scene in a window at 1080x1920: the game's own
// set-up, level 1 after its opening, then game frames and bare frames (clear
// and present) on the same window and renderer. Counters: CPU of all the
// process's threads and wall time per frame, mean and p99, in ms, and the
// ratio of the game's CPU to the bare frame's. The game frames are drawn whole
// (game_*); then the same scene runs as the game draws it (drawn_*: only what
// changed is redrawn and presented, a frame that shows nothing new is not
// drawn). Needs a display:
//   taskset -c 0,1 xvfb-run -s "-screen 0 1080x1920x24" build/release/bench/bench_game_frame
// LF_BENCH_RENDERER=software|accelerated forces the renderer (default: the game's choice).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdsRuntime.h"
#include "game/levelflow/GameSceneBuilder.h"

namespace {

double Now(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

struct Figures {
    double mean = 0, p99 = 0;
};
Figures Summarise(std::vector<double> ms) {
    Figures f;
    if (ms.empty()) return f;
    for (double v : ms) f.mean += v;
    f.mean /= static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    f.p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.99))];
    return f;
}

void BM_GameFrameVsBare(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    char tmpl[] = "/tmp/lf-bench-frame-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    lf::Store::OpenDataDir(dir ? dir : "/tmp");
    lf::Engine engine({.headless = false, .fixedFrameTime = 1.0 / 60});
    lf::RenderConfig rc;
    rc.headless = false;
    rc.width = 1080;
    rc.height = 1920;
    if (const char* r = std::getenv("LF_BENCH_RENDERER")) rc.renderer = r;
    auto* render = engine.AddSystem(std::make_unique<lf::RenderSystem>(rc));
    if (!render->ok()) {
        state.SkipWithError(render->error().c_str());
        return;
    }
    render->alwaysDraw = true;  // every frame drawn, even a still one: this measures a drawn frame
    engine.AddSystem(std::make_unique<lf::InputSystem>());
    engine.AddSystem(std::make_unique<lf::UISystem>());
    lf::PhysicsSystem::Install(engine);
    lf::AnimationSystem::Install(engine);
    lf::AudioSystem::Install(engine);
    std::string error;
    lf::CommandLine cl;
    auto ads = lf::AdsRuntime::Start(cl, error);
    lf::RegisterGameScenes(engine.world());
    engine.world().LoadSceneNow(lf::kGameSceneName);
    engine.StepFrames(360);  // the fade and the opening pans: level 1 at rest

    constexpr int kFrames = 600;
    std::vector<double> gameCpu, gameWall, partCpu, partWall, bareCpu, bareWall;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            double c = Now(CLOCK_PROCESS_CPUTIME_ID), w = Now(CLOCK_MONOTONIC);
            engine.Step(1.0 / 60);
            gameCpu.push_back(Now(CLOCK_PROCESS_CPUTIME_ID) - c);
            gameWall.push_back(Now(CLOCK_MONOTONIC) - w);
        }
        // The same frames as the game draws them: only what changed, nothing when nothing did.
        render->alwaysDraw = false;
        for (int i = 0; i < kFrames; ++i) {
            double c = Now(CLOCK_PROCESS_CPUTIME_ID), w = Now(CLOCK_MONOTONIC);
            engine.Step(1.0 / 60);
            partCpu.push_back(Now(CLOCK_PROCESS_CPUTIME_ID) - c);
            partWall.push_back(Now(CLOCK_MONOTONIC) - w);
        }
        render->alwaysDraw = true;
        lf::Renderer& r = *render->renderer();
        for (int i = 0; i < kFrames; ++i) {
            double c = Now(CLOCK_PROCESS_CPUTIME_ID), w = Now(CLOCK_MONOTONIC);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            r.Clear({0.2f, 0.3f, 0.4f, 1});
            r.Present();
            bareCpu.push_back(Now(CLOCK_PROCESS_CPUTIME_ID) - c);
            bareWall.push_back(Now(CLOCK_MONOTONIC) - w);
        }
    }
    Figures gc = Summarise(gameCpu), gw = Summarise(gameWall), bc = Summarise(bareCpu), bw = Summarise(bareWall);
    state.counters["game_cpu_ms"] = gc.mean;
    state.counters["game_cpu_p99"] = gc.p99;
    state.counters["game_wall_ms"] = gw.mean;
    state.counters["game_wall_p99"] = gw.p99;
    Figures pc = Summarise(partCpu), pw = Summarise(partWall);
    state.counters["drawn_cpu_ms"] = pc.mean;
    state.counters["drawn_cpu_p99"] = pc.p99;
    state.counters["drawn_wall_p99"] = pw.p99;
    state.counters["drawn_cpu_ratio"] = bc.mean > 0 ? pc.mean / bc.mean : 0;
    state.counters["bare_cpu_ms"] = bc.mean;
    state.counters["bare_wall_ms"] = bw.mean;
    state.counters["cpu_ratio"] = bc.mean > 0 ? gc.mean / bc.mean : 0;
    state.counters["draw_calls"] = render->renderer()->drawCalls();
    ads.reset();
    if (dir) std::system((std::string("rm -rf ") + dir).c_str());
}
BENCHMARK(BM_GameFrameVsBare)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
