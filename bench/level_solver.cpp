// How long the solver takes over the shipped levels, and over the largest one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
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

// Every state a player can reach in the level (the moves of each, from the
// start), told apart as the solver does.
std::vector<std::vector<std::string>> ReachableStates(const lf::LevelFile& level) {
    std::vector<std::vector<std::string>> out;
    std::set<std::string> seen;
    std::vector<std::vector<std::string>> todo{{}};
    while (!todo.empty()) {
        std::vector<std::string> steps = std::move(todo.back());
        todo.pop_back();
        const lf::ReplayResult at = lf::Replay(level, steps);
        if (at.outcome != lf::PlayOutcome::Playing || !seen.insert(at.board).second) continue;
        out.push_back(steps);
        const int rooms = at.visitRooms[static_cast<size_t>(at.visitTower)];
        for (int r = 0; r < rooms; ++r) {
            auto next = steps;
            next.push_back("drag:" + std::to_string(r));
            todo.push_back(std::move(next));
        }
    }
    return out;
}

// The hint's solve from the live board: every reachable state of every
// shipped level is timed once, and the slowest is measured. The search from a
// state only visits what can follow it, so the start of a level is usually
// its worst, but all are checked.
void BM_HintWorstReachableState(benchmark::State& state) {
    const lf::LevelFile* worstLevel = nullptr;
    lf::BoardState worst;
    std::vector<std::string> worstSteps;
    double worstSeconds = -1;
    size_t reachable = 0;
    for (const auto& level : Levels()) {
        for (const auto& steps : ReachableStates(level)) {
            ++reachable;
            const lf::BoardState s = lf::Replay(level, steps).state;
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(lf::Hint(level, s));
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (seconds > worstSeconds) {
                worstSeconds = seconds;
                worstLevel = &level;
                worst = s;
                worstSteps = steps;
            }
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(lf::Hint(*worstLevel, worst));
    std::string label = worstLevel ? worstLevel->Name() : "";
    for (const auto& s : worstSteps) label += " " + s;
    state.SetLabel(label);
    state.counters["reachable_states"] = static_cast<double>(reachable);
    state.counters["states_searched"] = static_cast<double>(lf::SolveFrom(*worstLevel, worst).states);
}
BENCHMARK(BM_HintWorstReachableState)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
