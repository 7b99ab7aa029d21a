/*
 * Plays a user of the level editor: pointer, key and wheel input goes in through the input system,
 * and the results are read from the model, the verdict, the saved file and the game scene. An edit
 * changes the document, a worker solves it, and the verdict counts once it belongs to the present
 * document, so tests wait for it before they look. The session with its model, selection and path
 * is global and outlives both the scene and the engine. That lets a playtest leave for the game
 * scene and come back to the same level, and it is why SetUp resets the session by hand.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <thread>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameScenes.h"
#include "app/PlayCommand.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Network.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ads/AdsController.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/FirstRunDefaults.h"
#include "game/editor/EditorController.h"
#include "game/editor/EditorModel.h"
#include "game/editor/EditorPlaytest.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelWriter.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/units/LevelMap.h"
#include "game/units/RoomTower.h"
#include "game/levelflow/LevelRoot.h"
#include "game/levelflow/ScriptedPlay.h"
#include "game/board/Solver.h"
#include "tests/app/CommandOutput.h"

namespace lf {
namespace {

// The editor scene, headless at a fixed frame time, driven by pointer
// presses, drags, keys and the wheel through the input system.
class EditorSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs or clears what an earlier test left queued for the main thread, before new state is
        // built.
        MainThread::Drain();
        // The store in memory goes in before the first-run defaults are applied and before the
        // engine and scenes can look at saved values.
        Store::Install(std::make_unique<MemoryStore>());
        EventController::ClearAll();
        AdsController::ResetStaticState();
        Network::SetOverride(true);
        Time::SetTimeScale(1);
        Log::SetConsoleLevel(Log::Level::Error);
        FirstRunDefaults::Apply();
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60, .seed = 7});
        ScriptedPlay::InstallSystems(*engine);
        RegisterGameScenes(engine->world());
        EditorSession& s = EditorSession::Get();
        s.model.Reset(EditorModel::Empty());
        // The fields are tower, room and occupant. Tower -1 is the hero's own, so "nothing
        // selected" needs -2.
        s.selected = {-2, -1, -1};
        // One file per test and process: ctest runs these side by side.
        s.path = testing::TempDir() + "/editor_" + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                 std::to_string(::getpid()) + ".json";
        // The tests take the file's existence as proof of a save, so none may be there at the
        // start.
        std::filesystem::remove(s.path);
        engine->world().LoadSceneNow(kEditorSceneName);
        engine->StepFrames(2);
        WaitVerdict();
    }
    void TearDown() override {
        // The engine goes first, while the global state its objects may still use is in place. The
        // resets below are for the next test in the same process.
        engine.reset();
        std::filesystem::remove(EditorSession::Get().path);
        MainThread::Drain();
        Screen::SetDesignAspect(9.0f / 16.0f);
        Screen::SetOutputSize(540, 960);
        Time::SetTimeScale(1);
        Network::SetOverride(std::nullopt);
        Log::SetConsoleLevel(Log::Level::Info);
        EventController::ClearAll();
        AdsController::ResetStaticState();
    }

    // Looked up on every call, never stored: a playtest replaces the scene, and the controller
    // goes with it.
    EditorController* editor() const { return EditorController::Instance(); }
    EditorModel& model() const { return EditorSession::Get().model; }
    InputSystem& input() const { return *InputSystem::Current(); }

    // Frames until the verdict belongs to the document as it is (the solver runs on a worker).
    void WaitVerdict() {
        // Frames here cost almost no real time, so the loop sleeps a millisecond after a frame
        // without a verdict to let the worker get on. The limit of 2000 frames turns a solver that
        // hangs into a failed assertion.
        for (int i = 0; i < 2000 && !(editor() && editor()->VerdictCurrent()); ++i) {
            engine->StepFrames(1);
            if (!editor()->VerdictCurrent()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The ASSERT ends this helper but not the test that called it.
        ASSERT_TRUE(editor() && editor()->VerdictCurrent());
        engine->StepFrames(1);
    }
    // The screen centre of the visible button named `name`.
    Vec2 ButtonPoint(const std::string& name) {
        // Searches Selectable rather than Button because the tests also click the power field.
        // Hidden objects are passed over, so a palette entry is found only while the palette is
        // open.
        for (Selectable* b : engine->world().FindObjectsOfType<Selectable>())
            if (b->gameObject().name == name && b->gameObject().activeInHierarchy())
                if (auto* rt = b->GetComponent<RectTransform>()) return RectTransformUtility::ScreenRect(*rt, nullptr).Center();
        // The test carries on after this failure; the point returned lies off the screen, so a tap
        // there presses nothing.
        ADD_FAILURE() << "no visible button " << name;
        return {-1, -1};
    }
    // Move, press and release get a frame each, so the input system sees three separate states and
    // not a press that is over before a frame has looked at it.
    void Tap(Vec2 at) {
        input().PointerMove(at);
        engine->StepFrames(1);
        input().PointerDown(at);
        engine->StepFrames(1);
        input().PointerUp(at);
        engine->StepFrames(1);
    }
    void Click(const std::string& name) { Tap(ButtonPoint(name)); }
    void Drag(Vec2 from, Vec2 to) {
        input().PointerMove(from);
        engine->StepFrames(1);
        input().PointerDown(from);
        engine->StepFrames(1);
        // Ten equal moves with a frame after each, the last exactly on the target: from x 100 to
        // 200 the pointer passes 110, 120 and so on. A single jump would not look like a drag
        // under way.
        for (int i = 1; i <= 10; ++i) {
            input().PointerMove(from + (to - from) * (static_cast<float>(i) / 10));
            engine->StepFrames(1);
        }
        input().PointerUp(to);
        engine->StepFrames(1);
    }
    void Key(SDL_Keycode key) {
        // The event is zeroed and only the key symbol filled in, so no modifier is held.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        input().HandleEvent(e);
        engine->StepFrames(1);
    }
    void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL's text event holds a small fixed buffer; snprintf cuts longer text to fit and always
        // ends it with a zero.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        input().HandleEvent(e);
        engine->StepFrames(1);
    }
    // The palette entry dragged onto a room.
    void DropFromPalette(const std::string& entry, int tower, int room) {
        Click("PaletteButton");
        // Both points are taken after the click, since the entry has no visible button until the
        // palette is open.
        const Vec2 from = ButtonPoint(entry), to = editor()->RoomScreenPoint(tower, room);
        Drag(from, to);
        WaitVerdict();
    }
    // The verdict must be what the solver says of the file the editor would save.
    void ExpectVerdictMatchesSolve() {
        // Writes the document as text, parses it the way a level file is parsed and solves it
        // again here. Comparing the two reports as JSON covers all the fields a report prints at
        // once.
        const EditorVerdict& v = editor()->Verdict();
        std::string error;
        auto level = ParseLevelFile(LevelWriter::Write(model().Document()), EditorSession::Get().path, error);
        ASSERT_EQ(v.readable, level.has_value()) << v.error;
        // An unreadable level has no solution to compare, so the messages must agree and the check
        // ends there.
        if (!level) {
            EXPECT_EQ(v.error, error);
            return;
        }
        EXPECT_EQ(SolveReportJson(*level, v.solve), SolveReportJson(*level, Solve(*level)));
    }

    std::unique_ptr<Engine> engine;
};

// Builds one level through the whole interface, then undoes it and plays the saved file. The
// numbers matter: a hero of 5 meets a wolf whose power is changed step by step until one order of
// rooms wins and the other loses.
TEST_F(EditorSceneTest, BuildsAWinnableLevelByDragsAndEditsSavesItAndPlayWinsIt) {
    ASSERT_NE(editor()->Board(), nullptr) << "an empty level is sketched on the board";
    EXPECT_FALSE(editor()->Verdict().readable);

    DropFromPalette("PaletteHero", -1, 0);
    ASSERT_NE(model().Find({-1, 0, 0}), nullptr);
    EXPECT_EQ(model().Find({-1, 0, 0})->cls, OccupantClass::Player);
    ExpectVerdictMatchesSolve();

    // A click arms an entry; the next click on a room places it.
    Click("PaletteButton");
    Click("PaletteWolf");
    // The armed entry is an index, so zero counts as armed.
    EXPECT_GE(editor()->Armed(), 0);
    Tap(editor()->RoomScreenPoint(0, 0));
    WaitVerdict();
    ASSERT_NE(model().Find({0, 0, 0}), nullptr);
    EXPECT_EQ(model().Find({0, 0, 0})->cls, OccupantClass::EnemyWolf);
    ExpectVerdictMatchesSolve();
    EXPECT_TRUE(editor()->Verdict().solve.winnable);  // hero 5, wolf 3

    // The power in place: the + button, the arrow keys in the field, the wheel, typed digits.
    Tap(editor()->OccupantScreenPoint({0, 0, 0}));
    ASSERT_EQ(EditorSession::Get().selected.occupant, 0);
    // The wolf starts at 3. The button makes it 4, two arrow keys make it 6, and the wheel one
    // notch down makes it 5.
    Click("PowerUp");
    EXPECT_EQ(model().Find({0, 0, 0})->power, 4);
    Click("Power");
    Key(SDLK_UP);
    Key(SDLK_UP);
    EXPECT_EQ(model().Find({0, 0, 0})->power, 6);
    input().Scroll(editor()->OccupantScreenPoint({0, 0, 0}), -1);
    engine->StepFrames(1);
    EXPECT_EQ(model().Find({0, 0, 0})->power, 5);
    WaitVerdict();
    ExpectVerdictMatchesSolve();
    EXPECT_FALSE(editor()->Verdict().solve.winnable) << "a tie loses";
    Click("Power");
    // The field holds a single digit; the extra presses meet an empty field and must do no harm.
    for (int i = 0; i < 3; ++i) Key(SDLK_BACKSPACE);
    Type("7");
    Key(SDLK_RETURN);
    EXPECT_EQ(model().Find({0, 0, 0})->power, 7);

    // A second room with a bear the hero can take first.
    Click("AddRoom");
    WaitVerdict();
    ASSERT_EQ(model().Document().visitTowers[0].rooms.size(), 2u);
    // The new room is empty, which the loader refuses, and the error must point at that room,
    // index 1.
    EXPECT_FALSE(editor()->Verdict().readable);
    EXPECT_EQ(editor()->Verdict().errorPlace.room, 1) << editor()->Verdict().error;
    DropFromPalette("PaletteBear", 0, 1);
    ExpectVerdictMatchesSolve();
    const SolveResult& s = editor()->Verdict().solve;
    ASSERT_TRUE(s.winnable);
    // A hero of 5 loses to the wolf of 7 in room 0 but grows strong enough by taking the bear in
    // room 1 first. Two rooms give two orders, and one of them wins.
    EXPECT_EQ(s.shortest, (std::vector<std::string>{"drag:1", "drag:0"}));
    EXPECT_EQ(s.winningOrders, 1u);
    EXPECT_EQ(s.orders, 2u);

    // Copied, because s refers to the live verdict and the undo clicks below change the document
    // it is made for.
    const std::vector<std::string> shortest = s.shortest;
    Click("SaveButton");
    const std::string path = EditorSession::Get().path;
    ASSERT_TRUE(std::filesystem::exists(path)) << EditorSession::Get().status;
    // Undo walks back to the empty level, one click per edit.
    int clicks = 0;
    // The limit ends the loop if a click on the button ever fails to undo anything.
    while (model().CanUndo() && clicks < 100) {
        Click("UndoButton");
        ++clicks;
    }
    EXPECT_EQ(LevelWriter::Write(model().Document()), LevelWriter::Write(EditorModel::Empty()));
    // The edits above are two placements, the button, two arrow keys, the wheel, the typed number,
    // the new room and the bear. Fewer than 8 steps would mean that several had been merged into
    // one.
    EXPECT_GE(clicks, 8);
    // One redo from the empty level brings back the first edit, the hero.
    Click("RedoButton");
    EXPECT_EQ(model().Find({-1, 0, 0})->cls, OccupantClass::Player);

    // The saved file, played by the game with the shortest order the editor showed
    // (last: the command runs an engine of its own).
    std::vector<std::string> args{"play", path};
    for (auto& step : shortest) args.push_back(step);
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    ASSERT_TRUE(cl) << error;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = RunPlayCommand(*cl, out, err);
    const std::string report = test::ReadAll(out);
    test::ReadAll(err);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(nlohmann::json::parse(report)["outcome"], "won") << report;

}

// Each fault is made on top of a level that loads, so the message can come from nothing but the
// last drop.
TEST_F(EditorSceneTest, BrokenEditsShowTheLoadersMessageAndAreNotSaved) {
    DropFromPalette("PaletteHero", -1, 0);
    DropFromPalette("PaletteBear", 0, 0);
    ASSERT_TRUE(editor()->Verdict().readable) << editor()->Verdict().error;
    DropFromPalette("PaletteTeleport", 0, 0);
    EXPECT_FALSE(editor()->Verdict().readable);
    EXPECT_NE(editor()->Verdict().error.find("has no pair"), std::string::npos) << editor()->Verdict().error;
    EXPECT_EQ(editor()->Verdict().errorPlace.tower, 0);
    EXPECT_EQ(editor()->Verdict().errorPlace.room, 0);
    Click("SaveButton");
    EXPECT_FALSE(std::filesystem::exists(EditorSession::Get().path));
    EXPECT_NE(EditorSession::Get().status.find("not saved"), std::string::npos) << EditorSession::Get().status;

    // The lone teleport has to go first, or its message could hide the one about the lock.
    Click("UndoButton");
    DropFromPalette("PaletteLock", 0, 0);
    EXPECT_NE(editor()->Verdict().error.find("a lock but no key"), std::string::npos) << editor()->Verdict().error;
    Click("SaveButton");
    EXPECT_FALSE(std::filesystem::exists(EditorSession::Get().path));
    // A drop outside every room places nothing.
    const std::string before = LevelWriter::Write(model().Document());
    // The helper for drops aims at a room, so this one is done by hand and ends near the corner of
    // the screen.
    Click("PaletteButton");
    Drag(ButtonPoint("PaletteYeti"), {5, 5});
    EXPECT_EQ(LevelWriter::Write(model().Document()), before);
}

// Entries in the open list are named "Choice" plus their label. Each pick must be one undo step,
// so four undos after four picks give back the empty level exactly.
TEST_F(EditorSceneTest, ListsSetTheConditionThemeBackgroundAndPan) {
    Click("ConditionButton");
    Click("ChoiceKillBear");
    EXPECT_EQ(model().Document().condition, ELevelCondition::KillBear);
    Click("ThemeButton");
    Click("Choicesea");
    EXPECT_EQ(model().Document().theme, LevelTheme::Sea);
    Click("BackgroundButton");
    Click("ChoiceSnow");
    EXPECT_EQ(model().Document().background, "Snow");
    Click("PanButton");
    Click("Choice1.5s");
    EXPECT_FLOAT_EQ(model().Document().DurationMoveCamera, 1.5f);
    for (int i = 0; i < 4; ++i) Click("UndoButton");
    EXPECT_EQ(LevelWriter::Write(model().Document()), LevelWriter::Write(EditorModel::Empty()));
}

// The held room is lit in the "can" look; a room a message points at in the
// "cannot" look; both in the palette the colour-safe option picks.
struct EditorLightCase {
    const char* name;
    bool colourSafe;
    bool broken;  // a lone teleport in the held room: the loader's message points at it
};

class EditorLightTest : public EditorSceneTest, public ::testing::WithParamInterface<EditorLightCase> {};

TEST_P(EditorLightTest, TheHeldRoomWearsThePictureOfTheChosenPalette) {
    const EditorLightCase c = GetParam();
    // Chosen before any room is lit.
    Data::SetColourSafeHighlights(c.colourSafe);
    DropFromPalette("PaletteHero", -1, 0);
    DropFromPalette("PaletteBear", 0, 0);
    if (c.broken) DropFromPalette("PaletteTeleport", 0, 0);
    ASSERT_EQ(editor()->Verdict().readable, !c.broken) << editor()->Verdict().error;
    engine->StepFrames(2);
    std::vector<RoomTower*> lit;
    // Gathers the rooms whose highlight is really on screen. A count of one shows both that the
    // held room is lit and that no other is.
    for (RoomTower* r : engine->world().FindObjectsOfType<RoomTower>())
        if (Image* h = r->selectedObject.Get(); h && h->gameObject().activeInHierarchy()) lit.push_back(r);
    ASSERT_EQ(lit.size(), 1u) << "only the held room";
    const RoomTower* r = lit[0];
    const std::string& expected = c.colourSafe ? (c.broken ? r->cantSelectSafeSprite : r->canSelectSafeSprite)
                                               : (c.broken ? r->cantSelectSprite : r->canSelectSprite);
    // Without this, two picture names that were both empty would pass as equal.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(r->selectedObject->sprite, expected);
}

// All four pairings of palette and state, since each has a picture of its own.
INSTANTIATE_TEST_SUITE_P(Palettes, EditorLightTest,
                         ::testing::Values(EditorLightCase{"UsualHeld", false, false},
                                           EditorLightCase{"UsualBroken", false, true},
                                           EditorLightCase{"SafeHeld", true, false},
                                           EditorLightCase{"SafeBroken", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes to the game scene twice: once through to a win, which returns by itself, and once out again
// by the button before the level is over. The document must come through the trip unchanged.
TEST_F(EditorSceneTest, PlayOpensTheRealGameSceneAndComesBack) {
    DropFromPalette("PaletteHero", -1, 0);
    DropFromPalette("PaletteBear", 0, 0);
    const std::string doc = LevelWriter::Write(model().Document());
    // Starts at "1" so that both the switch to "0" during play and the return to the old value can
    // be seen.
    Data::SetString(AD_KEY::ANDROID_IS_FULL, "1");
    Click("PlayButton");
    engine->RunFor(2);
    EXPECT_EQ(Data::GetString(AD_KEY::ANDROID_IS_FULL, ""), "0") << "no interstitial over a playtest";
    ASSERT_NE(GameController::Instance(), nullptr);
    ASSERT_NE(EditorPlaytest::Current(), nullptr);
    EXPECT_TRUE(EditorPlaytest::Current()->Installed());
    // The game scene plays the edited level, not the stored one.
    ASSERT_NE(GameController::Instance()->Root(), nullptr);
    ASSERT_TRUE(GameController::Instance()->Root()->LevelMapTemplate());
    // Levels are compared as written text, which covers whatever the writer stores.
    EXPECT_EQ(LevelWriter::Write(*GameController::Instance()->Root()->LevelMapTemplate()), doc);
    // The hero wins the level the way a player would.
    ScriptedPlay play(*engine);
    ASSERT_TRUE(play.Attach());
    ASSERT_TRUE(play.WaitReady());
    // The level has one room with one bear, so the first drag already ends it.
    EXPECT_EQ(play.Drag(0), ScriptedPlay::StepResult::Ended);
    EXPECT_EQ(GameController::Instance()->GameState, EGameState::Win);
    // Long enough for the win to play out and the editor scene to load again.
    engine->RunFor(5);
    ASSERT_NE(editor(), nullptr) << "back in the editor after the win";
    EXPECT_EQ(EditorSession::Get().status, "Play: won");
    EXPECT_EQ(EditorPlaytest::Current(), nullptr);
    EXPECT_EQ(Data::GetString(AD_KEY::ANDROID_IS_FULL, ""), "1") << "the ad switch is put back";
    EXPECT_EQ(LevelWriter::Write(model().Document()), doc);
    // And back by the button, before the end.
    Click("PlayButton");
    engine->RunFor(2);
    ASSERT_NE(GameController::Instance(), nullptr);
    Click("BackToEditor");
    engine->RunFor(0.5);
    ASSERT_NE(editor(), nullptr);
}

TEST_F(EditorSceneTest, SolutionPlaysTheShortestWinInTheGameAndStepsShowItOnTheBoard) {
    DropFromPalette("PaletteHero", -1, 0);
    DropFromPalette("PaletteWolf", 0, 0);
    // Power and the extra room are set on the model directly, without the interface. The
    // controller must notice the change by itself for the wait below to end.
    ASSERT_TRUE(model().SetPower({0, 0, 0}, 7));
    ASSERT_TRUE(model().AddRoom(0));
    WaitVerdict();
    DropFromPalette("PaletteBear", 0, 1);
    const std::vector<std::string> shortest = editor()->Verdict().solve.shortest;
    ASSERT_EQ(shortest, (std::vector<std::string>{"drag:1", "drag:0"}));

    // On the board: one step at a time, the room it names lit.
    Click("StepsButton");
    engine->StepFrames(2);
    // The step line is found by name once the button has brought it up. The pointer stays good
    // while the steps run, as the scene does not change until the solution is played in the game.
    Text* line = nullptr;
    for (Text* t : engine->world().FindObjectsOfType<Text>())
        if (t->gameObject().name == "SolutionStep") line = t;
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->gameObject().activeInHierarchy());
    EXPECT_NE(line->text.find("Step 1/2: drag:1"), std::string::npos) << line->text;
    // Time enough for the second and last step, which also shows the outcome.
    engine->RunFor(1.3);
    EXPECT_NE(line->text.find("Step 2/2: drag:0"), std::string::npos) << line->text;
    EXPECT_NE(line->text.find("WON"), std::string::npos) << line->text;

    // In the game: the order played by itself through the pointer, a win, and back.
    Click("SolutionButton");
    bool won = false;
    // Up to 40 seconds of game time, looked at frame by frame. The playtest leaves the game scene
    // soon after a win, so a single look at the end would find no controller.
    for (int i = 0; i < 60 * 40 && !won; ++i) {
        engine->StepFrames(1);
        if (GameController* gc = GameController::Instance()) won = gc->GameState == EGameState::Win;
    }
    ASSERT_TRUE(won) << "the shortest order did not win in the game scene";
    ASSERT_NE(EditorPlaytest::Current(), nullptr);
    // Both steps must have gone through the playtest, so the win is not one reached early.
    EXPECT_EQ(EditorPlaytest::Current()->StepsDone(), shortest.size());
    engine->RunFor(5);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(EditorSession::Get().status, "Play: won");
}

}  // namespace
}  // namespace lf
