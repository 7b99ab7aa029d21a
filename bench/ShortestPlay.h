#pragma once
// Headless campaign benchmarks play each level by the solver's shortest
// winning order, solved once per level file.

#include <map>
#include <string>
#include <vector>

#include "app/LevelRun.h"
#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace lf::bench {

inline const std::vector<std::string>& Order(const LevelFile& level) {
    static std::map<std::string, std::vector<std::string>> cache;
    auto it = cache.find(level.source);
    if (it == cache.end()) it = cache.emplace(level.source, Solve(level).shortest).first;
    return it->second;
}

// Plays the open level by its shortest order, then presses the win popup's continue.
inline bool PlayOne(LevelRun& run) {
    const LevelFile* level = run.play().level();
    if (!level) return false;
    for (const std::string& step : Order(*level)) {
        bool tap = false;
        int room = 0;
        ScriptedPlay::ParseStep(step, tap, room);
        if (run.Step(tap, room) != ScriptedPlay::StepResult::Done) break;
    }
    return run.Won() && run.WaitForPopup() && run.Continue();
}

}  // namespace lf::bench
