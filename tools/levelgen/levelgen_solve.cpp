// Solves level files named on the command line, or, with --stdin, one level
// JSON per input line; prints one report line per level (the solve command's
// JSON, or {"error": "..."}), plus the design problems of each level.
#include <cstdio>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/levelflow/LevelFile.h"
#include "game/levelflow/Solver.h"

namespace {

void Report(const std::optional<lf::LevelFile>& level, const std::string& error) {
    if (!level) {
        std::printf("%s\n", nlohmann::json{{"error", error}}.dump().c_str());
        return;
    }
    const lf::SolveResult r = lf::Solve(*level);
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(lf::SolveReportJson(*level, r));
    j["design_problems"] = lf::DesignProblems(*level);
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
