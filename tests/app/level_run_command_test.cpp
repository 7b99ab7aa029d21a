// `play` through the game scene (coins, store, --continue) and `campaign`.

#include <gtest/gtest.h>

#include "tests/app/CommandOutput.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CampaignCommand.h"
#include "app/PlayCommand.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace lf {
namespace {

using test::Output;

using test::RunCommand;

// Loads a shipped level and returns the solver's shortest winning steps, in the text form `play`
// takes as arguments. A load failure only marks the test failed: the function then returns an
// empty list, and the caller still runs `play`, with no steps.
std::vector<std::string> Shortest(int level) {
    std::string error;
    auto file = LoadLevelFile(std::string(LF_ASSET_DIR) + "/levels/" + LevelFileName(level), error);
    EXPECT_TRUE(file) << error;
    return file ? Solve(*file).shortest : std::vector<std::string>{};
}

// Gives each test a data folder of its own and runs the commands on it inside the test process.
// The store is process-wide, reached through Store::Current(), so a test that opens it directly
// must install nullptr again before the next command opens the folder.
class LevelRunCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleLevel(Log::Level::Error);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep tests that run in parallel off each other's store.
        // Clearing the folder first matters when an earlier process with the same id left one
        // behind.
        dir = (std::filesystem::temp_directory_path() /
               ("lf-run-" + std::string(info->name()) + "-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        // The store is dropped before its folder goes, so none stays current for files that no
        // longer exist.
        Store::Install(nullptr);
        std::filesystem::remove_all(dir);
        Log::SetConsoleLevel(Log::Level::Info);
    }
    // Builds the argument list in a fixed order: Play(3, {"drag:0"}, {"--continue"}) runs `play 3
    // drag:0 --data-dir <dir> --seed 5 --continue`. The fixed seed lets two runs be compared text
    // for text.
    Output Play(int level, std::vector<std::string> steps, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"play", std::to_string(level)};
        args.insert(args.end(), steps.begin(), steps.end());
        args.insert(args.end(), {"--data-dir", dir, "--seed", "5"});
        args.insert(args.end(), extra.begin(), extra.end());
        return RunCommand(&RunPlayCommand, args);
    }
    // The folder is not emptied between calls, so a second call within one test goes on from the
    // progress the first one stored.
    Output Campaign(int count) { return RunCommand(&RunCampaignCommand, {"campaign", std::to_string(count), "--data-dir", dir}); }
    std::string dir;
};

TEST_F(LevelRunCommandTest, AWonLevelReportsThePaidCoinsAndTheStoreWithoutContinuing) {
    Output o = Play(1, Shortest(1));
    ASSERT_EQ(o.status, 0) << o.err;
    auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["outcome"], "won");
    EXPECT_EQ(j["coins"], 50);
    // The whole store object is compared, so an additional key would fail too. Without --continue
    // the win is paid but LevelNumber is still 1 and Leveltext still 0.
    EXPECT_EQ(j["store"], nlohmann::json::parse(R"({"CURRENT_LEVEL":1,"Leveltext":0,"LevelNumber":1,"nmy":0,"count":0})"));
}

TEST_F(LevelRunCommandTest, ContinuingAfterLevel227LoadsLevel228AndBeginsTheRandomCycle) {
    Output o = Play(227, Shortest(227), {"--continue"});
    ASSERT_EQ(o.status, 0) << o.err;
    auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["level"], "Level227");
    EXPECT_EQ(j["outcome"], "won");
    EXPECT_EQ(j["coins"], 50);
    // The report names the level that was played, 227, while its store already holds the state
    // after continuing: LevelNumber 228 with CURRENT_LEVEL one below it.
    EXPECT_EQ(j["store"]["LevelNumber"], 228);
    EXPECT_EQ(j["store"]["Leveltext"], 227);
    EXPECT_EQ(j["store"]["nmy"], 1);
    EXPECT_EQ(j["store"]["CURRENT_LEVEL"], 227);
}

