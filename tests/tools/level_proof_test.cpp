// Every shipped level, proven through the real game: the solver's shortest
// winning order, played by the `play` command (real scene, real input path),
// must win with the power the solver predicts, and its losing order must end
// the way the solver says. A disagreement is a fault in the game or the solver.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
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
    args.insert(args.end(), {"--data-dir", dataDir.string(), "--seed", "1", "--hint"});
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
    EXPECT_FALSE(won.contains("hint")) << "a hint after the level is won";

    // A hint asked of the live board off the winning path: the live towers
    // give the solver the state the replay predicts, and following the hints
    // from there wins in the real game.
    std::vector<std::string> side;
    const int rooms = static_cast<int>(level->visitTowers.front().rooms.size());
    for (int r = 0; side.empty() && r < rooms; ++r) {
        const std::vector<std::string> probe{"drag:" + std::to_string(r)};
        if (probe == std::vector<std::string>{solved.shortest.front()}) continue;
        const ReplayResult at = Replay(*level, probe);
        if (!at.refused.back() && at.outcome == PlayOutcome::Playing && SolveFrom(*level, at.state).winnable) side = probe;
    }
    if (side.empty()) side.assign(solved.shortest.begin(), solved.shortest.begin() + static_cast<std::ptrdiff_t>(solved.shortest.size() / 2));
    const ReplayResult there = Replay(*level, side);
    const std::optional<std::string> expected = Hint(*level, there.state);
    nlohmann::json asked = Play(n, side, dataDir / "hint");
    ASSERT_TRUE(asked.is_object());
    ASSERT_TRUE(expected) << nlohmann::json(side).dump();
    EXPECT_EQ(asked.value("hint", std::string("(none)")), *expected) << "after " << nlohmann::json(side).dump();
    std::vector<std::string> followed = side;
    for (ReplayResult at = there; at.outcome == PlayOutcome::Playing && followed.size() < 64;) {
        const std::optional<std::string> move = Hint(*level, at.state);
        if (!move) break;
        followed.push_back(*move);
        at = Replay(*level, followed);
    }
    nlohmann::json hinted = Play(n, followed, dataDir / "hinted");
    ASSERT_TRUE(hinted.is_object());
    EXPECT_EQ(hinted["outcome"], "won") << "hints followed: " << nlohmann::json(followed).dump();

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
    if (predictedLoss.outcome == PlayOutcome::Lost || !SolveFrom(*level, predictedLoss.state).winnable) {
        EXPECT_FALSE(lost.contains("hint")) << "a hint on a board that can no longer be won";
    }
    // A hero beaten in a fight ends at 0, one a trap took below zero keeps what is left;
    // a stuck one keeps the power the solver predicts.
    if (predictedLoss.outcome == PlayOutcome::Lost) EXPECT_LE(lost["hero"]["power"].get<int>(), 0);
    else EXPECT_EQ(lost["hero"]["power"], predictedLoss.power);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelProof, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace lf
