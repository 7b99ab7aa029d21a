// How long the solver takes over the shipped levels, and over the largest one.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace {

const std::vector<lf::LevelFile>& Levels() {
    static const std::vector<lf::LevelFile> levels = [] {
        std::vector<lf::LevelFile> out;
        for (int n = 1; n <= 228; ++n) {
            std::string error;
            if (auto l = lf::LoadLevelFile(std::string(LF_ASSET_DIR) + "/levels/" + lf::LevelFileName(n), error))
                out.push_back(std::move(*l));
        }
        return out;
    }();
    return levels;
}

void BM_LoadAllLevels(benchmark::State& state) {
    for (auto _ : state) {
        for (int n = 1; n <= 228; ++n) {
            std::string error;
            auto l = lf::LoadLevelFile(std::string(LF_ASSET_DIR) + "/levels/" + lf::LevelFileName(n), error);
            benchmark::DoNotOptimize(l);
        }
    }
}
BENCHMARK(BM_LoadAllLevels)->Unit(benchmark::kMillisecond);

void BM_SolveAllLevels(benchmark::State& state) {
    uint64_t states = 0;
    for (auto _ : state) {
        states = 0;
        for (const auto& level : Levels()) states += lf::Solve(level).states;
    }
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);

void BM_SolveLargestLevel(benchmark::State& state) {
    const lf::LevelFile* largest = nullptr;
    uint64_t most = 0;
    for (const auto& level : Levels()) {
        const uint64_t s = lf::Solve(level).states;
        if (s >= most) {
            most = s;
            largest = &level;
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(lf::Solve(*largest));
    state.SetLabel(largest ? largest->Name() : "");
    state.counters["states"] = static_cast<double>(most);
}
BENCHMARK(BM_SolveLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
