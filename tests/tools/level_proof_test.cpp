// Every shipped level, proven through the real game: the solver's shortest
// winning order, played by the `play` command (real scene, real input path),
// must win with the power the solver predicts, and its losing order must end
// the way the solver says. A disagreement is a fault in the game or the solver.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PlayCommand.h"
#include "tests/app/CommandOutput.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Log.h"
#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace lf {
namespace {

constexpr int kLevels = 228;

std::string LevelPath(int n) { return std::string(LF_ASSET_DIR) + "/levels/Level" + std::to_string(n) + ".json"; }

// Runs `lanternfall play` in this process and returns its JSON report.
nlohmann::json Play(int level, const std::vector<std::string>& steps, const std::filesystem::path& dataDir) {
    std::vector<std::string> args{"play", std::to_string(level)};
    args.insert(args.end(), steps.begin(), steps.end());
    args.insert(args.end(), {"--data-dir", dataDir.string(), "--seed", "1"});
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    EXPECT_TRUE(cl) << error;
    if (!cl) return {};
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int status = RunPlayCommand(*cl, out, err);
    std::string text = test::ReadAll(out);
    std::fclose(err);
    EXPECT_EQ(status, 0);
    auto j = nlohmann::json::parse(text, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << text;
    return j;
}

const char* OutcomeText(PlayOutcome o) {
    switch (o) {
        case PlayOutcome::Won: return "won";
        case PlayOutcome::Lost: return "lost";
        case PlayOutcome::Playing: return "playing";
    }
    return "?";
}

class LevelProof : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Log::SetConsoleLevel(Log::Level::Error);
        dataDir = std::filesystem::temp_directory_path() /
                  ("lf-proof-" + std::to_string(GetParam()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dataDir);
        Log::SetConsoleLevel(Log::Level::Info);
    }
    std::filesystem::path dataDir;
};

TEST_P(LevelProof, SolverOrdersPlayOutInTheRealGame) {
    const int n = GetParam();
    std::string error;
    auto level = LoadLevelFile(LevelPath(n), error);
    ASSERT_TRUE(level) << error;
    SolveResult solved = Solve(*level);
    ASSERT_TRUE(solved.complete);
    ASSERT_TRUE(solved.winnable);

    ReplayResult predictedWin = Replay(*level, solved.shortest);
    nlohmann::json won = Play(n, solved.shortest, dataDir / "win");
    ASSERT_TRUE(won.is_object());
    EXPECT_EQ(won["outcome"], "won") << "shortest order " << nlohmann::json(solved.shortest).dump();
    EXPECT_EQ(won["steps_done"], static_cast<int>(solved.shortest.size()));
    EXPECT_EQ(won["hero"]["power"], predictedWin.power);

    if (solved.losingOrder.empty()) {
        EXPECT_LT(n, 6) << "from level 6 on some order must not win";
        return;
    }
    ReplayResult predictedLoss = Replay(*level, solved.losingOrder);
    nlohmann::json lost = Play(n, solved.losingOrder, dataDir / "lose");
    ASSERT_TRUE(lost.is_object());
    EXPECT_EQ(lost["outcome"], OutcomeText(predictedLoss.outcome))
        << "order " << nlohmann::json(solved.losingOrder).dump() << ": " << solved.losingReason;
    EXPECT_NE(lost["outcome"], "won");
    // A hero beaten in a fight ends at 0, one a trap took below zero keeps what is left;
    // a stuck one keeps the power the solver predicts.
    if (predictedLoss.outcome == PlayOutcome::Lost) EXPECT_LE(lost["hero"]["power"].get<int>(), 0);
    else EXPECT_EQ(lost["hero"]["power"], predictedLoss.power);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelProof, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace lf
