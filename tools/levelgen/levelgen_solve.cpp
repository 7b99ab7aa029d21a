// Solves level files named on the command line, or, with --stdin, one level
// JSON per input line; prints one report line per level (the solve command's
// JSON, or {"error": "..."}), plus the design problems of each level and
// whether a greedy player (always the move that leaves him strongest) wins.
#include <cstdio>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace {

bool GreedyWins(const lf::LevelFile& level) {
    std::vector<std::string> steps;
    for (int guard = 0; guard < 200; ++guard) {
        int bestPower = 0;
        std::string best;
        for (int r = 0; r < lf::kMaxRoomsPerTower; ++r) {
            std::vector<std::string> trial = steps;
            trial.push_back("drag:" + std::to_string(r));
            const lf::ReplayResult res = lf::Replay(level, trial);
            if (res.refused.back() || res.outcome == lf::PlayOutcome::Lost) continue;
            if (res.outcome == lf::PlayOutcome::Won) return true;
            // A move that changes nothing leaves the power as it was; skip it.
            const lf::ReplayResult before = lf::Replay(level, steps);
            if (res.power == before.power && res.visitRooms == before.visitRooms && res.hasKey == before.hasKey &&
                res.visitTower == before.visitTower)
                continue;
            if (best.empty() || res.power > bestPower) {
                bestPower = res.power;
                best = trial.back();
            }
        }
        if (best.empty()) return false;
        steps.push_back(best);
    }
    return false;
}

void Report(const std::optional<lf::LevelFile>& level, const std::string& error) {
    if (!level) {
        std::printf("%s\n", nlohmann::json{{"error", error}}.dump().c_str());
        return;
    }
    const lf::SolveResult r = lf::Solve(*level);
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(lf::SolveReportJson(*level, r));
    j["design_problems"] = lf::DesignProblems(*level);
    j["decision_points"] = r.decisionPoints;
    j["greedy_wins"] = GreedyWins(*level);
    std::printf("%s\n", j.dump().c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    bool fromStdin = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stdin") {
            fromStdin = true;
            continue;
        }
        std::string error;
        auto level = lf::LoadLevelFile(arg, error);
        Report(level, error);
    }
    if (fromStdin) {
        std::string line;
        int n = 0;
        while (std::getline(std::cin, line)) {
            if (line.empty()) continue;
            std::string error;
            auto level = lf::ParseLevelFile(line, "stdin-" + std::to_string(++n) + ".json", error);
            Report(level, error);
        }
    }
    return 0;
}
