/*
 * Holds the level being edited and routes its changes through Edit, which snapshots the whole
 * document, runs a lambda on it, and then either restores the snapshot or pushes it onto the undo
 * history. Undo, Redo and Reset swap whole documents instead. A change of document by any of these
 * raises _revision, so observers can compare numbers rather than contents. Edits that shift rooms
 * or towers also renumber the lesson's steps through FollowRooms.
 */
#include "game/editor/EditorModel.h"

#include <algorithm>
#include <limits>
#include <map>

#include "game/editor/LevelWriter.h"

namespace lf {

namespace {
// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
bool InRange(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// Where an index lands when the element at `from` moves to `to` (the others close up behind it).
int Moved(int i, int from, int to) {
    // `to` counts after the removal, as in an erase followed by an insert. Moving 1 to 3 sends 1
    // to 3, 2 to 1 and 3 to 2, while 0 and 4 stay; moving 3 to 1 sends 3 to 1, 1 to 2 and 2 to 3.
    if (i == from) return to;
    if (from < to && i > from && i <= to) return i - 1;
    if (to < from && i >= to && i < from) return i + 1;
    return i;
}

// The lesson follows its rooms through an edit of the towers: `place` gives a
// step's new (tower, room), or false for a step whose room is gone, which is
// dropped. A lesson left without steps goes, as the level format has no empty one.
template <class F>
void FollowRooms(LevelFile& doc, F place) {
    if (!doc.lesson) return;
    std::vector<LessonStep> kept;
    // `place` rewrites the step's tower and room through references, so it has to run before the
    // step is moved into `kept`. The order of the surviving steps does not change.
    for (LessonStep& st : doc.lesson->steps)
        if (place(st.tower, st.room)) kept.push_back(std::move(st));
    doc.lesson->steps = std::move(kept);
    if (doc.lesson->steps.empty()) doc.lesson.reset();
}
}  // namespace

EditorModel::EditorModel() : _doc(Empty()) {}
EditorModel::EditorModel(LevelFile document) : _doc(std::move(document)) {}

LevelFile EditorModel::Empty() {
    LevelFile level;
    level.source = "Untitled.json";
    level.homeTower.rooms.resize(1);
    level.visitTowers.resize(1);
    level.visitTowers[0].rooms.resize(1);
    return level;
}

// Both histories go, so Undo cannot return to the previous document. The revision keeps counting
// instead of restarting, so an old number never stands for the new document.
void EditorModel::Reset(LevelFile document) {
    _doc = std::move(document);
    _undo.clear();
    _redo.clear();
    ++_revision;
}

template <class F>
bool EditorModel::Edit(F edit) {
    // A full copy lets `edit` return false even after it has changed _doc. Restoring it replaces
    // the document's storage, so a pointer obtained from Find before an edit must be fetched again
    // afterwards.
    LevelFile before = _doc;
    if (!edit()) {
        _doc = std::move(before);
        return false;
    }
    // An edit that leaves the file as it was is no step (a power set to what it is).
    if (LevelWriter::Write(before) == LevelWriter::Write(_doc)) {
        // The test compares written text, so a difference that LevelWriter does not put in the
        // file is rolled back too. A false result therefore means either refused or nothing
        // changed.
        _doc = std::move(before);
        return false;
    }
    _undo.push_back(std::move(before));
    if (_undo.size() > kHistory) _undo.erase(_undo.begin());
    // The redo documents continued from the state before this edit, so they no longer follow from
    // the current one.
    _redo.clear();
    ++_revision;
    return true;
}

bool EditorModel::Undo() {
    if (_undo.empty()) return false;
    _redo.push_back(std::move(_doc));
    _doc = std::move(_undo.back());
    _undo.pop_back();
    // Undo counts up as well. Counting down would let the next edit reuse a number that already
    // belonged to another document.
    ++_revision;
    return true;
}

bool EditorModel::Redo() {
    if (_redo.empty()) return false;
    // No trimming is needed: Undo and Redo only pass documents between the two stacks, so their
    // combined size stays within the limit Edit enforces.
    _undo.push_back(std::move(_doc));
    _doc = std::move(_redo.back());
    _redo.pop_back();
    ++_revision;
    return true;
}

const LevelTower* EditorModel::FindTower(int tower) const {
    // Index -1 is the home tower; 0 and up index visitTowers, and anything else gives null.
    if (tower == -1) return &_doc.homeTower;
    return InRange(tower, _doc.visitTowers.size()) ? &_doc.visitTowers[static_cast<size_t>(tower)] : nullptr;
}

// Reuses FindTower's range checks; removing const is allowed because this method runs on a
// non-const model that owns the tower.
LevelTower* EditorModel::TowerAt(int tower) { return const_cast<LevelTower*>(FindTower(tower)); }

// Checks tower, room and occupant in turn, so an outdated place gives null rather than a bad
// access. The pointer leads into _doc's vectors and may dangle after an edit.
const LevelOccupant* EditorModel::Find(const OccupantPlace& at) const {
    const LevelTower* t = FindTower(at.tower);
    if (!t || !InRange(at.room, t->rooms.size())) return nullptr;
    const auto& occs = t->rooms[static_cast<size_t>(at.room)].occupants;
    return InRange(at.occupant, occs.size()) ? &occs[static_cast<size_t>(at.occupant)] : nullptr;
}

LevelOccupant* EditorModel::OccupantAt(const OccupantPlace& at) { return const_cast<LevelOccupant*>(Find(at)); }

// --- occupants ---------------------------------------------------------------------

bool EditorModel::AddOccupant(int tower, int room, const LevelOccupant& occupant) {
    return Edit([&] {
        LevelTower* t = TowerAt(tower);
        if (!t || !InRange(room, t->rooms.size())) return false;
        auto& occs = t->rooms[static_cast<size_t>(room)].occupants;
        if (occs.size() >= static_cast<size_t>(kMaxOccupantsPerRoom)) return false;
        // A teleport takes index 0 and pushes the others up by one, so a place held for this room
        // then names a different occupant: what was at 0 is now at 1.
        if (occupant.cls == OccupantClass::ItemTeleport)
            occs.insert(occs.begin(), occupant);
        else
            occs.push_back(occupant);
        return true;
    });
}

LevelOccupant EditorModel::NextTeleport() const {
    // Counts teleports per label over all towers. A label seen once still lacks its partner and is
    // completed before a new one is begun. The model is not changed; the caller has to add the
    // result.
    std::map<std::string, int> ends;
    auto count = [&](const LevelTower& t) {
        for (auto& r : t.rooms)
            for (auto& o : r.occupants)
                if (o.cls == OccupantClass::ItemTeleport) ++ends[o.pair];
    };
    count(_doc.homeTower);
    for (auto& t : _doc.visitTowers) count(t);
    LevelOccupant tp;
    tp.cls = OccupantClass::ItemTeleport;
    tp.equip = ItemType::None;
    // The map is sorted, so among several unpaired labels the first in string order wins: "a1"
    // comes before "b".
    for (auto& [label, n] : ends)
        if (n == 1) {
            tp.pair = label;
            return tp;
        }
    // A new label: a, b, ... z, then a1, b1, ...
    for (int i = 0;; ++i) {
        // i = 0 gives "a", 25 "z", 26 "a1", 27 "b1" and 52 "a2". The loop ends because the level
        // holds finitely many labels.
        std::string label(1, static_cast<char>('a' + i % 26));
        if (i >= 26) label += std::to_string(i / 26);
        if (!ends.contains(label)) {
            tp.pair = label;
            return tp;
        }
    }
}

bool EditorModel::RemoveOccupant(const OccupantPlace& at) {
    return Edit([&] {
        // Once Find succeeds, tower and room are known to exist, so the TowerAt result below needs
        // no null check.
        if (!Find(at)) return false;
        auto& occs = TowerAt(at.tower)->rooms[static_cast<size_t>(at.room)].occupants;
        occs.erase(occs.begin() + at.occupant);
        return true;
    });
}

bool EditorModel::MoveOccupant(const OccupantPlace& from, int tower, int room, int index) {
    return Edit([&] {
        const LevelOccupant* o = Find(from);
        LevelTower* t = TowerAt(tower);
        if (!o || !t || !InRange(room, t->rooms.size())) return false;
        // Copied, because `o` points into the vector that the erase below changes.
        const LevelOccupant moving = *o;
        auto& src = TowerAt(from.tower)->rooms[static_cast<size_t>(from.room)].occupants;
        src.erase(src.begin() + from.occupant);
        auto& dst = t->rooms[static_cast<size_t>(room)].occupants;
        // Tested after the erase, so reordering inside a full room still works. If another room is
        // full, the occupant is already gone from its source, and Edit's restore brings it back.
        if (dst.size() >= static_cast<size_t>(kMaxOccupantsPerRoom)) return false;
        const int last = static_cast<int>(dst.size());
        // The index counts after the removal: in A, B, C, moving A to 1 gives B, A, C. A negative
        // index or one past the end appends.
        const int at = index < 0 || index > last ? last : index;
        dst.insert(dst.begin() + at, moving);
        return true;
    });
}

bool EditorModel::SetPower(const OccupantPlace& at, int64_t power) {
    return Edit([&] {
        LevelOccupant* o = OccupantAt(at);
        if (!o) return false;
        o->power = Clamp32(power);
        return true;
    });
}

bool EditorModel::NudgePower(const OccupantPlace& at, int64_t delta) {
    const LevelOccupant* o = Find(at);
    // The sum is made in 64 bits and clamped by SetPower, so a nudge past the 32-bit limit stops
    // there. At the limit already, nothing changes and the result is false.
    return o && SetPower(at, static_cast<int64_t>(o->power) + delta);
}

bool EditorModel::SetEquip(const OccupantPlace& at, ItemType equip) {
    return Edit([&] {
        LevelOccupant* o = OccupantAt(at);
        if (!o) return false;
        o->equip = equip;
        return true;
    });
}

bool EditorModel::SetLocks(const OccupantPlace& at, int32_t locks) {
    return Edit([&] {
        LevelOccupant* o = OccupantAt(at);
        // Locks apply to a Princess alone; SetSword and SetGems restrict their fields to one class
        // in the same way, whereas SetPower and SetEquip accept any occupant.
        if (!o || o->cls != OccupantClass::Princess) return false;
        o->locks = locks;
        return true;
    });
}

bool EditorModel::SetSword(const OccupantPlace& at, bool isSword) {
    return Edit([&] {
        LevelOccupant* o = OccupantAt(at);
        if (!o || o->cls != OccupantClass::EnemyMelee) return false;
        o->isSword = isSword;
        return true;
    });
}

bool EditorModel::SetGems(const OccupantPlace& at, int32_t gems) {
    return Edit([&] {
        LevelOccupant* o = OccupantAt(at);
        if (!o || o->cls != OccupantClass::GemHandles) return false;
        o->gems = gems;
        return true;
    });
}

// --- rooms and towers ----------------------------------------------------------------

bool EditorModel::AddRoom(int tower, int index) {
    return Edit([&] {
        LevelTower* t = TowerAt(tower);
        if (!t || t->rooms.size() >= static_cast<size_t>(kMaxRoomsPerTower)) return false;
        const int last = static_cast<int>(t->rooms.size());
        const int at = index < 0 || index > last ? last : index;
        t->rooms.insert(t->rooms.begin() + at, LevelRoom{});
        FollowRooms(_doc, [&](int32_t& st, int32_t& r) {
            // Inserting at 1 moves a step in room 1 to room 2 and leaves one in room 0. An
            // appended room shifts no step.
            if (st == tower && r >= at) ++r;
            return true;
        });
        return true;
    });
}

bool EditorModel::RemoveRoom(int tower, int room) {
    return Edit([&] {
        LevelTower* t = TowerAt(tower);
        if (!t || !InRange(room, t->rooms.size())) return false;
        t->rooms.erase(t->rooms.begin() + room);
        FollowRooms(_doc, [&](int32_t& st, int32_t& r) {
            if (st != tower) return true;
            // With room 1 removed, a step in room 1 is dropped and one in room 2 becomes room 1;
            // steps in other towers keep their numbers.
            if (r == room) return false;
            if (r > room) --r;
            return true;
        });
        return true;
    });
}

bool EditorModel::MoveRoom(int tower, int room, int to) {
    return Edit([&] {
        LevelTower* t = TowerAt(tower);
        // Both indexes must name existing rooms; unlike AddRoom, an out-of-range target is refused
        // rather than taken as the end.
        if (!t || !InRange(room, t->rooms.size()) || !InRange(to, t->rooms.size())) return false;
        LevelRoom moving = std::move(t->rooms[static_cast<size_t>(room)]);
        t->rooms.erase(t->rooms.begin() + room);
        t->rooms.insert(t->rooms.begin() + to, std::move(moving));
        FollowRooms(_doc, [&](int32_t& st, int32_t& r) {
            if (st == tower) r = Moved(r, room, to);
            return true;
        });
        return true;
    });
}

bool EditorModel::AddTower(int index) {
    return Edit([&] {
        if (_doc.visitTowers.size() >= static_cast<size_t>(kMaxVisitTowers)) return false;
        LevelTower t;
        t.rooms.resize(1);
        const int last = static_cast<int>(_doc.visitTowers.size());
        const int at = index < 0 || index > last ? last : index;
        _doc.visitTowers.insert(_doc.visitTowers.begin() + at, std::move(t));
        FollowRooms(_doc, [&](int32_t& st, int32_t&) {
            // `at` is never negative, so a step with tower -1 keeps its number.
            if (st >= at) ++st;
            return true;
        });
        return true;
    });
}

bool EditorModel::RemoveTower(int tower) {
    return Edit([&] {
        // The range check also refuses -1, so the home tower cannot be removed; MoveTower refuses
        // it likewise.
        if (!InRange(tower, _doc.visitTowers.size())) return false;
        _doc.visitTowers.erase(_doc.visitTowers.begin() + tower);
        FollowRooms(_doc, [&](int32_t& st, int32_t&) {
            if (st == tower) return false;
            if (st > tower) --st;
            return true;
        });
        return true;
    });
}

bool EditorModel::MoveTower(int tower, int to) {
    return Edit([&] {
        auto& v = _doc.visitTowers;
        if (!InRange(tower, v.size()) || !InRange(to, v.size())) return false;
        LevelTower moving = std::move(v[static_cast<size_t>(tower)]);
        v.erase(v.begin() + tower);
        v.insert(v.begin() + to, std::move(moving));
        FollowRooms(_doc, [&](int32_t& st, int32_t&) {
            // Both indexes are at least 0 here, so Moved returns -1 unchanged.
            st = Moved(st, tower, to);
            return true;
        });
        return true;
    });
}

// --- the level ---------------------------------------------------------------------------

bool EditorModel::SetCondition(ELevelCondition condition) {
    return Edit([&] {
        _doc.condition = condition;
        return true;
    });
}

bool EditorModel::SetTheme(std::optional<LevelTheme> theme) {
    return Edit([&] {
        _doc.theme = theme;
        return true;
    });
}

bool EditorModel::SetBackground(std::string background) {
    return Edit([&] {
        _doc.background = std::move(background);
        return true;
    });
}

bool EditorModel::SetOpeningPan(float seconds) {
    return Edit([&] {
        // Written as a negated comparison so that NaN is refused along with negative values; 0 and
        // 60 themselves are accepted.
        if (!(seconds >= 0) || seconds > 60) return false;
        _doc.DurationMoveCamera = seconds;
        return true;
    });
}

bool EditorModel::SetNotes(std::string notes) {
    return Edit([&] {
        // Each call that alters the text is one undo step, so sending every keystroke would push
        // older edits out of the history.
        _doc.notes = std::move(notes);
        return true;
    });
}

}  // namespace lf
