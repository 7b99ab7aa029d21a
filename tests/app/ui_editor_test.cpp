// The level editor driven through `lanternfall ui`, as a designer uses it:
// palette drags onto rooms, picks and power edits, the verdict after each
// step checked against what `solve` prints for the same file, the saved file
// won by `play`, undo back to nothing, and broken edits refused.
#include <gtest/gtest.h>

#include "tests/app/CommandOutput.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PlayCommand.h"
#include "app/SolveCommand.h"
#include "app/UiCommand.h"
#include "engine/app/CommandLine.h"
#include "game/board/LevelFile.h"

namespace lf {
namespace {

using test::Output;

using test::RunCommand;

class UiEditor : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::FreshTestDir("lf_ui_editor_");
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "solve");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // One ui session in the editor on `file`; the report's "editor" part.
    nlohmann::json Edit(const std::string& file, std::vector<std::string> steps) {
        std::vector<std::string> args{"ui", "edit:" + file};
        args.insert(args.end(), steps.begin(), steps.end());
        args.push_back("--data-dir");
        args.push_back((dir / "data").string());
        const Output o = RunCommand(RunUiCommand, args);
        EXPECT_EQ(o.status, 0) << o.err;
        if (o.status != 0) return nlohmann::json::object();
        report = nlohmann::json::parse(o.out);
        EXPECT_TRUE(report["refused"].empty()) << report["refused"];
        return report["editor"];
    }
    // What `solve` prints for this level text, saved under the editor's file name.
    nlohmann::json Solve(const std::string& text, const std::string& name) {
        const std::string path = (dir / "solve" / name).string();
        std::ofstream(path) << text;
        const Output o = RunCommand([](const CommandLine& cl, std::FILE* out, std::FILE* err) {
            return RunSolveCommand({cl.words.begin() + 1, cl.words.end()}, out, err);
        }, {"solve", path});
        EXPECT_EQ(o.status, 0) << o.err;
        return o.status == 0 ? nlohmann::json::parse(o.out) : nlohmann::json();
    }
    static const nlohmann::json& Verdict(const nlohmann::json& editor, const std::string& label) {
        static const nlohmann::json none;
        for (auto& v : editor["verdicts"])
            if (v["label"] == label) return v;
        ADD_FAILURE() << "no verdict '" << label << "'";
        return none;
    }

    std::filesystem::path dir;
    nlohmann::json report;
};

TEST_F(UiEditor, ALevelBuiltFromNothingIsJudgedAsSolveJudgesItSavedWonInPlayAndUndoneToEmpty) {
    const std::string file = (dir / "built.json").string();
    std::vector<std::string> steps{
        "verdict:empty",
        "click:PaletteButton", "drop:PaletteHero@home/0", "verdict:hero",
        "click:PaletteButton", "drop:PaletteWolf@0/0", "verdict:wolf",
        // The wolf's 3 up to the hero's 5: a tie, which loses.
        "pick:0/0/0", "click:PowerUp", "click:PowerUp", "verdict:tie",
        // Typed in the field instead: 7, more than the hero has.
        "click:Power", "key:Backspace", "type:7", "key:Return", "verdict:typed",
        // A second room, empty (refused), then a bear to take first: the one way to win.
        "click:AddRoom", "verdict:emptyroom",
        "click:PaletteButton", "drop:PaletteBear@0/1", "verdict:bear",
        "click:SaveButton", "verdict:saved"};
    for (int i = 0; i < 7; ++i) steps.push_back("click:UndoButton");  // one an edit: seven
    steps.push_back("verdict:undone");
    const nlohmann::json editor = Edit(file, steps);
    ASSERT_TRUE(editor.is_object());

    EXPECT_FALSE(Verdict(editor, "empty")["readable"]) << "an empty visit room is refused by the loader";
    EXPECT_NE(Verdict(editor, "hero")["error"].get<std::string>().find("nothing in it"), std::string::npos)
        << Verdict(editor, "hero");
    for (const char* label : {"wolf", "tie", "typed", "bear", "saved"}) {
        SCOPED_TRACE(label);
        const nlohmann::json& v = Verdict(editor, label);
        ASSERT_TRUE(v["readable"]) << v;
        EXPECT_EQ(v["solve"], Solve(v["text"], "built.json")) << "the verdict is what solve says of the same file";
    }
    EXPECT_TRUE(Verdict(editor, "wolf")["solve"]["winnable"]);
    EXPECT_FALSE(Verdict(editor, "tie")["solve"]["winnable"]) << "a tie loses";
    EXPECT_FALSE(Verdict(editor, "typed")["solve"]["winnable"]);
    EXPECT_NE(Verdict(editor, "typed")["text"].get<std::string>().find("\"power\": 7"), std::string::npos)
        << Verdict(editor, "typed")["text"];
    EXPECT_FALSE(Verdict(editor, "emptyroom")["readable"]);
    const nlohmann::json& bear = Verdict(editor, "bear")["solve"];
    EXPECT_EQ(bear["shortest"], nlohmann::json::parse(R"(["drag:1", "drag:0"])"));
    EXPECT_EQ(bear["winning_orders"], 1);

    // The saved file is the last verdict's text, and the game wins it with the shortest order.
    ASSERT_TRUE(std::filesystem::exists(file)) << editor["status"];
    std::ifstream in(file);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(saved, Verdict(editor, "saved")["text"].get<std::string>());
    std::vector<std::string> play{"play", file};
    for (auto& step : bear["shortest"]) play.push_back(step.get<std::string>());
    const Output won = RunCommand(RunPlayCommand, play);
    ASSERT_EQ(won.status, 0) << won.err;
    EXPECT_EQ(nlohmann::json::parse(won.out)["outcome"], "won") << won.out;

    // Undo walked every edit back: nothing is left, and nothing more to undo.
    EXPECT_TRUE(editor["empty"]) << editor["document"];
    EXPECT_FALSE(editor["can_undo"]);
}

