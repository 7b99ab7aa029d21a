/*
 * Checks the solve command's figures, error messages and exit status. Most tests call it directly
 * through Solve, which hands it two temporary files as its streams and reads them back; the last
 * goes through RunCli.
 */
#include <gtest/gtest.h>

#include "tests/app/CommandOutput.h"

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Cli.h"
#include "app/SolveCommand.h"

namespace lf {
namespace {

using test::Output;
using test::ReadAll;

Output Solve(const std::vector<std::string>& levels) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Output o;
    o.status = RunSolveCommand(levels, out, err);
    o.out = ReadAll(out);
    o.err = ReadAll(err);
    return o;
}

// LF_FIXTURE_DIR is a macro the build has to define.
std::string Fixture(const std::string& name) { return std::string(LF_FIXTURE_DIR) + "/levels/" + name; }

TEST(SolveCommandTest, PrintsOneLineOfFiguresPerLevel) {
    // "1-2" is a range, so two arguments give three lines, in the order asked for and not sorted.
    const Output o = Solve({"3", "1-2"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.err.empty()) << o.err;
    std::vector<nlohmann::json> lines;
    size_t start = 0;
    while (start < o.out.size()) {
        const size_t end = o.out.find('\n', start);
        lines.push_back(nlohmann::json::parse(o.out.substr(start, end - start)));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["level"], "Level3");
    EXPECT_EQ(lines[1]["level"], "Level1");
    EXPECT_EQ(lines[2]["level"], "Level2");
    // The fields and their order are the documented ones.
    EXPECT_EQ(o.out.substr(0, o.out.find("\"losing_orders\"")),
              "{\"level\":\"Level3\",\"winnable\":true,\"shortest\":[\"drag:1\",\"drag:2\",\"drag:0\"],"
              "\"winning_orders\":1,\"orders\":4,");
    EXPECT_EQ(lines[1]["shortest"], nlohmann::json::array({"drag:0"}));
}

TEST(SolveCommandTest, ABadLevelIsNamedOnStandardErrorAndTheOthersStillSolve) {
    // The good level stands between two bad ones, so solving must go on after a failure, yet the
    // status is still 2.
    const Output o = Solve({Fixture("bad/two_heroes.json"), "1", Fixture("bad/missing.json")});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("two_heroes.json:15: homeTower.rooms[1].occupants[0]: a second hero"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("missing.json: cannot open"), std::string::npos) << o.err;
    // Position 1 is just after the opening brace, so Level1 is the first line printed.
    EXPECT_EQ(o.out.find("\"level\":\"Level1\""), 1u) << o.out;
}

TEST(SolveCommandTest, ReachedThroughTheCommandLine) {
    EXPECT_EQ(RunCli({"solve"}), 2);  // no level named
    EXPECT_EQ(RunCli({"solve", "1"}), 0);
    EXPECT_EQ(RunCli({"solve", Fixture("bad/not_json.json")}), 2);
}

}  // namespace
}  // namespace lf
