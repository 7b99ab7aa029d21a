/*
 * Checks the verdict computed for a level under edit: whether the loader accepts it, what the
 * solver finds and whether the board fits the screen. Broken documents must show the loader's own
 * message at the right place and must not reach the disk. The file tests save, reopen and
 * overwrite levels, and a last group runs the fit check on the shipped levels and on a tower with
 * too many rooms.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/editor/EditorFiles.h"
#include "game/editor/EditorModel.h"
#include "game/editor/EditorVerdict.h"
#include "game/editor/LevelWriter.h"

namespace lf {
namespace {

LevelOccupant Of(OccupantClass cls, int32_t power = 0, ItemType equip = ItemType::None) {
    LevelOccupant o;
    o.cls = cls;
    o.power = power;
    o.equip = equip;
    // A lock gets its matching equipment type whatever the equip argument says, so a case can
    // write Of(OccupantClass::ItemLock) alone.
    if (cls == OccupantClass::ItemLock) o.equip = ItemType::Lock;
    return o;
}

// Hero 5 at home, the wolf 7 in visit room 0 and the bear 3 in room 1. The expected places and
// drag orders below rest on this numbering.
EditorModel SmallLevel() {
    EditorModel m;
    m.AddOccupant(-1, 0, Of(OccupantClass::Player, 5));
    m.AddOccupant(0, 0, Of(OccupantClass::EnemyWolf, 7));
    m.AddRoom(0);
    m.AddOccupant(0, 1, Of(OccupantClass::EnemyBear, 3));
    return m;
}

TEST(EditorVerdict, AgreesWithTheSolverAtEveryStep) {
    EditorModel m;
    EditorVerdict v = ComputeVerdict(m.Document(), "t.json");
    EXPECT_FALSE(v.readable);
    // An empty level breaks the first rule the loader meets: the empty visit room.
    EXPECT_NE(v.error.find("visitTowers[0].rooms[0]: a visit room with nothing in it"), std::string::npos) << v.error;
    EXPECT_EQ(v.errorPlace.tower, 0);
    EXPECT_EQ(v.errorPlace.room, 0);
    // -1 here means that the message points at the room as a whole and at no single occupant.
    EXPECT_EQ(v.errorPlace.occupant, -1);
    m = SmallLevel();
    v = ComputeVerdict(m.Document(), "t.json");
    ASSERT_TRUE(v.readable) << v.error;
    std::string error;
    auto level = ParseLevelFile(LevelWriter::Write(m.Document()), "t.json", error);
    ASSERT_TRUE(level);
    const SolveResult direct = Solve(*level);
    // Comparing the two reports covers whatever the report prints, not just the fields checked
    // below.
    EXPECT_EQ(SolveReportJson(*level, v.solve), SolveReportJson(*level, direct));
    EXPECT_TRUE(v.solve.winnable);
    // Hero 5 loses to wolf 7 but beats bear 3 and grows to 8, which beats the wolf and ends at 15.
    // So room 1 must come before room 0, and one of the two orders wins.
    EXPECT_EQ(v.solve.shortest, (std::vector<std::string>{"drag:1", "drag:0"}));
    EXPECT_EQ(v.solve.winningOrders, 1u);
    EXPECT_EQ(v.solve.orders, 2u);
    EXPECT_EQ(v.solve.maxPower, 15);
    EXPECT_FALSE(v.solve.losingReason.empty());
    EXPECT_TRUE(v.Playable());
    // One edit later: the wolf too strong for any order.
    ASSERT_TRUE(m.SetPower({0, 0, 0}, 8));
    v = ComputeVerdict(m.Document(), "t.json");
    ASSERT_TRUE(v.readable);
    EXPECT_FALSE(v.solve.winnable);
    EXPECT_EQ(v.solve.winningOrders, 0u);
    EXPECT_FALSE(v.Playable());
}

struct BrokenCase {
    const char* name;
    void (*edit)(EditorModel&);
    const char* message;          // a part of the loader's message
    OccupantPlace place;          // where it points
};
class EditorVerdictBroken : public testing::TestWithParam<BrokenCase> {};
TEST_P(EditorVerdictBroken, ShowsTheLoadersMessageAtItsPlaceAndCannotBeSaved) {
    EditorModel m = SmallLevel();
    GetParam().edit(m);
    const EditorVerdict v = ComputeVerdict(m.Document(), "t.json");
    ASSERT_FALSE(v.readable);
    std::string loaderError;
    EXPECT_FALSE(ParseLevelFile(LevelWriter::Write(m.Document()), "t.json", loaderError));
    EXPECT_EQ(v.error, loaderError);  // the loader's own words
    EXPECT_NE(v.error.find(GetParam().message), std::string::npos) << v.error;
    EXPECT_EQ(v.errorPlace.tower, GetParam().place.tower);
    EXPECT_EQ(v.errorPlace.room, GetParam().place.room);
    EXPECT_EQ(v.errorPlace.occupant, GetParam().place.occupant);
    const std::string path = testing::TempDir() + "/broken_" + GetParam().name + ".json";
    // A file left by an earlier run would make the exists() check below fail.
    std::filesystem::remove(path);
    std::string error;
    EXPECT_FALSE(EditorFiles::Save(m.Document(), path, error));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}
// The expected places follow from the small level. A teleport stands first in its room, so it is
// occupant 0 of room 1, while the lock goes behind the bear as occupant 1. The added empty room is
// number 2. A missing hero belongs to no place, so all three indexes are -1.
INSTANTIATE_TEST_SUITE_P(
    Table, EditorVerdictBroken,
    testing::Values(
        BrokenCase{"teleport", [](EditorModel& m) { m.AddOccupant(0, 1, m.NextTeleport()); }, "has no pair", {0, 1, 0}},
        BrokenCase{"lock", [](EditorModel& m) { m.AddOccupant(0, 1, Of(OccupantClass::ItemLock)); },
                   "a lock but no key", {0, 1, 1}},
        BrokenCase{"emptyroom", [](EditorModel& m) { m.AddRoom(0); }, "nothing in it", {0, 2, -1}},
        BrokenCase{"negative", [](EditorModel& m) { m.SetPower({0, 1, 0}, -4); }, "power must be 0 or more", {0, 1, 0}},
        BrokenCase{"nohero", [](EditorModel& m) { m.RemoveOccupant({-1, 0, 0}); }, "no hero", {-1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorFiles, SavesWhatTheGameReadsAndRefusesToOverwriteWhatItCannotRead) {
    const std::string dir = testing::TempDir() + "/editor_files";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/Mine.json";
    // Makes the first save create the file, so the overwrite further down is a case of its own.
    std::filesystem::remove(path);
    EditorModel m = SmallLevel();
    std::string error;
    ASSERT_TRUE(EditorFiles::Save(m.Document(), path, error)) << error;
    auto back = LoadLevelFile(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(LevelWriter::Write(*back), LevelWriter::Write(m.Document()));
    // Saving over our own level file is fine.
    ASSERT_TRUE(m.SetPower({0, 0, 0}, 6));
    ASSERT_TRUE(EditorFiles::Save(m.Document(), path, error)) << error;
    // Something else is left alone.
    const std::string other = dir + "/notes.json";
    { std::ofstream(other) << "{\"my\": \"notes\"}"; }
    EXPECT_FALSE(EditorFiles::Save(m.Document(), other, error));
    EXPECT_NE(error.find("not a level file"), std::string::npos) << error;
    // Reading the file back shows that the refused save did not truncate it on the way.
    std::ifstream in(other);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "{\"my\": \"notes\"}");
    EXPECT_FALSE(EditorFiles::Save(m.Document(), dir, error));  // a folder is no level file either
}

TEST(EditorVerdict, EveryShippedLevelOpensAndFitsTheScreen) {
    int fits = 0;
    for (int n = 1; n <= 228; ++n) {
        std::string error;
        // Open takes the bare level number as text here, in place of a path.
        auto level = EditorFiles::Open(std::to_string(n), error);
        ASSERT_TRUE(level) << error;
        // An empty string means that the board fits; otherwise the text says why not. Failures are
        // printed for multiples of 20, and the count at the end catches the rest.
        const std::string why = BoardFitProblem(*level);
        if (why.empty()) ++fits;
        else if (n % 20 == 0) std::printf("Level%d: %s\n", n, why.c_str());
    }
    // The editor asks what the game's camera and level checks ask: every shipped level passes.
    EXPECT_EQ(fits, 228);
}

TEST(EditorVerdict, TooManyRoomsDoNotFit) {
    EditorModel m = SmallLevel();
    for (int i = 0; i < 8; ++i) {
        m.AddRoom(0);
        // Two rooms exist already, so the new ones are 2 to 9. Each needs an occupant, or the
        // loader would refuse the level before the fit could be judged.
        m.AddOccupant(0, 2 + i, Of(OccupantClass::EnemyBear, 1));
    }
    const EditorVerdict v = ComputeVerdict(m.Document(), "t.json");
    ASSERT_TRUE(v.readable) << v.error;
    // The level still loads: not fitting is reported apart from being unreadable.
    EXPECT_FALSE(v.fits);
    EXPECT_NE(v.fitNote.find("visitTowers[0]"), std::string::npos) << v.fitNote;
}

}  // namespace
}  // namespace lf