TEST_F(LevelRunCommandTest, ContinuingAfterALossReplaysTheSameLevel) {
    std::string error;
    auto file = LoadLevelFile(std::string(LF_ASSET_DIR) + "/levels/Level3.json", error);
    ASSERT_TRUE(file) << error;
    SolveResult solved = Solve(*file);
    // An empty order would run `play` with no steps and end in no loss, so the test stops here
    // instead.
    ASSERT_FALSE(solved.losingOrder.empty());
    Output o = Play(3, solved.losingOrder, {"--continue"});
    ASSERT_EQ(o.status, 0) << o.err;
    auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["outcome"], "lost");
    EXPECT_EQ(j["coins"], 0);
    // A loss keeps LevelNumber at 3, where a win would have moved it to 4. CURRENT_LEVEL is again
    // one below it.
    EXPECT_EQ(j["store"]["LevelNumber"], 3);
    EXPECT_EQ(j["store"]["CURRENT_LEVEL"], 2);
}

TEST_F(LevelRunCommandTest, TheSameRunGivesTheSameReport) {
    Output a = Play(12, Shortest(12), {"--continue"});
    // The second run must also begin without a store; progress kept by the first would otherwise
    // feed into its report.
    std::filesystem::remove_all(dir);
    Output b = Play(12, Shortest(12), {"--continue"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

// The progress gift's reward opens over the sixth level; the campaign closes it as a player would
// and plays on, rather than dropping every move on the popup.
TEST_F(LevelRunCommandTest, ACampaignPlaysOnPastWhatOpensOverTheNextLevel) {
    Output o = Campaign(7);
    ASSERT_EQ(o.status, 0) << o.out << o.err;
    std::istringstream lines(o.out);
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    // The campaign prints one JSON line per level, so the last line tells how far it got. A run
    // stuck on the sixth level could not end on a win at asset 7.
    auto j = nlohmann::json::parse(last);
    EXPECT_EQ(j["asset"], 7);
    EXPECT_EQ(j["outcome"], "won");
}

TEST_F(LevelRunCommandTest, ACampaignStartsAsANewInstallAndGoesOnFromTheStore) {
    Output o = Campaign(3);
    ASSERT_EQ(o.status, 0) << o.err;
    std::istringstream lines(o.out);
    std::string line;
    std::vector<nlohmann::json> rows;
    while (std::getline(lines, line)) rows.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(rows.size(), 3u);
    // Each row shows the store after continuing to the next level. For i = 2 that is asset 3, 150
    // coins, LevelNumber 4 and Leveltext 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]["asset"], i + 1);
        EXPECT_EQ(rows[i]["display"], i + 1);
        EXPECT_EQ(rows[i]["outcome"], "won");
        EXPECT_EQ(rows[i]["coins"], 50 * (i + 1));
        EXPECT_EQ(rows[i]["store"]["LevelNumber"], i + 2);
        EXPECT_EQ(rows[i]["store"]["Leveltext"], i + 1);
    }
    // A second run on the same folder has to pick up both level and coins: the fourth level's 50
    // on top of the stored 150 gives 200.
    Output more = Campaign(1);
    ASSERT_EQ(more.status, 0) << more.err;
    auto next = nlohmann::json::parse(more.out);
    EXPECT_EQ(next["asset"], 4);
    EXPECT_EQ(next["coins"], 200);
}

TEST_F(LevelRunCommandTest, ACampaignShowsTheLastLevelNumberWithoutWrapping) {
    ASSERT_EQ(Campaign(1).status, 0);
    ASSERT_TRUE(Store::OpenDataDir(dir));
    // A row normally displays the stored Leveltext plus one, as with 3 stored and 4 shown. At
    // INT32_MAX that sum would overflow, so the number has to stay where it is.
    Store::Current().SetInt("Leveltext", INT32_MAX);
    Store::Install(nullptr);
    Output o = Campaign(1);
    ASSERT_FALSE(o.out.empty()) << o.err;
    auto row = nlohmann::json::parse(o.out.substr(0, o.out.find('\n')));
    EXPECT_EQ(row["display"], INT32_MAX);
}

TEST_F(LevelRunCommandTest, ACampaignWithoutADataFolderLeavesThePlayersSaveAlone) {
    // The player's save would live under $HOME: point it at an empty folder and look there afterwards.
    const std::string home = dir + "/home";
    std::filesystem::create_directories(home);
    // Copies the value, because the pointer from getenv may no longer hold after setenv. The empty
    // optional keeps "not set" apart from "set to an empty string", so restoring can unset again.
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto oldHome = keep("HOME"), oldXdg = keep("XDG_DATA_HOME"), oldDir = keep("LANTERNFALL_DATA_DIR");
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("LANTERNFALL_DATA_DIR");
    Output o = RunCommand(&RunCampaignCommand, {"campaign", "2"});
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) ::setenv(name, v->c_str(), 1);
        else ::unsetenv(name);
    };
    // The environment is put back before the first check, so later tests in this process find it
    // as it was.
    restore("HOME", oldHome);
    restore("XDG_DATA_HOME", oldXdg);
    restore("LANTERNFALL_DATA_DIR", oldDir);
    EXPECT_EQ(o.status, 0) << o.err;
    // Shows that both levels were really played; otherwise an empty home folder would prove
    // nothing.
    EXPECT_NE(o.out.find("\"asset\":2"), std::string::npos) << o.out;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the campaign wrote into the player's data folder";
}

