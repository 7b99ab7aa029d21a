// A long headless campaign through the game scene (2,000 levels from a new install, each won by
// the solver's shortest order, continue after each) watching the heap: bytes the allocator holds
// in use (mallinfo2) after each level. Reports the growth per level over the run, measured from
// level 300 on: the first pass through the shipped levels fills caches that are meant to stay and
// are bounded by the content (each level file parsed once, pictures at their sizes, skeletons),
// and from level 229 on the game draws its levels from that same pool. A flat game reports about 0.
//
//   build/release/bench/bench_memory_soak [--benchmark_counters_tabular=true]
//   LF_SOAK_LEVELS=500 build/release/bench/bench_memory_soak   (a shorter run)
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/LevelRun.h"
#include "bench/ShortestPlay.h"
#include "engine/base/Log.h"
#include "engine/scene/Ref.h"
#include "engine/storage/KeyValueStore.h"
#include "game/board/LevelFile.h"
#include "game/board/LevelSelection.h"
#include "game/board/Solver.h"
#include "game/core/FirstRunDefaults.h"

namespace {

using lf::bench::Order;
using lf::bench::PlayOne;

// Every shipped level solved before the measured run, so the benchmark's own cache is not counted.
void SolveEveryShippedLevel() {
    for (int n = lf::LevelSelection::kFirstLevel; n <= lf::LevelSelection::kLastLevel; ++n) {
        std::string error;
        auto level = lf::LoadLevelFile(lf::LevelSelection::AssetFile(n), error);
        if (level) Order(*level);
    }
}

double HeapInUse() {
    struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

void BM_CampaignMemory(benchmark::State& state) {
    lf::Log::SetConsoleLevel(lf::Log::Level::Error);
    int levels = 2000;
    if (const char* n = std::getenv("LF_SOAK_LEVELS"); n && std::atoi(n) > 300) levels = std::atoi(n);
    const int from = 300;
    SolveEveryShippedLevel();
    for (auto _ : state) {
        lf::Store::Install(std::make_unique<lf::MemoryStore>());
        lf::FirstRunDefaults::Apply();
        lf::LevelRun run(7);
        std::string error;
        if (!run.Open(nullptr, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Least squares over (level, heap) from `from` on: one noisy sample does not decide it.
        double sx = 0, sy = 0, sxx = 0, sxy = 0, n = 0, atFrom = 0, atEnd = 0;
        // Objects and components alive: a growing count names scene objects left behind.
        double handlesFrom = 0;
        for (int i = 1; i <= levels; ++i) {
            if (!PlayOne(run)) {
                state.SkipWithError(("level " + std::to_string(i) + " of the run was not won").c_str());
                return;
            }
            if (i < from) continue;
            const double heap = HeapInUse();
            if (i == from) {
                atFrom = heap;
                handlesFrom = static_cast<double>(lf::HandleTable::LiveCount());
            }
            atEnd = heap;
            sx += i, sy += heap, sxx += double(i) * i, sxy += i * heap, n += 1;
        }
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        state.counters["bytes_per_level"] = slope;
        state.counters["heap_growth_KiB"] = (atEnd - atFrom) / 1024.0;
        state.counters["heap_end_MiB"] = atEnd / (1024.0 * 1024.0);
        state.counters["levels"] = levels;
        state.counters["live_handles_growth"] = static_cast<double>(lf::HandleTable::LiveCount()) - handlesFrom;
        // For a heap profiler (heaptrack): end here with the game still running, so that what it
        // holds shows as not freed; two lengths of run compared name what grows.
        if (std::getenv("LF_SOAK_EXIT_RUNNING")) std::exit(0);
    }
    lf::Store::Install(nullptr);
}
BENCHMARK(BM_CampaignMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
