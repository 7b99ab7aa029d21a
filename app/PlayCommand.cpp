/*
 * Plays one level from the command line and prints a JSON report. Arguments and the level file are
 * checked first, so bad ones end with status 2 before a store or engine exists. Then the store is
 * chosen and prepared, the steps are played, and the report is filled in stages, since each later
 * stage changes what the game would answer. Problems with saving are looked at last, after the
 * report is out.
 */
#include "app/PlayCommand.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelRun.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/base/AssetLocation.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/FirstRunDefaults.h"
#include "game/board/LevelFile.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/Hint.h"
#include "game/levelflow/ScriptedPlay.h"

namespace lf {

namespace {

// The whole text must be a number from 1 up: "12" gives 12, while "0", "12a" or a number too large
// for int gives nothing and is then taken as a file path.
std::optional<int> LevelNumber(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size() || v < 1) return std::nullopt;
    return v;
}

}  // namespace

int RunPlayCommand(const CommandLine& cl, std::FILE* out, std::FILE* err) {
    const auto& w = cl.words;  // w[0] == "play"
    if (w.size() < 2) {
        std::fputs("usage: lanternfall play LEVEL [drag:R | tap:R | key:NAME | pad:BUTTON ...] [--hint] [--data-dir DIR] "
                   "[--seed N]\n",
                   err);
        return 2;
    }
    struct Step {
        bool tap;
        int room;
        std::string key;  // key:NAME (SDL's key name) or pad:BUTTON, through the keyboard's own path
        bool pad = false;
    };
    // All steps are parsed before the first is played, so a mistake in the last one leaves the
    // store untouched.
    std::vector<Step> steps;
    for (size_t i = 2; i < w.size(); ++i) {
        Step s{};
        const std::string& word = w[i];
        // A word with an unknown key name is not rejected here; it falls through to ParseStep like
        // any other word.
        if (word.starts_with("key:") && InputSystem::IsKeyName(word.substr(4))) {
            s.key = word.substr(4);
        } else if (word.starts_with("pad:") && InputSystem::IsPadButtonName(word.substr(4))) {
            s.key = word.substr(4);
            s.pad = true;
        } else if (!ScriptedPlay::ParseStep(word, s.tap, s.room)) {
            std::fprintf(err,
                         "lanternfall play: bad step '%s' (expected drag:R or tap:R, R a room number from 0, "
                         "key:NAME or pad:BUTTON)\n",
                         word.c_str());
            return 2;
        }
        steps.push_back(s);
    }

    const std::optional<int> number = LevelNumber(w[1]);
    const std::string path =
        number ? AssetLocation::Dir() + "/levels/" + LevelFileName(*number) : w[1];
    std::string error;
    // Read even for a number, although the scene then loads that level itself: an unreadable level
    // is caught here with a clear message.
    auto file = LoadLevelFile(path, error);
    if (!file) {
        std::fprintf(err, "lanternfall play: %s\n", error.c_str());
        return 2;
    }
    auto level = std::make_shared<const LevelFile>(std::move(*file));

    // Declared before `run`, so it is destroyed after it and the engine shuts down with this run's
    // store still in place.
    const RunStore store(cl, "play", err);
    // A new install's store, then the level asked for as the one the player is on.
    FirstRunDefaults::Apply();
    // Two of the keys are one lower than the level asked for: `play 12` stores 12 under
    // LEVELNUMBER, and 11 under LEVELTEXT and as the current level. A level file leaves these keys
    // as they are.
    if (number) {
        Data::SetInt(Constants::LEVELNUMBER, *number);
        Data::SetInt(Constants::LEVELTEXT, *number - 1);
        Data::SetCurrentLevel(*number - 1);
    }

    LevelRun run(cl.seed.value_or(EngineConfig{}.seed));
    std::string loadError;
    // A number is played as the game meets it (through the level selection); a file is installed as given.
    if (!run.Open(number ? nullptr : level, loadError)) {
        std::fprintf(err, "lanternfall play: %s\n", loadError.c_str());
        return 2;
    }
    // Counts the accepted steps, including the one that ends the level. If the second of three is
    // refused, this stays 1; if the second ends the level, it is 2 and the third is not played.
    int done = 0;
    for (const Step& s : steps) {
        const auto result = s.key.empty() ? run.Step(s.tap, s.room)
                            : s.pad       ? run.play().Pad(s.key)
                                          : run.play().Key(s.key);
        if (result == ScriptedPlay::StepResult::Refused) break;
        ++done;
        if (result == ScriptedPlay::StepResult::Ended) break;
    }
    auto report = nlohmann::ordered_json::parse(run.play().ReportJson(done));
    // Asked of the live board, before any popup or next level changes it.
    if (cl.hint)
        if (GameController* gc = run.play().controller())
            if (auto move = LiveHint(*gc)) report["hint"] = *move;
    if (run.Won() || run.Lost()) run.WaitForPopup();
    report["coins"] = Data::CoinTotal();
    // A next level that fails to start is only reported; the exit status does not change. The
    // store keys are read after this, the coins before it.
    if (cl.continueAfter && (run.Won() || run.Lost()) && !run.Continue())
        std::fprintf(err, "lanternfall play: the next level did not start\n");
    report["store"] = nlohmann::ordered_json::parse(LevelRun::StoreJson(true));
    std::fprintf(out, "%s\n", report.dump().c_str());
    std::fflush(out);
    if (const KeyValueStore& kept = Store::Current(); kept.LostWrites() > 0) {
        std::fprintf(err, "lanternfall play: progress could not be saved (%s); the store above was not kept\n",
                     kept.SaveProblem().c_str());
        return 1;
    }
    // True for a run in memory as well, where no saving was asked for; only a named store that
    // could not be opened ends here with 1.
    if (!store.Saving()) {
        std::fprintf(err, "lanternfall play: nothing of this run was saved\n");
        return 1;
    }
    return 0;
}

}  // namespace lf
