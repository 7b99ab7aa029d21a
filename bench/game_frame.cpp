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
// Also counted: the output pixels each of SDL's drawing paths takes in a whole frame
// (whole_<path>_kpx, calls in whole_<path>_calls) and in a frame as drawn (drawn_<path>_kpx,
// mean over the frames that drew), the commands a whole frame took from the retained layer
// (layer_commands, mean) and the layer's builds over the run. LF_BENCH_TOP=N lists the N
// slowest calls of a whole frame (each flushed and timed on its own).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/WindowedGame.h"
#include "engine/render/Renderer.h"
#include "game/levelflow/GameSceneBuilder.h"

namespace {

using lf::bench::Figures;
using lf::bench::Summarise;
using lf::bench::Timed;
using Path = lf::Renderer::Path;

void AddPaths(benchmark::State& state, const std::string& prefix, const lf::Renderer::PathStats& s, double frames) {
    for (int p = 0; p < static_cast<int>(Path::Count); ++p) {
        std::string name = prefix + lf::Renderer::PathName(static_cast<Path>(p));
        state.counters[name + "_kpx"] = frames > 0 ? s.pixels[p] / frames / 1000 : 0;
        state.counters[name + "_calls"] = frames > 0 ? s.calls[p] / frames : 0;
    }
}

void PrintTop(const lf::Renderer& r, int n) {
    std::vector<lf::Renderer::LoggedCall> calls = r.loggedCalls();
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.pixels > b.pixels; });
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.ms > b.ms; });
    double total = 0;
    for (const auto& c : calls) total += c.ms;
    std::fprintf(stderr, "%zu calls, %.3f ms flushed one by one; by time:\n", calls.size(), total);
    std::fprintf(stderr, "%5s %-13s %7s %9s %8s %11s %s\n", "index", "path", "ms", "kpx", "rgba", "source", "destination");
    for (int i = 0; i < n && i < static_cast<int>(calls.size()); ++i) {
        const auto& c = calls[static_cast<size_t>(i)];
        std::fprintf(stderr, "%5d %-13s %7.3f %9.1f %08x %5dx%-5d %.1f,%.1f %.1fx%.1f\n", c.index, lf::Renderer::PathName(c.path), c.ms,
                     c.pixels / 1000, c.rgba, c.srcW, c.srcH, c.dstX, c.dstY, c.dstW, c.dstH);
    }
    double byPath[static_cast<int>(Path::Count)] = {};
    for (const auto& c : calls) byPath[static_cast<int>(c.path)] += c.ms;
    for (int p = 0; p < static_cast<int>(Path::Count); ++p)
        std::fprintf(stderr, "  %-13s %.3f ms\n", lf::Renderer::PathName(static_cast<Path>(p)), byPath[p]);
}

void BM_GameFrameVsBare(benchmark::State& state) {
    lf::bench::WindowedGame game(state);
    if (!game.ok()) return;
    lf::Engine& engine = game.engine();
    lf::RenderSystem* render = &game.render();
    engine.world().LoadSceneNow(lf::kGameSceneName);
    engine.StepFrames(360);  // the fade and the opening pans: level 1 at rest

    constexpr int kFrames = 600;
    Timed whole, part, bare;
    lf::Renderer& r = *render->renderer();
    const int top = std::getenv("LF_BENCH_TOP") ? std::atoi(std::getenv("LF_BENCH_TOP")) : 0;
    lf::Renderer::PathStats wholePaths, drawnPaths;
    int drawnFrames = 0;
    double prefix = 0, layered = 0;
    auto add = [](lf::Renderer::PathStats& sum, const lf::Renderer::PathStats& s) {
        for (int p = 0; p < static_cast<int>(Path::Count); ++p) sum.pixels[p] += s.pixels[p], sum.calls[p] += s.calls[p];
    };
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            r.logCalls = top > 0 && i == kFrames - 1;
            whole.Frame([&] { engine.Step(1.0 / 60); });
            add(wholePaths, r.pathStats());
            prefix += r.unchangedPrefix();
            layered += r.layerCommands();
        }
        if (top > 0) PrintTop(r, top);
        r.logCalls = false;
        // The same frames as the game draws them: only what changed, nothing when nothing did.
        render->alwaysDraw = false;
        for (int i = 0; i < kFrames; ++i) {
            int before = render->framesDrawn();
            part.Frame([&] { engine.Step(1.0 / 60); });
            if (render->framesDrawn() != before) add(drawnPaths, r.pathStats()), ++drawnFrames;
        }
        render->alwaysDraw = true;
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
    state.counters["drawn_frames"] = drawnFrames;
    state.counters["unchanged_prefix"] = prefix / kFrames;
    state.counters["layer_commands"] = layered / kFrames;
    state.counters["layer_builds"] = r.layerBuilds();
    state.counters["baked_tints"] = r.bakedTints();
    AddPaths(state, "whole_", wholePaths, kFrames);
    AddPaths(state, "drawn_", drawnPaths, drawnFrames);
}
BENCHMARK(BM_GameFrameVsBare)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
