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

#include "bench/WindowedGame.h"
#include "engine/render/Renderer.h"
#include "game/levelflow/GameSceneBuilder.h"

namespace {

using lf::bench::Figures;
using lf::bench::Summarise;
using lf::bench::Timed;

void BM_GameFrameVsBare(benchmark::State& state) {
    lf::bench::WindowedGame game(state);
    if (!game.ok()) return;
    lf::Engine& engine = game.engine();
    lf::RenderSystem* render = &game.render();
    engine.world().LoadSceneNow(lf::kGameSceneName);
    engine.StepFrames(360);  // the fade and the opening pans: level 1 at rest

    constexpr int kFrames = 600;
    Timed whole, part, bare;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) whole.Frame([&] { engine.Step(1.0 / 60); });
        // The same frames as the game draws them: only what changed, nothing when nothing did.
        render->alwaysDraw = false;
        for (int i = 0; i < kFrames; ++i) part.Frame([&] { engine.Step(1.0 / 60); });
        render->alwaysDraw = true;
        lf::Renderer& r = *render->renderer();
        for (int i = 0; i < kFrames; ++i)
            bare.Frame([&] {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                }
                r.Clear({0.2f, 0.3f, 0.4f, 1});
                r.Present();
            });
    }
    Figures gc = Summarise(whole.cpu), gw = Summarise(whole.wall), bc = Summarise(bare.cpu), bw = Summarise(bare.wall);
    state.counters["game_cpu_ms"] = gc.mean;
    state.counters["game_cpu_p99"] = gc.p99;
    state.counters["game_wall_ms"] = gw.mean;
    state.counters["game_wall_p99"] = gw.p99;
    Figures pc = Summarise(part.cpu), pw = Summarise(part.wall);
    state.counters["drawn_cpu_ms"] = pc.mean;
    state.counters["drawn_cpu_p99"] = pc.p99;
    state.counters["drawn_wall_p99"] = pw.p99;
    state.counters["drawn_cpu_ratio"] = bc.mean > 0 ? pc.mean / bc.mean : 0;
    state.counters["bare_cpu_ms"] = bc.mean;
    state.counters["bare_wall_ms"] = bw.mean;
    state.counters["cpu_ratio"] = bc.mean > 0 ? gc.mean / bc.mean : 0;
    state.counters["draw_calls"] = render->renderer()->drawCalls();
}
BENCHMARK(BM_GameFrameVsBare)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
