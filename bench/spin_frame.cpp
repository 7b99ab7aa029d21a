// Frame cost of the lucky-spin scene while its wheel turns, against the game
// scene's frame (level 1 at rest) in the same run, window and renderer, at
// 1080x1920. Each wheel frame is one of a spin's 3 s; the wheel is restarted
// with a fresh credit whenever it stops, so every measured frame turns it.
// Counters: CPU of the process's threads and wall time per frame, mean and
// p99, in ms, and spin_vs_game, the wheel frame's CPU over the game frame's.
// Needs a display:
//   taskset -c 0,1 xvfb-run -s "-screen 0 1080x1920x24" build/release/bench/bench_spin_frame
#include <benchmark/benchmark.h>

#include "bench/WindowedGame.h"
#include "engine/ui/PrizeWheel.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/SceneNames.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/spin/SpinManager.h"

namespace {

using lf::bench::Figures;
using lf::bench::Summarise;
using lf::bench::Timed;

void BM_SpinFrameVsGame(benchmark::State& state) {
    // No interstitial over the wheel.
    lf::bench::WindowedGame window(state, [] { lf::Data::SetString(lf::AD_KEY::ANDROID_IS_FULL, "0"); });
    if (!window.ok()) return;
    lf::Engine& engine = window.engine();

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
}
BENCHMARK(BM_SpinFrameVsGame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
