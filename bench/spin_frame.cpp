// Frame cost of the lucky-spin scene while its wheel turns, against the game
// scene's frame (level 1 at rest) in the same run, window and renderer, at
// 1080x1920. Each wheel frame is one of a spin's 3 s; the wheel is restarted
// with a fresh credit whenever it stops, so every measured frame turns it.
// Counters: CPU of the process's threads and wall time per frame, mean and
// p99, in ms, and spin_vs_game, the wheel frame's CPU over the game frame's.
// Needs a display:
//   taskset -c 0,1 xvfb-run -s "-screen 0 1080x1920x24" build/release/bench/bench_spin_frame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/PrizeWheel.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdsRuntime.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/SceneNames.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/spin/SpinManager.h"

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

struct Timed {
    std::vector<double> cpu, wall;
    template <class F>
    void Frame(F&& f) {
        double c = Now(CLOCK_PROCESS_CPUTIME_ID), w = Now(CLOCK_MONOTONIC);
        f();
        cpu.push_back(Now(CLOCK_PROCESS_CPUTIME_ID) - c);
        wall.push_back(Now(CLOCK_MONOTONIC) - w);
    }
};

void BM_SpinFrameVsGame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    char tmpl[] = "/tmp/lf-bench-spin-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    lf::Store::OpenDataDir(dir ? dir : "/tmp");
    lf::Data::SetString(lf::AD_KEY::ANDROID_IS_FULL, "0");  // no interstitial over the wheel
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
    render->alwaysDraw = true;
    engine.AddSystem(std::make_unique<lf::InputSystem>());
    engine.AddSystem(std::make_unique<lf::UISystem>());
    lf::PhysicsSystem::Install(engine);
    lf::AnimationSystem::Install(engine);
    lf::AudioSystem::Install(engine);
    std::string error;
    lf::CommandLine cl;
    auto ads = lf::AdsRuntime::Start(cl, error);
    lf::RegisterGameScenes(engine.world());

    constexpr int kFrames = 600;
    Timed game, spin;
    double spinningShare = 0;
    for (auto _ : state) {
        engine.world().LoadSceneNow(lf::kGameSceneName);
        engine.StepFrames(360);
        for (int i = 0; i < kFrames; ++i) game.Frame([&] { engine.Step(1.0 / 60); });

        engine.world().LoadSceneNow(lf::kLuckySpinSceneName);
        engine.StepFrames(30);
        int turning = 0;
        for (int i = 0; i < kFrames; ++i) {
            lf::SpinManager* m = lf::SpinManager::Instance();
            lf::PrizeWheel* wheel = m ? m->pickerWheel.Get() : nullptr;
            if (m && wheel && !wheel->IsSpinning()) {
                lf::Data::SetInt(lf::Constants::SPINTIME, 1000);
                m->add();
            }
            if (wheel && wheel->IsSpinning()) ++turning;
            spin.Frame([&] { engine.Step(1.0 / 60); });
        }
        spinningShare = static_cast<double>(turning) / kFrames;
    }
    Figures gc = Summarise(game.cpu), gw = Summarise(game.wall), sc = Summarise(spin.cpu), sw = Summarise(spin.wall);
    state.counters["game_cpu_ms"] = gc.mean;
    state.counters["game_cpu_p99"] = gc.p99;
    state.counters["game_wall_ms"] = gw.mean;
    state.counters["spin_cpu_ms"] = sc.mean;
    state.counters["spin_cpu_p99"] = sc.p99;
    state.counters["spin_wall_ms"] = sw.mean;
    state.counters["spin_wall_p99"] = sw.p99;
    state.counters["spin_vs_game"] = gc.mean > 0 ? sc.mean / gc.mean : 0;
    state.counters["turning_share"] = spinningShare;
    ads.reset();
    if (dir) std::system((std::string("rm -rf ") + dir).c_str());
}
BENCHMARK(BM_SpinFrameVsGame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
