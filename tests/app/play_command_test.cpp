/*
 * Runs the `play` command on small board fixtures and on a shipped level, then checks the exit
 * status, the JSON report and the error text. The helper puts the command name in front of the
 * arguments, and the tests parse what the run printed. Steps are played in order until one is
 * refused or the level ends, and steps_done counts those that were carried out. A lost or
 * unfinished level still exits with 0; status 2 means the arguments or the level could not be
 * used.
 */
#include <gtest/gtest.h>

#include "tests/app/CommandOutput.h"

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Cli.h"
#include "app/PlayCommand.h"
#include "engine/app/CommandLine.h"

namespace lf {
namespace {

using test::Output;

// Takes the list by value, so adding the command name leaves the caller's vector as it was and the
// same arguments can be passed twice.
Output Play(std::vector<std::string> args) {
    args.insert(args.begin(), "play");
    return test::RunCommand(RunPlayCommand, args);
}

std::string Fixture(const std::string& name) { return std::string(LF_FIXTURE_DIR) + "/levels/board/" + name; }

TEST(PlayCommand, AWonLevelReportsTheHeroAndTheBoard) {
    // Rooms count from zero, and the order matters for the checks below: the hero ends in room 0.
    const Output o = Play({Fixture("win_two_rooms.json"), "drag:1", "drag:0", "--seed", "3"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["level"], "win_two_rooms");
    EXPECT_EQ(j["condition"], "KillAll");
    EXPECT_EQ(j["outcome"], "won");
    EXPECT_EQ(j["steps_done"], 2);
    EXPECT_EQ(j["hero"]["power"], 20);
    EXPECT_EQ(j["hero"]["turn"], "Drag");
    EXPECT_EQ(j["hero"]["state"], "Normal");
    EXPECT_EQ(j["hero"]["equip"], "Sword");
    EXPECT_EQ(j["hero"]["has_key"], false);
    EXPECT_EQ(j["visit_tower"], 0);
    ASSERT_EQ(j["towers"].size(), 2u);
    EXPECT_EQ(j["towers"][0]["kind"], "home");
    EXPECT_EQ(j["towers"][0]["rooms"].size(), 2u) << "the bear's room was torn down and the home tower grew";
    const auto& visit = j["towers"][1];
    EXPECT_EQ(visit["kind"], "visit");
    ASSERT_EQ(visit["rooms"].size(), 1u);
    const auto& occupants = visit["rooms"][0]["occupants"];
    ASSERT_EQ(occupants.size(), 2u);
    // A beaten enemy stays listed in its room, with its power of 8 and the state Invalid. The hero
    // comes after it because he is listed in the room he last entered.
    EXPECT_EQ(occupants[0]["class"], "EnemyWolf");
    EXPECT_EQ(occupants[0]["power"], 8);
    EXPECT_EQ(occupants[0]["state"], "Invalid");
    EXPECT_EQ(occupants[1]["class"], "Player");
    EXPECT_EQ(occupants[1]["power"], 20);
}

// The keyboard and the controller reach the board through the drag's own path: the same report.
TEST(PlayCommand, KeysAndPadButtonsPlayTheLevelAsTheDragsDo) {
    const Output dragged = Play({Fixture("win_two_rooms.json"), "drag:1", "drag:0", "--seed", "3"});
    ASSERT_EQ(dragged.status, 0) << dragged.err;
    // Number keys count rooms from one and drags from zero, so key:2 stands for drag:1 and key:1
    // for drag:0. Both runs take two steps, which is why the whole output can be equal.
    const Output keys = Play({Fixture("win_two_rooms.json"), "key:2", "key:1", "--seed", "3"});
    ASSERT_EQ(keys.status, 0) << keys.err;
    EXPECT_EQ(keys.out, dragged.out);
    // Two Ups and Return replace drag:1; one Up and Return then replace drag:0.
    const Output arrows =
        Play({Fixture("win_two_rooms.json"), "key:Up", "key:Up", "key:Return", "key:Up", "key:Return", "--seed", "3"});
    ASSERT_EQ(arrows.status, 0) << arrows.err;
    const auto a = nlohmann::json::parse(arrows.out);
    EXPECT_EQ(a["outcome"], "won");
    EXPECT_EQ(a["steps_done"], 5) << "each arrow and Enter is a step";
    // The full reports differ in steps_done, 5 against 2, so only the part that must agree is
    // compared. The controller run below is checked by its towers in the same way.
    EXPECT_EQ(a["hero"], nlohmann::json::parse(dragged.out)["hero"]);
    const Output pad = Play({Fixture("win_two_rooms.json"), "pad:dpup", "pad:dpup", "pad:a", "pad:dpup", "pad:a",
                             "--seed", "3"});
    ASSERT_EQ(pad.status, 0) << pad.err;
    EXPECT_EQ(nlohmann::json::parse(pad.out)["towers"], nlohmann::json::parse(dragged.out)["towers"]);
}

TEST(PlayCommand, ALostLevelAndTheStepsAfterTheEndAreNotDone) {
    // The first drag loses the level, so the second is never played and steps_done stays at 1.
    // Losing is a valid result and exits with 0.
    const Output o = Play({Fixture("lose_tie.json"), "drag:0", "drag:0"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["outcome"], "lost");
    EXPECT_EQ(j["steps_done"], 1);
    EXPECT_EQ(j["hero"]["power"], 0);
    EXPECT_EQ(j["hero"]["state"], "Invalid");
    EXPECT_TRUE(j["towers"][0]["rooms"].empty()) << "the home tower fell";
    EXPECT_EQ(j["towers"][1]["rooms"][0]["occupants"][0]["state"], "Normal");
}

TEST(PlayCommand, AStepIntoNoPassableRoomIsRefusedAndEndsTheRun) {
    // The refused first step ends the run, so drag:1 is not tried, although the board would accept
    // it as a first move. The level stays in the state "playing".
    const Output o = Play({Fixture("lock_and_key.json"), "drag:0", "drag:1"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["outcome"], "playing");
    EXPECT_EQ(j["steps_done"], 0) << "the locked room refused him";
    EXPECT_EQ(j["hero"]["turn"], "Drag");
    EXPECT_EQ(j["towers"][0]["rooms"][0]["occupants"][0]["class"], "Player") << "back in his room";

    // Room 7 is a well-formed step that this board has no room for. It is refused during play with
    // status 0, unlike a malformed step, which exits with 2 before any report.
    const Output beyond = Play({Fixture("win_two_rooms.json"), "drag:7"});
    ASSERT_EQ(beyond.status, 0);
    EXPECT_EQ(nlohmann::json::parse(beyond.out)["steps_done"], 0);

    // The same two steps in reverse order win: room 1 first, then the locked room 0. The hero
    // still has the key afterwards.
    const Output keyFirst = Play({Fixture("lock_and_key.json"), "drag:1", "drag:0"});
    const auto k = nlohmann::json::parse(keyFirst.out);
    EXPECT_EQ(k["outcome"], "won");
    EXPECT_EQ(k["steps_done"], 2);
    EXPECT_EQ(k["hero"]["has_key"], true);
}

TEST(PlayCommand, TheSameCommandLineGivesTheSameReport) {
    const std::vector<std::string> args{Fixture("two_visit_towers.json"), "drag:0", "drag:1", "drag:0", "--seed", "11"};
    const Output a = Play(args), b = Play(args);
    ASSERT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
    const auto j = nlohmann::json::parse(a.out);
    EXPECT_EQ(j["outcome"], "won");
    // Towers to visit count from zero, so 1 is the second; the fixture with a single one ends at
    // 0.
    EXPECT_EQ(j["visit_tower"], 1);
}

TEST(PlayCommand, ALevelNumberPlaysTheShippedAsset) {
    // A bare number as the first argument picks a shipped level, where the other tests give a path
    // to a file.
    const Output o = Play({"1", "drag:0"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["level"], "Level1");
    EXPECT_EQ(j["outcome"], "won");
}

// One refused command line. The name becomes the suffix of the test's name, so it must be unique
// and hold only letters, digits or underscores; the reason is text that the error output must
// contain.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* reason;
};
class PlayCommandRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(PlayCommandRefusal, BadArgumentsOrALevelThatFailsToLoadExitWith2) {
    std::vector<std::string> args = GetParam().args;
    // Cases write "fixture:" for the fixture folder. The prefix has eight characters, so substr(8)
    // leaves the file name: "fixture:nowhere.json" becomes the full path of nowhere.json.
    for (auto& a : args)
        if (a.rfind("fixture:", 0) == 0) a = Fixture(a.substr(8));
    const Output o = Play(args);
    EXPECT_EQ(o.status, 2);
    // A refused run prints no partial report, so a reader of the output never gets half a JSON
    // document.
    EXPECT_TRUE(o.out.empty()) << o.out;
    EXPECT_NE(o.err.find(GetParam().reason), std::string::npos) << o.err;
}

// The step cases are refused for their form alone: a negative or non-numeric room, or an unknown
// action, key or button. The level cases have to name the class or file that failed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayCommandRefusal,
    ::testing::Values(BadCase{"NoLevel", {}, "usage"},
                      BadCase{"UnknownStep", {"fixture:win_two_rooms.json", "jump:1"}, "bad step 'jump:1'"},
                      BadCase{"RoomNotANumber", {"fixture:win_two_rooms.json", "drag:one"}, "bad step 'drag:one'"},
                      BadCase{"NegativeRoom", {"fixture:win_two_rooms.json", "tap:-1"}, "bad step 'tap:-1'"},
                      BadCase{"UnknownKey", {"fixture:win_two_rooms.json", "key:NoSuchKey"}, "bad step 'key:NoSuchKey'"},
                      BadCase{"UnknownPadButton", {"fixture:win_two_rooms.json", "pad:z"}, "bad step 'pad:z'"},
                      BadCase{"BadLevel", {"fixture:bad_unknown_class.json", "drag:0"}, "unknown class 'EnemyBaer'"},
                      BadCase{"MissingLevel", {"fixture:nowhere.json"}, "nowhere.json"},
                      BadCase{"NoSuchLevelNumber", {"99999"}, "Level99999.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayCommand, TheCliDispatchesPlay) {
    // Goes through the top-level entry instead of calling the command directly. A level that fails
    // to load is enough here, since its status 2 has to come back through RunCli unchanged.
    EXPECT_EQ(RunCli({"play", Fixture("bad_two_heroes.json")}), 2);
}

}  // namespace
}  // namespace lf
