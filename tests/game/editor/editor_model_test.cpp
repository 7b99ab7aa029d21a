#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "game/editor/EditorModel.h"
#include "game/editor/EditorVerdict.h"
#include "game/editor/LevelWriter.h"
#include "game/editor/Palette.h"

namespace lf {
namespace {

LevelOccupant Of(OccupantClass cls, int32_t power = 0, ItemType equip = ItemType::None) {
    LevelOccupant o;
    o.cls = cls;
    o.power = power;
    o.equip = equip;
    return o;
}

// A small winnable level built from nothing: hero 5, a bear 3, a wolf 7.
EditorModel SmallLevel() {
    EditorModel m;
    EXPECT_TRUE(m.AddOccupant(-1, 0, Of(OccupantClass::Player, 5)));
    EXPECT_TRUE(m.AddOccupant(0, 0, Of(OccupantClass::EnemyWolf, 7)));
    EXPECT_TRUE(m.AddRoom(0));
    EXPECT_TRUE(m.AddOccupant(0, 1, Of(OccupantClass::EnemyBear, 3)));
    return m;
}

TEST(EditorModel, EveryEditUndoesAndRedoesToTheSameText) {
    EditorModel m = SmallLevel();
    std::vector<std::string> texts{LevelWriter::Write(m.Document())};
    const OccupantPlace wolf{0, 0, 0};
    ASSERT_TRUE(m.SetPower(wolf, 6));
    texts.push_back(LevelWriter::Write(m.Document()));
    ASSERT_TRUE(m.MoveRoom(0, 1, 0));
    texts.push_back(LevelWriter::Write(m.Document()));
    ASSERT_TRUE(m.AddTower());
    texts.push_back(LevelWriter::Write(m.Document()));
    ASSERT_TRUE(m.MoveOccupant({0, 0, 0}, 1, 0));
    texts.push_back(LevelWriter::Write(m.Document()));
    ASSERT_TRUE(m.SetCondition(ELevelCondition::KillBear));
    texts.push_back(LevelWriter::Write(m.Document()));
    ASSERT_TRUE(m.SetTheme(LevelTheme::Sea));
    texts.push_back(LevelWriter::Write(m.Document()));
    ASSERT_TRUE(m.SetOpeningPan(1.5f));
    texts.push_back(LevelWriter::Write(m.Document()));
    ASSERT_TRUE(m.RemoveTower(0));
    texts.push_back(LevelWriter::Write(m.Document()));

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
    while (m.Undo()) {}
    EXPECT_EQ(LevelWriter::Write(m.Document()), empty);
    EXPECT_FALSE(m.CanUndo());
}

TEST(EditorModel, EditsThatNameNothingOrChangeNothingAreNoStep) {
    EditorModel m = SmallLevel();
    const size_t depth = m.UndoDepth();
    const uint64_t revision = m.Revision();
    EXPECT_FALSE(m.SetPower({0, 0, 0}, 7));          // already 7
    EXPECT_FALSE(m.SetPower({0, 5, 0}, 1));          // no such room
    EXPECT_FALSE(m.RemoveOccupant({3, 0, 0}));       // no such tower
    EXPECT_FALSE(m.MoveRoom(0, 0, 9));
    EXPECT_FALSE(m.RemoveTower(-1));                 // the home tower stays
    EXPECT_FALSE(m.SetLocks({0, 0, 0}, 1));          // a wolf has no locks
    EXPECT_FALSE(m.SetOpeningPan(-1));
    EXPECT_FALSE(m.SetCondition(ELevelCondition::KillAll));
    EXPECT_EQ(m.UndoDepth(), depth);
    EXPECT_EQ(m.Revision(), revision);
}

TEST(EditorModel, PowerSaturatesAtThe32BitLimits) {
    EditorModel m = SmallLevel();
    const OccupantPlace wolf{0, 0, 0};
    ASSERT_TRUE(m.SetPower(wolf, int64_t{1} << 40));
    EXPECT_EQ(m.Find(wolf)->power, INT32_MAX);
    EXPECT_FALSE(m.NudgePower(wolf, 1));  // stays at the limit: no step
    ASSERT_TRUE(m.NudgePower(wolf, -1));
    EXPECT_EQ(m.Find(wolf)->power, INT32_MAX - 1);
    ASSERT_TRUE(m.SetPower(wolf, INT64_MIN));
    EXPECT_EQ(m.Find(wolf)->power, INT32_MIN);
}

TEST(EditorModel, TeleportsComeInPairsAndStandFirst) {
    EditorModel m = SmallLevel();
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
    for (int i = 1; i < kMaxOccupantsPerRoom; ++i) ASSERT_TRUE(m.AddOccupant(0, 0, Of(OccupantClass::EnemyBear, 1)));
    EXPECT_FALSE(m.AddOccupant(0, 0, Of(OccupantClass::EnemyBear, 1)));
    EXPECT_FALSE(m.MoveOccupant({0, 1, 0}, 0, 0));
    EXPECT_EQ(m.Find({0, 1, 0})->cls, OccupantClass::EnemyBear);  // a refused move leaves it where it was
}

// The palette offers every class the format has, the princess with each lock
// count and every EquipType its item classes serve.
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
            ASSERT_TRUE(m.AddOccupant(-1, 0, Palette::Entries()[0].occupant));
            ASSERT_TRUE(m.AddOccupant(0, 0, e.occupant));
            std::string error;
            auto parsed = ParseLevelFile(LevelWriter::Write(m.Document()), "palette", error);
            if (!parsed) {
                EXPECT_TRUE(error.find("visitTowers[0].rooms[0].occupants[0]") != std::string::npos ||
                            error.find(": condition: ") != std::string::npos ||
                            error.find("teleport") != std::string::npos)
                    << e.label << ": " << error;
            }
        }
    }
    EXPECT_EQ(classes.size(), static_cast<size_t>(kOccupantClassCount));
    EXPECT_EQ(locks, (std::set<int>{0, 1, 2}));
    for (int t = 0; t < static_cast<int>(kItemTypeNames.size()); ++t)
        for (OccupantClass c : {OccupantClass::ItemEquip, OccupantClass::ItemTrap})
            if (ServesEquip(c, static_cast<ItemType>(t)) && static_cast<ItemType>(t) != ItemType::None) {
                EXPECT_TRUE(equips.contains({c, static_cast<ItemType>(t)})) << kItemTypeNames[static_cast<size_t>(t)];
            }
}

}  // namespace
}  // namespace lf