TEST_F(LevelRunCommandTest, ACampaignWhoseWritesAreRefusedSaysSoAndStops) {
    // Two levels are saved without a limit first, so the limited run starts from an existing
    // store.
    ASSERT_EQ(Campaign(2).status, 0);
    // A file size limit makes the disk refuse writes even for root, as a full disk would.
    const std::string bin = std::string(LF_BINARY_DIR) + "/bin/lanternfall";
    const std::string outFile = dir + "/out.txt", errFile = dir + "/err.txt";
    // The limit is set in a child shell, so it never applies to the test process. Ignoring XFSZ
    // carries over through exec and turns a write past the limit into an error the game can
    // report, where the signal would kill it. With exec the exit status is the game's own.
    const std::string cmd = "sh -c \"trap '' XFSZ; ulimit -f 64; exec '" + bin + "' campaign 80 --data-dir '" + dir +
                            "'\" >'" + outFile + "' 2>'" + errFile + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream outs(outFile), errs(errFile);
    std::vector<nlohmann::json> rows;
    for (std::string line; std::getline(outs, line);) rows.push_back(nlohmann::json::parse(line));
    const std::string errors((std::istreambuf_iterator<char>(errs)), std::istreambuf_iterator<char>());
    EXPECT_NE(errors.find("progress could not be saved"), std::string::npos) << errors;
    ASSERT_FALSE(rows.empty());
    ASSERT_LT(rows.size(), 80u) << "the campaign went on after its writes were refused";
    // Every line but the last was kept; the last one reached the store at most in part.
    ASSERT_TRUE(Store::OpenDataDir(dir));
    const int32_t stored = Store::Current().GetInt("Leveltext");
    Store::Install(nullptr);
    // With rows displaying 3, 4 and 5, the stored number must be 4 or 5. A single row has no
    // earlier one to give a lower bound.
    if (rows.size() > 1) {
        EXPECT_GE(stored, rows[rows.size() - 2]["display"].get<int32_t>());
    }
    EXPECT_LE(stored, rows.back()["display"].get<int32_t>());
}

TEST_F(LevelRunCommandTest, ACampaignOnAStoreThatCannotBeOpenedExitsNonZero) {
    // A path below a plain file cannot be created by any user, root included. The file lies beside
    // the test's folder, not in it, so TearDown would not remove it and the test does so itself.
    const std::string notAFolder = dir + "-file";
    { std::ofstream(notAFolder) << "x"; }
    Output o = RunCommand(&RunCampaignCommand, {"campaign", "1", "--data-dir", notAFolder + "/data"});
    std::filesystem::remove(notAFolder);
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("nothing of this run was saved"), std::string::npos) << o.err;
}

TEST_F(LevelRunCommandTest, ACampaignRefusesABadCount) {
    // "3x" checks that the count is read to its end and not just up to the first non-digit. Bad
    // usage exits with 2, while progress that cannot be saved exits with 1.
    for (const char* bad : {"0", "-2", "x", "3x"}) {
        Output o = RunCommand(&RunCampaignCommand, {"campaign", bad, "--data-dir", dir});
        EXPECT_EQ(o.status, 2) << bad;
        EXPECT_NE(o.err.find("usage"), std::string::npos);
    }
    // With the count left out, an option stands in its place and must not be taken for one.
    EXPECT_EQ(RunCommand(&RunCampaignCommand, {"campaign", "--data-dir", dir}).status, 2);
}

}  // namespace
}  // namespace lf
