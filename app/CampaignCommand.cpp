/*
 * Plays levels in a row with nobody at the controls: it asks the solver for an order, feeds those
 * steps to the run one by one, waits for the win popup and continues to the next level. Each round
 * prints one JSON line and flushes it; the loop then stops if a write to the store was lost or the
 * level was not won. The store is opened before the run, since the run carries on from what the
 * store holds.
 */
#include "app/CampaignCommand.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "app/LevelRun.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Math.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/FirstRunDefaults.h"
#include "game/units/LevelMap.h"
#include "game/levelflow/LevelRoot.h"
#include "game/levelflow/GameController.h"
#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace lf {

int RunCampaignCommand(const CommandLine& cl, std::FILE* out, std::FILE* err) {
    const auto& w = cl.words;  // w[0] == "campaign"
    int count = 0;
    if (w.size() == 2) {
        // The whole word must be a number: for "3x" parsing stops at the x, so count goes back to
        // 0 and the usage text is printed.
        auto [p, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), count);
        if (ec != std::errc{} || p != w[1].data() + w[1].size()) count = 0;
    }
    if (w.size() != 2 || count < 1) {
        std::fputs("usage: lanternfall campaign COUNT [--data-dir DIR] [--seed N]  (COUNT a number from 1)\n", err);
        return 2;
    }
    const RunStore store(cl, "campaign", err);
    FirstRunDefaults::Apply();  // a new install starts as the loading scene would start it

    LevelRun run(cl.seed.value_or(EngineConfig{}.seed));
    std::string error;
    if (!run.Open(nullptr, error)) {
        std::fprintf(err, "lanternfall campaign: %s\n", error.c_str());
        return 2;
    }
    for (int i = 0; i < count; ++i) {
        nlohmann::ordered_json line;
        line["asset"] = run.Asset();
        // Read before the steps are played, so it names this level and not the next; a stored 0
        // shows as 1.
        line["display"] = sat::Add(Data::GetInt(Constants::LEVELTEXT, 0), 1);
        const LevelFile* level = run.play().level();
        SolveResult solved = level ? Solve(*level) : SolveResult{};
        int done = 0;
        for (const std::string& step : solved.shortest) {
            bool tap = false;
            int room = 0;
            if (!ScriptedPlay::ParseStep(step, tap, room)) break;
            auto r = run.Step(tap, room);
            if (r == ScriptedPlay::StepResult::Refused) break;
            ++done;
            if (r == ScriptedPlay::StepResult::Ended) break;
        }
        // The popup is waited for only after a win, and Continue below needs it up.
        bool won = run.Won() && run.WaitForPopup();
        line["outcome"] = won ? "won" : run.Lost() ? "lost" : "playing";
        line["coins"] = Data::CoinTotal();
        if (won && !run.Continue()) {
            std::fprintf(err, "lanternfall campaign: the next level did not start\n");
            won = false;
        }
        // Taken after Continue, so it shows the store once the game has moved on, while the coins
        // above were read before that.
        line["store"] = nlohmann::ordered_json::parse(LevelRun::StoreJson(false));
        std::fprintf(out, "%s\n", line.dump().c_str());
        std::fflush(out);
        // A line reported as played must also be kept: stop at the first refused write.
        if (const KeyValueStore& kept = Store::Current(); kept.LostWrites() > 0) {
            std::fprintf(err, "lanternfall campaign: progress could not be saved (%s); the last line was not kept\n",
                         kept.SaveProblem().c_str());
            return 1;
        }
        if (!won) {
            if (!solved.winnable)
                std::fprintf(err, "lanternfall campaign: the solver finds no winning order for asset %d\n", run.Asset());
            return 1;
        }
    }
    if (!store.Saving()) {
        std::fprintf(err, "lanternfall campaign: nothing of this run was saved\n");
        return 1;
    }
    return 0;
}

}  // namespace lf
