/*
 * Puts the level editing model through its edits and compares documents by the text the writer
 * makes of them. Most tests start from a small level, apply edits and check the returned bool, the
 * undo history and the resulting occupants. The lesson tests also parse the written text again, to
 * see that lesson steps still name the same rooms after rooms and towers have moved. The palette
 * test places entries in fresh models and hands the result to the loader.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "game/editor/EditorModel.h"
#include "game/editor/EditorVerdict.h"
#include "game/editor/LevelWriter.h"
#include "game/editor/Palette.h"

namespace lf {
namespace {

// Sets class, power and equipment; the other fields keep LevelOccupant's defaults.
LevelOccupant Of(OccupantClass cls, int32_t power = 0, ItemType equip = ItemType::None) {
    LevelOccupant o;
    o.cls = cls;
    o.power = power;
    o.equip = equip;
    return o;
}

// A small winnable level built from nothing: hero 5, a bear 3, a wolf 7.
EditorModel SmallLevel() {
    // Tower -1 is the home tower and 0 the first visit tower. A new model already has a room 0 in
    // both, so just the bear's room has to be added. These calls are ordinary edits, so the
    // returned model comes with undo steps. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    EditorModel m;
    EXPECT_TRUE(m.AddOccupant(-1, 0, Of(OccupantClass::Player, 5)));
    EXPECT_TRUE(m.AddOccupant(0, 0, Of(OccupantClass::EnemyWolf, 7)));
    EXPECT_TRUE(m.AddRoom(0));
    EXPECT_TRUE(m.AddOccupant(0, 1, Of(OccupantClass::EnemyBear, 3)));
    return m;
}

TEST(EditorModel, EveryEditUndoesAndRedoesToTheSameText) {
    EditorModel m = SmallLevel();
    // texts[i] is the document after i of the edits below, with texts[0] as the start; undo and
    // redo are checked against this list.
    std::vector<std::string> texts{LevelWriter::Write(m.Document())};
    const OccupantPlace wolf{0, 0, 0};
    ASSERT_TRUE(m.SetPower(wolf, 6));
    texts.push_back(LevelWriter::Write(m.Document()));
    ASSERT_TRUE(m.MoveRoom(0, 1, 0));
    texts.push_back(LevelWriter::Write(m.Document()));
    ASSERT_TRUE(m.AddTower());
    texts.push_back(LevelWriter::Write(m.Document()));
    // MoveRoom has put the bear's room first, so {0, 0, 0} is now the bear and no longer the wolf.
    // It goes to the tower just added.
    ASSERT_TRUE(m.MoveOccupant({0, 0, 0}, 1, 0));
    texts.push_back(LevelWriter::Write(m.Document()));
    ASSERT_TRUE(m.SetCondition(ELevelCondition::KillBear));
    texts.push_back(LevelWriter::Write(m.Document()));
    ASSERT_TRUE(m.SetTheme(LevelTheme::Sea));
    texts.push_back(LevelWriter::Write(m.Document()));
    ASSERT_TRUE(m.SetOpeningPan(1.5f));
    texts.push_back(LevelWriter::Write(m.Document()));
    // Takes out a tower with its rooms and occupants, so the first undo has to bring back all of
    // that content.
    ASSERT_TRUE(m.RemoveTower(0));
    texts.push_back(LevelWriter::Write(m.Document()));

    // Undoing edit i must give texts[i - 1], so the loop ends at i = 1. The steps that built the
    // small level stay on the stack below.
    for (size_t i = texts.size() - 1; i > 0; --i) {
        ASSERT_TRUE(m.Undo());
        EXPECT_EQ(LevelWriter::Write(m.Document()), texts[i - 1]) << "undo step " << i;
    }
    for (size_t i = 1; i < texts.size(); ++i) {
        ASSERT_TRUE(m.Redo());
        EXPECT_EQ(LevelWriter::Write(m.Document()), texts[i]) << "redo step " << i;
    }
    EXPECT_FALSE(m.Redo());
    // A new edit after undo drops the redo branch.
    ASSERT_TRUE(m.Undo());
    ASSERT_TRUE(m.AddRoom(0));
    EXPECT_FALSE(m.CanRedo());
}

TEST(EditorModel, UndoesBackToEmpty) {
    EditorModel m = SmallLevel();
    const std::string empty = LevelWriter::Write(EditorModel::Empty());
    // Undo returns false when no step is left, which ends the loop.
    while (m.Undo()) {}
    EXPECT_EQ(LevelWriter::Write(m.Document()), empty);
    EXPECT_FALSE(m.CanUndo());
}

TEST(EditorModel, EditsThatNameNothingOrChangeNothingAreNoStep) {
    EditorModel m = SmallLevel();
    // Taken after the level is built, so a refused edit that still left a step or raised the
    // revision shows up below.
    const size_t depth = m.UndoDepth();
    const uint64_t revision = m.Revision();
    EXPECT_FALSE(m.SetPower({0, 0, 0}, 7));          // already 7
    EXPECT_FALSE(m.SetPower({0, 5, 0}, 1));          // no such room
    EXPECT_FALSE(m.RemoveOccupant({3, 0, 0}));       // no such tower
    // The tower has two rooms, so 9 is no valid target.
    EXPECT_FALSE(m.MoveRoom(0, 0, 9));
    EXPECT_FALSE(m.RemoveTower(-1));                 // the home tower stays
    EXPECT_FALSE(m.SetLocks({0, 0, 0}, 1));          // a wolf has no locks
    EXPECT_FALSE(m.SetOpeningPan(-1));
    // KillAll is what the model already has, so setting it changes nothing.
    EXPECT_FALSE(m.SetCondition(ELevelCondition::KillAll));
    EXPECT_EQ(m.UndoDepth(), depth);
    EXPECT_EQ(m.Revision(), revision);
}

TEST(EditorModel, PowerSaturatesAtThe32BitLimits) {
    EditorModel m = SmallLevel();
    const OccupantPlace wolf{0, 0, 0};
    // SetPower takes 64 bits and clamps: 2^40 is stored as 2147483647. A nudge of +1 clamps back
    // to the same value and so counts as no change.
    ASSERT_TRUE(m.SetPower(wolf, int64_t{1} << 40));
    EXPECT_EQ(m.Find(wolf)->power, INT32_MAX);
    EXPECT_FALSE(m.NudgePower(wolf, 1));  // stays at the limit: no step
    ASSERT_TRUE(m.NudgePower(wolf, -1));
    EXPECT_EQ(m.Find(wolf)->power, INT32_MAX - 1);
    // The model accepts negative powers and clamps them at the lower limit.
    ASSERT_TRUE(m.SetPower(wolf, INT64_MIN));
    EXPECT_EQ(m.Find(wolf)->power, INT32_MIN);
}

TEST(EditorModel, TeleportsComeInPairsAndStandFirst) {
    EditorModel m = SmallLevel();
    // NextTeleport hands out an end that still has to be added. Its pair number depends on the
    // ends already in the document, so it is asked again after each add.
    const LevelOccupant first = m.NextTeleport();
    ASSERT_TRUE(m.AddOccupant(0, 0, first));
    EXPECT_EQ(m.Find({0, 0, 0})->cls, OccupantClass::ItemTeleport);  // in front of the wolf
    const LevelOccupant second = m.NextTeleport();
    EXPECT_EQ(second.pair, first.pair);  // the lone end is paired first
    ASSERT_TRUE(m.AddOccupant(0, 1, second));
    EXPECT_NE(m.NextTeleport().pair, first.pair);  // then a new pair
}

TEST(EditorModel, RoomsHoldAtMostTheLoadersLimit) {
    EditorModel m = SmallLevel();
    // Starts at 1 because the wolf already takes one place in the room.
    for (int i = 1; i < kMaxOccupantsPerRoom; ++i) ASSERT_TRUE(m.AddOccupant(0, 0, Of(OccupantClass::EnemyBear, 1)));
    EXPECT_FALSE(m.AddOccupant(0, 0, Of(OccupantClass::EnemyBear, 1)));
    EXPECT_FALSE(m.MoveOccupant({0, 1, 0}, 0, 0));
    EXPECT_EQ(m.Find({0, 1, 0})->cls, OccupantClass::EnemyBear);  // a refused move leaves it where it was
}

// The palette offers every class the format has, the princess with each lock
// count and every EquipType its item classes serve.
// Two visit towers of bears told apart by power (1 2 3 | 4 5) and a lesson whose
// steps name the rooms of bears 1, 3 and 5.
const char* kLessonLevel = R"({"condition": "KillAll",
  "homeTower": {"rooms": [{"occupants": [{"class": "Player", "power": 50}]}]},
  "visitTowers": [
    {"rooms": [{"occupants": [{"class": "EnemyBear", "power": 1}]}, {"occupants": [{"class": "EnemyBear", "power": 2}]},
               {"occupants": [{"class": "EnemyBear", "power": 3}]}]},
    {"rooms": [{"occupants": [{"class": "EnemyBear", "power": 4}]}, {"occupants": [{"class": "EnemyBear", "power": 5}]}]}],
  "lesson": {"kind": "steps", "steps": [{"room": 0, "caption": "one"}, {"room": 2}, {"tower": 1, "room": 1}]}})";

struct LessonEditCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*edit)(EditorModel&);
    std::vector<int32_t> named;  // the powers of the rooms the steps name afterwards; empty: no lesson left
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LessonEditCase& c, std::ostream* os) { *os << c.name; }

class EditorLesson : public testing::TestWithParam<LessonEditCase> {};

TEST_P(EditorLesson, StepsFollowTheirRoomsAndTheSavedTextLoads) {
    std::string error;
    auto level = ParseLevelFile(kLessonLevel, "lesson.json", error);
    ASSERT_TRUE(level) << error;
    EditorModel m(*level);
    GetParam().edit(m);
    const std::string text = LevelWriter::Write(m.Document());
    auto back = ParseLevelFile(text, "lesson.json", error);
    ASSERT_TRUE(back) << error << "\n" << text;
    // Turns each step into the power of the first occupant in the room it names. This needs rooms
    // that are not empty.
    std::vector<int32_t> named;
    if (back->lesson)
        for (const LessonStep& st : back->lesson->steps)
            named.push_back(back->visitTowers[static_cast<size_t>(st.tower)].rooms[static_cast<size_t>(st.room)].occupants[0].power);
    EXPECT_EQ(named, GetParam().named);
    // The caption "one" belongs to the step for bear 1, so it is checked where that step is
    // expected to survive.
    if (back->lesson && GetParam().named.front() == 1) {
        EXPECT_EQ(back->lesson->steps.front().caption, "one") << "a step keeps its caption";
    }
    // Undo brings the lesson back as it was.
    while (m.Undo()) {}
    // Both sides go through the writer, since the raw text above has a layout of its own.
    EXPECT_EQ(LevelWriter::Write(m.Document()), LevelWriter::Write(*level));
}

// A step goes when its room goes and is renumbered when its room shifts. Removing room 2 drops
// bear 3 and leaves {1, 5}. Removing room 1 moves bear 3 to room 1, and its step must follow. The
// steps keep their order even when the towers swap places.
INSTANTIATE_TEST_SUITE_P(
    Table, EditorLesson,
    testing::Values(
        LessonEditCase{"RemoveANamedRoom", [](EditorModel& m) { m.RemoveRoom(0, 2); }, {1, 5}},
        LessonEditCase{"RemoveARoomBeforeANamedOne", [](EditorModel& m) { m.RemoveRoom(0, 1); }, {1, 3, 5}},
        LessonEditCase{"MoveANamedRoomUp", [](EditorModel& m) { m.MoveRoom(0, 2, 0); }, {1, 3, 5}},
        LessonEditCase{"MoveARoomPastOne", [](EditorModel& m) { m.MoveRoom(0, 0, 1); }, {1, 3, 5}},
        LessonEditCase{"AddARoomAbove",
                       [](EditorModel& m) {
                           m.AddRoom(0, 0);
                           // The loader refuses a visit room with nothing in it, so the new room
                           // gets a wolf before the text is parsed again.
                           m.AddOccupant(0, 0, Of(OccupantClass::EnemyWolf, 9));
                       },
                       {1, 3, 5}},
        LessonEditCase{"RemoveTheFirstTower", [](EditorModel& m) { m.RemoveTower(0); }, {5}},
        LessonEditCase{"RemoveTheLastTower", [](EditorModel& m) { m.RemoveTower(1); }, {1, 3}},
        LessonEditCase{"SwapTheTowers", [](EditorModel& m) { m.MoveTower(1, 0); }, {1, 3, 5}},
        LessonEditCase{"AddATowerFirst",
                       [](EditorModel& m) {
                           m.AddTower(0);
                           // The new tower comes with a room 0, which must be filled for the same
                           // reason.
                           m.AddOccupant(0, 0, Of(OccupantClass::EnemyWolf, 9));
                       },
                       {1, 3, 5}},
        LessonEditCase{"EditTheHomeTower",
                       [](EditorModel& m) {
                           // No step names a home room, so these edits must leave the steps alone.
                           // An empty home room still loads.
                           m.AddRoom(-1, 0);
                           m.MoveRoom(-1, 0, 1);
                       },
                       {1, 3, 5}},
        LessonEditCase{"RemoveEveryNamedRoom",
                       [](EditorModel& m) {
                           m.RemoveTower(1);
                           // Room 2 goes before room 0, because removing room 0 first would
                           // renumber bear 3's room to 1. Bear 2's room remains, and a lesson with
                           // no steps left disappears.
                           m.RemoveRoom(0, 2);
                           m.RemoveRoom(0, 0);
                       },
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorPalette, OffersEveryClassAndEquipType) {
    const auto& entries = Palette::Entries();
    std::set<OccupantClass> classes;
    std::set<std::pair<OccupantClass, ItemType>> equips;
    std::set<int> locks;
    for (const auto& e : entries) {
        classes.insert(e.occupant.cls);
        if (IsItemClass(e.occupant.cls)) equips.insert({e.occupant.cls, e.occupant.equip});
        if (e.occupant.cls == OccupantClass::Princess) locks.insert(e.occupant.locks);
        // Each entry on its own in a room is what the loader reads.
        EditorModel m;
        if (e.occupant.cls != OccupantClass::Player) {
            // The level needs a hero before the loader accepts it, so the palette's first entry
            // has to be one.
            ASSERT_TRUE(m.AddOccupant(-1, 0, Palette::Entries()[0].occupant));
            ASSERT_TRUE(m.AddOccupant(0, 0, e.occupant));
            std::string error;
            auto parsed = ParseLevelFile(LevelWriter::Write(m.Document()), "palette", error);
            if (!parsed) {
                // A lone entry may still break a rule about the whole level, such as an unmet
                // condition or a teleport without its partner. Those messages and ones that point
                // at the entry itself are accepted; any other fails.
                EXPECT_TRUE(error.find("visitTowers[0].rooms[0].occupants[0]") != std::string::npos ||
                            error.find(": condition: ") != std::string::npos ||
                            error.find("teleport") != std::string::npos)
                    << e.label << ": " << error;
            }
        }
    }
    // The set holds no duplicates, so a size equal to the class count means that no class is left
    // out.
    EXPECT_EQ(classes.size(), static_cast<size_t>(kOccupantClassCount));
    EXPECT_EQ(locks, (std::set<int>{0, 1, 2}));
    // The index doubles as the ItemType value. None is passed over because it stands for no
    // equipment.
    for (int t = 0; t < static_cast<int>(kItemTypeNames.size()); ++t)
        for (OccupantClass c : {OccupantClass::ItemEquip, OccupantClass::ItemTrap})
            if (ServesEquip(c, static_cast<ItemType>(t)) && static_cast<ItemType>(t) != ItemType::None) {
                EXPECT_TRUE(equips.contains({c, static_cast<ItemType>(t)})) << kItemTypeNames[static_cast<size_t>(t)];
            }
}

}  // namespace
}  // namespace lf