// A level with a three-step lesson; the designer deletes the room its middle
// step points at and moves a room above the last one's: the saved file loads,
// the deleted room's step is gone and the others still name their rooms.
TEST_F(UiEditor, DeletingARoomTheLessonNamesSavesALevelThatLoads) {
    const std::string file = (dir / "lesson.json").string();
    std::ofstream(file) << R"({"condition": "KillAll",
  "homeTower": {"rooms": [{"occupants": [{"class": "Player", "power": 50}]}]},
  "visitTowers": [{"rooms": [{"occupants": [{"class": "EnemyBear", "power": 1}]},
                             {"occupants": [{"class": "EnemyBear", "power": 2}]},
                             {"occupants": [{"class": "EnemyBear", "power": 3}]}]}],
  "lesson": {"kind": "steps", "steps": [{"room": 0}, {"room": 1}, {"room": 2}]}})";
    const nlohmann::json editor =
        Edit(file, {"pick:0/1", "click:RemoveRoom", "pick:0/1", "click:RoomUp", "click:SaveButton", "verdict:saved"});
    ASSERT_TRUE(editor.is_object());
    ASSERT_TRUE(Verdict(editor, "saved")["readable"]) << Verdict(editor, "saved");
    std::string error;
    auto saved = LoadLevelFile(file, error);
    ASSERT_TRUE(saved) << error;
    ASSERT_TRUE(saved->lesson);
    std::vector<int32_t> named;
    for (const LessonStep& st : saved->lesson->steps)
        named.push_back(saved->visitTowers[0].rooms[static_cast<size_t>(st.room)].occupants[0].power);
    EXPECT_EQ(named, (std::vector<int32_t>{1, 3}));
}

TEST_F(UiEditor, BrokenEditsShowTheLoadersMessageAndCannotBeSaved) {
    const std::string file = (dir / "broken.json").string();
    const nlohmann::json editor = Edit(file, {
        "click:PaletteButton", "drop:PaletteHero@home/0",
        "click:PaletteButton", "drop:PaletteBear@0/0", "verdict:fine",
        "click:PaletteButton", "drop:PaletteTeleport@0/0", "verdict:teleport", "click:SaveButton"});
    ASSERT_TRUE(editor.is_object());
    EXPECT_TRUE(Verdict(editor, "fine")["readable"]);
    const std::string noPair = Verdict(editor, "teleport")["error"];
    EXPECT_NE(noPair.find("has no pair"), std::string::npos) << noPair;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_NE(editor["status"].get<std::string>().find("not saved"), std::string::npos) << editor["status"];
    bool shown = false;
    for (auto& t : report["texts"]) shown = shown || t.get<std::string>().find("has no pair") != std::string::npos;
    EXPECT_TRUE(shown) << "the message is on the screen: " << report["texts"];

    const nlohmann::json locked = Edit(file, {
        "click:PaletteButton", "drop:PaletteHero@home/0",
        "click:PaletteButton", "drop:PaletteBear@0/0",
        "click:PaletteButton", "drop:PaletteLock@0/0", "verdict:lock", "click:SaveButton"});
    ASSERT_TRUE(locked.is_object());
    const std::string noKey = Verdict(locked, "lock")["error"];
    EXPECT_NE(noKey.find("a lock but no key"), std::string::npos) << noKey;
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(UiEditorSteps, BadEditorStepsAreRefusedWithTheirForm) {
    for (const char* step : {"drop:PaletteHero", "drop:@home/0", "drop:PaletteHero@attic/0", "pick:0", "pick:0/1/2/3",
                             "pick:home/-1", "edit:"}) {
        SCOPED_TRACE(step);
        const Output o = RunCommand(RunUiCommand, {"ui", step});
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.err.find(step), std::string::npos) << o.err;
    }
}

}  // namespace
}  // namespace lf
