#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/board/LevelFile.h"

namespace lf {

// The level being edited, with undo and redo, and nothing of the view: the
// scene and the tests drive the same operations. The document is a LevelFile
// whose resolved fields (paths, hero and lock places, teleport links) are not
// kept up to date; the verdict re-reads the written text for those.
//
// Every edit either changes the document and becomes one undo step, or names
// nothing that exists / changes nothing and returns false, leaving the
// history as it was. Places count towers from 0 for the visit towers and -1
// for the home tower, as OccupantPlace does. The lesson's steps follow the
// rooms they name when rooms or towers are added, moved or removed; a step
// whose room goes is dropped, and the lesson with its last step.
class EditorModel {
public:
    EditorModel();
    explicit EditorModel(LevelFile document);

    // A level with nothing in it: one empty home room and one empty visit tower room.
    static LevelFile Empty();

    const LevelFile& Document() const { return _doc; }
    // Replaces the document (opening a file) and forgets the history.
    void Reset(LevelFile document);
    // Counts every change, undo and redo included: a view redraws when it moves.
    uint64_t Revision() const { return _revision; }

    // --- occupants -------------------------------------------------------------
    // Puts `occupant` at the far end of a room (a teleport at the near end, where it must stand).
    bool AddOccupant(int tower, int room, const LevelOccupant& occupant);
    // A teleport that pairs with the one standing alone, or starts a new pair.
    LevelOccupant NextTeleport() const;
    bool RemoveOccupant(const OccupantPlace& at);
    // Moves an occupant to the far end of another room (or to `index` in its own room).
    bool MoveOccupant(const OccupantPlace& from, int tower, int room, int index = -1);
    // Sets the power, clamped to the signed 32-bit range.
    bool SetPower(const OccupantPlace& at, int64_t power);
    // Adds `delta` to the power, saturating at the 32-bit limits.
    bool NudgePower(const OccupantPlace& at, int64_t delta);
    bool SetEquip(const OccupantPlace& at, ItemType equip);
    bool SetLocks(const OccupantPlace& at, int32_t locks);
    bool SetSword(const OccupantPlace& at, bool isSword);
    bool SetGems(const OccupantPlace& at, int32_t gems);

    // --- rooms and towers ----------------------------------------------------------
    // An empty room inserted at `index` (-1: at the bottom) of a tower.
    bool AddRoom(int tower, int index = -1);
    bool RemoveRoom(int tower, int room);
    bool MoveRoom(int tower, int room, int to);
    // A visit tower with one empty room, inserted at `index` (-1: last).
    bool AddTower(int index = -1);
    bool RemoveTower(int tower);
    bool MoveTower(int tower, int to);

    // --- the level -----------------------------------------------------------------
    bool SetCondition(ELevelCondition condition);
    bool SetTheme(std::optional<LevelTheme> theme);
    bool SetBackground(std::string background);
    // Seconds of the opening pan (0: none); negative values are refused.
    bool SetOpeningPan(float seconds);
    bool SetNotes(std::string notes);

    // --- history ---------------------------------------------------------------------
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !_undo.empty(); }
    bool CanRedo() const { return !_redo.empty(); }
    size_t UndoDepth() const { return _undo.size(); }

    // The occupant at a place; null when there is none.
    const LevelOccupant* Find(const OccupantPlace& at) const;
    // The tower (-1: home); null when there is none.
    const LevelTower* FindTower(int tower) const;

    // Steps kept for undo; the oldest are dropped beyond it.
    static constexpr size_t kHistory = 1000;

private:
    LevelTower* TowerAt(int tower);
    LevelOccupant* OccupantAt(const OccupantPlace& at);
    // Runs `edit` on a copy; keeps it as one step when it returns true and changed the document.
    template <class F>
    bool Edit(F edit);

    LevelFile _doc;
    std::vector<LevelFile> _undo, _redo;
    uint64_t _revision = 0;
};

}  // namespace lf
