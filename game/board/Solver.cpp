/*
 * Plays a level in the abstract to tell whether it can be won, by which shortest order of drags,
 * and how orders go wrong. A LevelFile is flattened into a Model, and a State holds what moves can
 * change. Rules::Move plays one drag to its end on a State; Search tries the passable rooms of the
 * current tower depth first and memoises a Summary per State, from which Follow reads back the
 * best orders. Replay drives the same Rules with given steps. FromBoard and ToBoard translate
 * between State and the callers' BoardState.
 */
#include "game/board/Solver.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"
#include "game/board/BoardRules.h"

namespace lf {

namespace {

// Marks a depth as "no such order known". It is the largest value, so the first real depth found
// is smaller and replaces it.
constexpr uint16_t kNoDepth = std::numeric_limits<uint16_t>::max();

// The level flattened for the search: every visit room and occupant gets a
// global index; the home tower is only counted.
struct Occ {
    OccupantClass cls;
    int32_t power = 0;
    ItemType equip = ItemType::None;
    bool locked = false;  // princess with a lock picture
    int pair = -1;        // teleport: global index of the other end
    int room = -1;        // global room index
    const LevelOccupant* src = nullptr;
};

struct Room {
    int tower = 0;
    std::vector<int> occ;  // global occupant indices, left to right
    int lockOcc = -1;
};

// Built once per call and then only read. Its occupants keep pointers into the LevelFile, and
// Rules and Search hold references to the Model, so level, Model and Search have to be destroyed
// in the reverse of that order.
struct Model {
    ELevelCondition condition = ELevelCondition::KillAll;
    int32_t heroPower = 1;
    ItemType heroEquip = ItemType::None;
    std::vector<Occ> occs;
    std::vector<Room> rooms;
    std::vector<std::vector<int>> towerRooms;
    int homeRooms = 0;
    int heroHomeRoom = 0;

    explicit Model(const LevelFile& level) {
        condition = level.condition;
        heroPower = level.Hero().power;
        heroEquip = level.Hero().equip;
        homeRooms = static_cast<int>(level.homeTower.rooms.size());
        heroHomeRoom = level.hero.room;
        // Global occupant index of (tower, room, occupant), to resolve teleport pairs.
        std::vector<std::vector<std::vector<int>>> index(level.visitTowers.size());
        for (size_t t = 0; t < level.visitTowers.size(); ++t) {
            towerRooms.emplace_back();
            for (const LevelRoom& lr : level.visitTowers[t].rooms) {
                Room room;
                room.tower = static_cast<int>(t);
                const int roomIndex = static_cast<int>(rooms.size());
                index[t].emplace_back();
                for (const LevelOccupant& lo : lr.occupants) {
                    Occ o;
                    o.cls = lo.cls;
                    o.power = lo.power;
                    o.equip = lo.equip;
                    o.locked = lo.IsLocked();
                    o.room = roomIndex;
                    o.src = &lo;
                    const int oi = static_cast<int>(occs.size());
                    // One index per room is enough for LockClosed; if a room held several locks,
                    // the last one would be recorded.
                    if (lo.cls == OccupantClass::ItemLock) room.lockOcc = oi;
                    index[t].back().push_back(oi);
                    room.occ.push_back(oi);
                    occs.push_back(o);
                }
                towerRooms.back().push_back(roomIndex);
                rooms.push_back(std::move(room));
            }
        }
        // A second pass is needed because a teleport may point to a room further on, which has no
        // global index while the first pass is still running. Engage uses the pair without a test,
        // so teleports have to arrive with their destination resolved.
        for (Occ& o : occs) {
            if (o.cls != OccupantClass::ItemTeleport) continue;
            const LevelOccupant& lo = *o.src;
            if (lo.pairTower >= 0)
                o.pair = index[static_cast<size_t>(lo.pairTower)][static_cast<size_t>(lo.pairRoom)]
                              [static_cast<size_t>(lo.pairOccupant)];
        }
    }
    int TowerCount() const { return static_cast<int>(towerRooms.size()); }
};

// What changes between board states. `used` marks occupants that are out of
// play (enemy dead, item used up, gem pile collected). `heroRoom` is kept only
// while leaving that room would tear it down; elsewhere where the hero stands
// makes no difference to what can follow, and dropping it merges states.
struct State {
    // Two words give 128 occupant bits and one word gives 64 room bits, which matches
    // kMaxVisitOccupants and kMaxVisitRooms; raising those limits means widening these fields too.
    // All fields take part in the comparison, so anything added here splits states that the search
    // now merges.
    uint64_t used[2] = {0, 0};
    uint64_t removed = 0;
    int32_t power = 0;
    int8_t tower = 0;
    int8_t heroRoom = -1;
    uint8_t hasKey = 0;

    // The upper part of the index picks the word and the low six bits pick the bit: occupant 70 is
    // bit 6 of used[1].
    bool Used(int i) const { return (used[i >> 6] >> (i & 63)) & 1u; }
    void Use(int i) { used[i >> 6] |= uint64_t{1} << (i & 63); }
    bool Removed(int r) const { return (removed >> r) & 1u; }
    bool operator==(const State&) const = default;
};

// Covers the same fields as State's equality. The casts through unsigned types matter: a heroRoom
// of -1 becomes 255 and stays in its own eight bits instead of spreading sign bits over tower and
// power.
struct StateHash {
    size_t operator()(const State& s) const {
        auto mix = [](uint64_t h, uint64_t v) {
            h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            return h;
        };
        uint64_t h = mix(s.used[0], s.used[1]);
        h = mix(h, s.removed);
        h = mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(s.power)) << 24) |
                       (static_cast<uint64_t>(static_cast<uint8_t>(s.tower)) << 16) |
                       (static_cast<uint64_t>(static_cast<uint8_t>(s.heroRoom)) << 8) | s.hasKey);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return static_cast<size_t>(h);
    }
};

enum class StepEnd { Drag, Won, Lost };

// Extra output of one move, for replays and explanations.
struct Trace {
    // Each of these pointers may be null, which leaves that output out. The search passes an empty
    // Trace and so builds no message strings for the moves it tries.
    ItemType* equip = nullptr;
    std::vector<std::string>* events = nullptr;
    std::string* reason = nullptr;
    int* actualRoom = nullptr;  // the room the hero ends in, whatever its state
};

std::string Where(const Occ& o) { return o.src ? o.src->path : std::string{}; }

// Applies the game's rules to a State passed in from outside. The object itself gathers just the
// two figures below, over all moves played through it, so code that merely probes a move uses a
// Rules of its own to leave the search's figures alone.
class Rules {
public:
    explicit Rules(const Model& m) : _m(m) {}

    bool saturated = false;
    int32_t maxPower = 0;

    // The search finds an occupant while it has a live collider: enemies until
    // they die, the princess always, items until used. A closed lock is
    // skipped (Invalid), an opened one is hidden, a collected gem pile has
    // switched its gems' colliders off, and a chest stays Normal when opened.
    bool Searchable(const State& s, int i) const {
        const Occ& o = _m.occs[static_cast<size_t>(i)];
        switch (o.cls) {
            case OccupantClass::Princess:
            case OccupantClass::ItemChest: return true;
            case OccupantClass::ItemLock: return false;
            default: return !s.Used(i);
        }
    }
    // IsClearEnemyInRoom() false, IsContaintItem() or IsContaintPrincess():
    // the room still holds something. Used items are Invalid; a gem pile and a
    // chest stay Normal for good; a lock counts neither closed (Invalid) nor
    // open (hidden, gone from the room's lists).
    bool HoldsLiving(const State& s, int r) const {
        for (int i : _m.rooms[static_cast<size_t>(r)].occ) {
            const Occ& o = _m.occs[static_cast<size_t>(i)];
            switch (o.cls) {
                case OccupantClass::Princess:
                case OccupantClass::ItemChest:
                // A collected gem pile still counts here although Searchable no longer finds it. A
                // room with a pile is therefore not torn down when the hero leaves, and a fight in
                // it does not count as finishing the room.
                case OccupantClass::GemHandles: return true;
                case OccupantClass::ItemLock: break;
                default:
                    if (!s.Used(i)) return true;
            }
        }
        return false;
    }
    // The key is not spent: no move clears hasKey, so one key opens all locks, locked princesses
    // and chests from then on.
    bool LockClosed(const State& s, int r) const { return _m.rooms[static_cast<size_t>(r)].lockOcc >= 0 && !s.hasKey; }
    // The drop test of the drag (IsRoomHaveUnitNotInvalid): the board's rule
    // on what HoldsLiving and LockClosed see.
    bool Passable(const State& s, int r) const {
        return BoardRules::Passable(_m.rooms[static_cast<size_t>(r)].occ, [&](int i) {
            const Occ& o = _m.occs[static_cast<size_t>(i)];
            switch (o.cls) {
                case OccupantClass::ItemLock: return s.hasKey ? BoardRules::RoomPresence::Gone : BoardRules::RoomPresence::Shut;
                case OccupantClass::Princess:
                case OccupantClass::ItemChest:
                case OccupantClass::GemHandles: return BoardRules::RoomPresence::InPlay;
                default: return s.Used(i) ? BoardRules::RoomPresence::Gone : BoardRules::RoomPresence::InPlay;
            }
        });
    }
    // Looks at enemies alone. Items, gems, chests or a princess left behind do not hold the tower
    // back, and a tower without enemies is clear from the start.
    bool TowerClear(const State& s, int t) const {
        for (int r : _m.towerRooms[static_cast<size_t>(t)]) {
            if (s.Removed(r)) continue;
            for (int i : _m.rooms[static_cast<size_t>(r)].occ)
                if (IsEnemyClass(_m.occs[static_cast<size_t>(i)].cls) && !s.Used(i)) return false;
        }
        return true;
    }
    // Global room index of slot `slot` of the current visit tower, -1 if none.
    int RoomAtSlot(const State& s, int slot) const {
        // Slots count the rooms still standing, so numbers shift after a teardown. With global
        // rooms 4, 5 and 6 in the tower and 5 removed, slot 1 is room 6. SlotOf is the inverse.
        int k = 0;
        for (int r : _m.towerRooms[static_cast<size_t>(s.tower)]) {
            if (s.Removed(r)) continue;
            if (k++ == slot) return r;
        }
        return -1;
    }
    int SlotOf(const State& s, int room) const {
        int k = 0;
        for (int r : _m.towerRooms[static_cast<size_t>(s.tower)]) {
            if (s.Removed(r)) continue;
            if (r == room) return k;
            ++k;
        }
        return -1;
    }

    // One move: the hero is put into room `r` (MoveToSlot) and deals with its
    // occupants until he is back in his drag turn or the level ends. `s` is
    // updated in place.
    StepEnd Move(State& s, int r, const Trace& tr) {
        // The teardown is delayed until the hero leaves, because the room he stands in is still
        // part of the tower and of the slot numbers until then. The earlier move decided in
        // heroRoom whether it applies.
        if (s.heroRoom >= 0) {
            // The room he leaves is empty and in the current visit tower: torn down,
            // and the home tower grows by one (only counted).
            s.removed |= uint64_t{1} << s.heroRoom;
            if (tr.events) Event(tr, "room torn down, the home tower grows");
        }
        s.heroRoom = -1;
        int cur = r;
        StepEnd end = Engage(s, cur, tr);
        if (tr.actualRoom) *tr.actualRoom = cur;
        if (end == StepEnd::Drag) {
            // Tested after Engage, which may have advanced s.tower or teleported him. A room whose
            // last fight completed its tower now belongs to an earlier tower, so it is left
            // standing; the same goes for a destination in another tower.
            const bool removable = _m.rooms[static_cast<size_t>(cur)].tower == s.tower && !HoldsLiving(s, cur);
            s.heroRoom = removable ? static_cast<int8_t>(cur) : int8_t{-1};
        }
        return end;
    }

private:
    void Event(const Trace& tr, const std::string& line) const {
        if (tr.events) tr.events->push_back(line);
    }
    // The sum arrives in 64 bits so that it cannot overflow before it is clamped. For example
    // 2,000,000,000 + 500,000,000 does not fit in int32_t, so the clamped value differs from the
    // wanted one and the result is flagged as saturated.
    void SetPower(State& s, int64_t wanted) {
        const int32_t p = sat::Clamp64(wanted);
        if (p != wanted) saturated = true;
        s.power = p;
        maxPower = std::max(maxPower, p);
    }
    // The search loop in the hero's room; `cur` follows him through teleports.
    StepEnd Engage(State& s, int& cur, const Trace& tr) {
        // Each pass takes the leftmost occupant that can still be found, deals with it and scans
        // again from the left, so the order in the room decides what he meets first. The guard
        // bounds the loop; running into it ends the move like an empty search.
        for (int guard = 0; guard < 1024; ++guard) {
            int target = -1;
            for (int i : _m.rooms[static_cast<size_t>(cur)].occ)
                if (Searchable(s, i)) { target = i; break; }
            if (target < 0) return StepEnd::Drag;  // nothing found: StartDragTurn
            const Occ& o = _m.occs[static_cast<size_t>(target)];
            auto name = [&o] { return std::string(ToString(o.cls)); };

            if (IsEnemyClass(o.cls)) {
                if (!BoardRules::HeroWins(s.power, o.power)) {
                    if (tr.reason)
                        *tr.reason = "the hero (" + std::to_string(s.power) + ") fights " + name() + " (" +
                                     std::to_string(o.power) + ") at " + Where(o) + " and loses: equal or less power loses";
                    if (tr.events) Event(tr, "lost to " + name() + " " + std::to_string(o.power));
                    return StepEnd::Lost;
                }
                const int32_t before = s.power;
                SetPower(s, int64_t{s.power} + BoardRules::FightGain(o.cls, o.power));
                s.Use(target);
                if (o.cls == OccupantClass::EnemyWolfGhost && tr.equip) *tr.equip = ItemType::Claws;
                if (tr.events) Event(tr, "beat " + name() + " " + std::to_string(o.power) + ": " + std::to_string(before) + " -> " +
                              std::to_string(s.power));
                // AttackByEvent: go on while the room (of the current tower) holds something.
                if (_m.rooms[static_cast<size_t>(cur)].tower == s.tower && HoldsLiving(s, cur)) continue;
                // Reached when the fight emptied its room, or when the room belongs to another
                // tower than the current one. The test is on the current tower, wherever the hero
                // stands.
                if (!TowerClear(s, s.tower)) return StepEnd::Drag;
                if (s.tower + 1 < _m.TowerCount()) {
                    ++s.tower;
                    if (tr.events) Event(tr, "visit tower cleared, on to the next");
                    return StepEnd::Drag;
                }
                // This is where a win by clearing is declared, so the order inside the last room
                // matters. With a sword left of the last enemy, the fight empties the room and
                // wins. With the sword on the right, the loop goes on to take it, finds nothing
                // more and returns Drag without a win.
                if (BoardRules::WonByClearing(_m.condition)) {
                    if (tr.events) Event(tr, "last visit tower cleared: won");
                    return StepEnd::Won;
                }
                return StepEnd::Drag;
            }

            if (o.cls == OccupantClass::Princess) {
                // She ends the move rather than being passed over, so whatever stands to her right
                // stays out of reach until the hero comes back with a key from elsewhere.
                if (o.locked && !s.hasKey) {
                    if (tr.events) Event(tr, "the princess is locked and the hero has no key");
                    return StepEnd::Drag;
                }
                if (tr.events) Event(tr, "princess freed: won");
                return StepEnd::Won;
            }

            switch (o.cls) {
                case OccupantClass::ItemTeleport: {
                    // Both ends are used up together; otherwise the search in the destination
                    // would find the other end and send him back. The destination is not put to
                    // the Passable test, so a teleport can bring him into a room whose lock would
                    // refuse a drop.
                    s.Use(target);
                    s.Use(o.pair);
                    cur = _m.occs[static_cast<size_t>(o.pair)].room;
                    if (tr.events) Event(tr, "teleport to " + Where(_m.occs[static_cast<size_t>(o.pair)]));
                    continue;  // StartSearchingTurn in the destination room, no tower check
                }
                case OccupantClass::ItemChest:
                    if (!s.hasKey) {
                        if (tr.events) Event(tr, "the chest needs the key");
                        return StepEnd::Drag;
                    }
                    if (BoardRules::WonByTaking(o.cls, _m.condition)) {
                        if (tr.events) Event(tr, "chest opened: won");
                        return StepEnd::Won;
                    }
                    // Elsewhere the opened chest would be found again forever; files refuse it.
                    if (tr.reason) *tr.reason = "an opened chest on a level that is not CollectChest is found again forever";
                    return StepEnd::Lost;
                case OccupantClass::GemHandles:
                    s.Use(target);
                    if (BoardRules::WonByTaking(o.cls, _m.condition)) {
                        if (tr.events) Event(tr, "gems collected: won");
                        return StepEnd::Won;
                    }
                    if (tr.events) Event(tr, "gems collected");
                    break;
                case OccupantClass::ItemEquip:
                    s.Use(target);
                    if (o.equip == ItemType::Key) {
                        s.hasKey = 1;
                        if (tr.events) Event(tr, "key taken");
                    } else {
                        const int32_t before = s.power;
                        SetPower(s, int64_t{s.power} + BoardRules::EquipGain(o.equip, s.power, o.power));
                        // The weapon goes to the trace alone. State does not carry it, so boards
                        // that differ only in the weapon count as one in the search.
                        if (IsWeaponKind(o.equip) && tr.equip) *tr.equip = o.equip;
                        if (tr.events) Event(tr, std::string(ToString(o.equip)) + ": " + std::to_string(before) + " -> " +
                                      std::to_string(s.power));
                        if (s.power <= 0) {
                            if (tr.reason) *tr.reason = std::string(ToString(o.equip)) + " left the hero without power at " + Where(o);
                            return StepEnd::Lost;
                        }
                    }
                    break;
                case OccupantClass::ItemTrap: {
                    const int32_t before = s.power;
                    // The cost is worked out from the power before the trap. A cost of 3 against a
                    // power of 5 leaves 2 and he goes on; a cost of 5 leaves 0, which loses, since
                    // he needs at least 1 to continue.
                    const int32_t cost = BoardRules::TrapCost(o.equip, s.power, o.power);
                    SetPower(s, int64_t{s.power} - cost);
                    if (tr.events) Event(tr, std::string(ToString(o.equip)) + ": " + std::to_string(before) + " -> " + std::to_string(s.power));
                    if (s.power <= 0) {
                        if (tr.reason)
                            *tr.reason = std::string(ToString(o.equip)) + " (" + std::to_string(cost) + ") at " + Where(o) +
                                         " takes the hero's last power (" + std::to_string(before) + " -> " +
                                         std::to_string(s.power) + ")";
                        return StepEnd::Lost;
                    }
                    s.Use(target);
                    break;
                }
                default:
                    return StepEnd::Drag;
            }
            // StartSerching after an item: a clear visit tower hands over to the next.
            if (TowerClear(s, s.tower) && s.tower + 1 < _m.TowerCount()) {
                // The hero stays in his room and the loop goes on, so items further right are
                // still taken after the handover. If the next tower has no enemies either, the
                // next such item hands over once more. On the last tower nothing happens here, not
                // even a win.
                ++s.tower;
                if (tr.events) Event(tr, "visit tower cleared, on to the next");
            }
        }
        return StepEnd::Drag;
    }

    const Model& _m;
};

// Why a position where no move changes anything is not a win.
std::string StuckReason(const Model& m, const Rules& rules, const State& s) {
    // Collects all reasons that apply instead of stopping at the first, since several can hold at
    // once. Enemies are counted both over all towers and for the current one, because the two
    // counts lead to different explanations below.
    std::vector<std::string> why;
    int enemies = 0, enemiesAnywhere = 0;
    bool lockedPrincess = false, chest = false, shut = false;
    for (size_t t = 0; t < m.towerRooms.size(); ++t)
        for (int r : m.towerRooms[t]) {
            if (s.Removed(r)) continue;
            for (int i : m.rooms[static_cast<size_t>(r)].occ) {
                const Occ& o = m.occs[static_cast<size_t>(i)];
                const bool alive = IsEnemyClass(o.cls) && !s.Used(i);
                enemiesAnywhere += alive;
                if (static_cast<int>(t) != s.tower) continue;
                enemies += alive;
                if (o.cls == OccupantClass::Princess && o.locked && !s.hasKey) lockedPrincess = true;
                if (o.cls == OccupantClass::ItemChest && !s.hasKey) chest = true;
            }
            if (static_cast<int>(t) == s.tower && rules.LockClosed(s, r) && rules.HoldsLiving(s, r)) shut = true;
        }
    if (lockedPrincess) why.push_back("the princess is locked and the hero has no key");
    if (chest) why.push_back("the chest needs the key and the hero has none");
    if (shut) why.push_back("the room behind the lock stays shut");
    if (enemies > 0) why.push_back(std::to_string(enemies) + " enemies left that the hero cannot reach");
    // Covers a last enemy beaten with an item still to his right: no enemies remain, yet no win
    // was declared. The other branch is the same situation in an earlier tower, where the handover
    // was missed.
    if (enemiesAnywhere == 0 && BoardRules::WonByClearing(m.condition))
        why.push_back("every enemy is beaten but the last fight ended in a room that still held something, "
                      "and only a fight that finishes its room wins");
    else if (enemies == 0 && s.tower + 1 < m.TowerCount())
        why.push_back("this visit tower is clear but nothing hands over to the next one");
    if (why.empty()) why.push_back("no room left that changes anything");
    std::string out = "stuck: ";
    for (size_t i = 0; i < why.size(); ++i) out += (i ? "; " : "") + why[i];
    return out;
}

// heroRoom stays -1 because the hero starts in the home tower, and leaving a home room tears
// nothing down.
State Start(const Model& m) {
    State s;
    s.power = m.heroPower;
    return s;
}

// Rebuilds a search state from a caller's board. Places that name no room or occupant of this
// level are skipped without a message, so a board taken from a different level yields some state
// rather than an error.
State FromBoard(const Model& m, const BoardState& b) {
    State s;
    s.power = b.power;
    s.hasKey = b.hasKey ? 1 : 0;
    // The inner max keeps the upper bound at 0 or more for a level without visit towers;
    // std::clamp requires that the upper bound is not below the lower.
    s.tower = static_cast<int8_t>(std::clamp(b.tower, 0, std::max(0, m.TowerCount() - 1)));
    auto room = [&m](int t, int r) {
        // Turns a tower and a room in file order into the global index, or -1 when out of range.
        // With 3 rooms in tower 0, room 0 of tower 1 is global room 3.
        if (t < 0 || t >= m.TowerCount()) return -1;
        const auto& rooms = m.towerRooms[static_cast<size_t>(t)];
        return r >= 0 && r < static_cast<int>(rooms.size()) ? rooms[static_cast<size_t>(r)] : -1;
    };
    for (const OccupantPlace& p : b.used) {
        const int g = room(p.tower, p.room);
        if (g < 0) continue;
        const auto& occ = m.rooms[static_cast<size_t>(g)].occ;
        if (p.occupant >= 0 && p.occupant < static_cast<int>(occ.size())) s.Use(occ[static_cast<size_t>(p.occupant)]);
    }
    for (const auto& [t, r] : b.removed)
        if (const int g = room(t, r); g >= 0) s.removed |= uint64_t{1} << g;
    // Where he stands matters only while leaving would tear the room down.
    const int g = room(b.heroTower, b.heroRoom);
    // Has to come after the used and removed marks are filled in, because HoldsLiving and Removed
    // read them. The condition is the one Move applies at its end, so a board handed back by
    // ToBoard leads to the same state again.
    if (g >= 0 && !s.Removed(g) && m.rooms[static_cast<size_t>(g)].tower == s.tower && !Rules(m).HoldsLiving(s, g))
        s.heroRoom = static_cast<int8_t>(g);
    return s;
}

// The hero's room is passed separately because State forgets it unless leaving would tear it down.
// A value of -1 matches no room, so heroTower and heroRoom keep their defaults.
BoardState ToBoard(const Model& m, const State& s, int actualRoom) {
    BoardState b;
    b.power = s.power;
    b.hasKey = s.hasKey != 0;
    b.tower = s.tower;
    for (size_t t = 0; t < m.towerRooms.size(); ++t)
        for (size_t r = 0; r < m.towerRooms[t].size(); ++r) {
            const int g = m.towerRooms[t][r];
            if (s.Removed(g)) b.removed.emplace_back(static_cast<int>(t), static_cast<int>(r));
            const auto& occ = m.rooms[static_cast<size_t>(g)].occ;
            for (size_t i = 0; i < occ.size(); ++i)
                if (s.Used(occ[i])) b.used.push_back({static_cast<int32_t>(t), static_cast<int32_t>(r), static_cast<int32_t>(i)});
            if (g == actualRoom) {
                b.heroTower = static_cast<int>(t);
                b.heroRoom = static_cast<int>(r);
            }
        }
    return b;
}

// Compares before adding, so the sum cannot wrap around to a small number. Counts of orders
// multiply quickly with the number of rooms; UINT64_MAX then means "at least this many".
uint64_t SatAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

struct Summary {
    // Both count orders of moves from this state to an end, not states. An order that gets stuck
    // adds to the total without being a win, just like a lost fight.
    uint64_t wins = 0;
    uint64_t total = 0;
    uint16_t winDepth = kNoDepth;
    uint16_t loseDepth = kNoDepth;
    // An int8_t is wide enough because global room indices stay below kMaxVisitRooms, which is 64.
    int8_t winMove = -1;   // global room of the first move of a shortest win
    int8_t loseMove = -1;  // ... of a shortest non-winning order; -1 with loseDepth 0: stuck here
    bool inProgress = false;
};

// Depth-first search with a memo. Different orders that lead to the same State share one Summary,
// so the work grows with the number of distinct states rather than with the number of orders.
class Search {
public:
    Search(const Model& m, const SolveOptions& o) : _m(m), _rules(m), _opt(o) {}

    Summary Visit(const State& s) {
        if (auto it = _memo.find(s); it != _memo.end()) return it->second;
        // Every move that changes the board uses something up for good, so the
        // moves form no cycle; the placeholder guards that belief all the same
        // (a state met again on its own path is skipped like a futile move).
        _memo.emplace(s, Summary{.inProgress = true});
        Summary sum;
        bool anyMove = false;
        // At the limit a new state is recorded without trying its moves and then counts as a dead
        // end below. States already in the memo still answer in full, so a win that is found is
        // real, but the counts and the absence of a win are not final when the result is marked
        // incomplete.
        if (_memo.size() >= _opt.maxStates) {
            _truncated = true;
        } else {
            for (int r : _m.towerRooms[static_cast<size_t>(s.tower)]) {
                if (s.Removed(r) || !_rules.Passable(s, r)) continue;
                State next = s;
                const StepEnd end = _rules.Move(next, r, Trace{});
                if (end == StepEnd::Won) {
                    anyMove = true;
                    Add(sum, 1, 1, 0, kNoDepth, static_cast<int8_t>(r));
                } else if (end == StepEnd::Lost) {
                    anyMove = true;
                    Add(sum, 0, 1, kNoDepth, 0, static_cast<int8_t>(r));
                } else if (!(next == s)) {
                    // Reached when the move changed something. Dropping him before a locked
                    // princess without a key can leave the board as it was; that is not counted as
                    // a move, or the state would lead back to itself.
                    const Summary child = Visit(next);
                    if (child.inProgress) continue;
                    anyMove = true;
                    Add(sum, child.wins, child.total, child.winDepth, child.loseDepth, static_cast<int8_t>(r));
                }
            }
        }
        // A dead end is itself one order that does not win, of length 0. Counting it as 1 is what
        // makes the parents' totals add up.
        if (!anyMove) {
            sum.total = 1;
            sum.loseDepth = 0;
        }
        // Looked up again by key: the recursive calls have inserted more states in the meantime,
        // and a rehash would have invalidated an iterator kept from the emplace.
        _memo[s] = sum;
        return sum;
    }

    SolveResult Run(const State& root) {
        SolveResult res;
        // Seeded with the starting power, so a level where power never rises still reports the
        // right maximum. The maximum and the saturation flag cover all the moves tried, not just
        // those of the shortest win.
        _rules.maxPower = root.power;
        const Summary top = Visit(root);
        res.complete = !_truncated;
        res.states = _memo.size();
        res.winningOrders = top.wins;
        res.orders = top.total;
        res.winnable = top.wins > 0;
        res.saturated = _rules.saturated;
        res.maxPower = _rules.maxPower;
        // Follow reads the memo, so Visit must have finished first. Decision points are counted
        // along the shortest win alone; the losing walk asks for a reason instead.
        if (top.winDepth != kNoDepth) res.shortest = Follow(root, true, nullptr, &res.decisionPoints);
        if (top.loseDepth != kNoDepth) res.losingOrder = Follow(root, false, &res.losingReason);
        return res;
    }

private:
    // Folds one move into the state's summary; the child's depth grows by one for the move itself.
    // If one move wins at once and another loses at once, the result is 1 win of 2 orders with
    // both depths 1.
    static void Add(Summary& sum, uint64_t wins, uint64_t total, uint16_t childWin, uint16_t childLose, int8_t move) {
        sum.wins = SatAdd(sum.wins, wins);
        sum.total = SatAdd(sum.total, total);
        // The strict comparison keeps the first of several equally short moves, so ties go to the
        // room that comes first in the tower's order and the reported solution is stable.
        if (childWin != kNoDepth && childWin + 1 < sum.winDepth) {
            sum.winDepth = static_cast<uint16_t>(childWin + 1);
            sum.winMove = move;
        }
        if (childLose != kNoDepth && childLose + 1 < sum.loseDepth) {
            sum.loseDepth = static_cast<uint16_t>(childLose + 1);
            sum.loseMove = move;
        }
    }

    // Walks the recorded best moves from the start: a shortest win, or a
    // shortest order that does not win (with its reason).
    std::vector<std::string> Follow(State s, bool win, std::string* reason, int* decisions = nullptr) {
        std::vector<std::string> order;
        Rules rules(_m);
        // Each recorded move leads to a state whose depth is one less, so the walk ends in a win,
        // a loss or a dead end by itself; the guard is an upper bound on top.
        for (int guard = 0; guard < 4096; ++guard) {
            auto it = _memo.find(s);
            if (it == _memo.end()) break;
            const Summary& sum = it->second;
            if (decisions && IsDecision(s)) ++*decisions;
            const int move = win ? sum.winMove : sum.loseMove;
            if (move < 0) {
                if (reason) *reason = StuckReason(_m, rules, s);
                break;
            }
            // The slot has to be read before Move, which tears down the room he leaves and shifts
            // the slots after it. With the hero in an emptied slot 0, a drag to slot 2 is written
            // as "drag:2", although that room is slot 1 afterwards.
            order.push_back("drag:" + std::to_string(rules.SlotOf(s, move)));
            std::string why;
            Trace tr;
            tr.reason = &why;
            const StepEnd end = rules.Move(s, move, tr);
            if (end != StepEnd::Drag) {
                if (reason) *reason = why;
                break;
            }
        }
        return order;
    }

    // At least two moves that change something, and one of them loses or
    // leads only to orders that do not win.
    bool IsDecision(const State& s) {
        // Replays one step per room and takes the rest from the memo. With a power of 10, a choice
        // between enemies of 5 and 12 is a decision, because the second fight is lost. A single
        // useful move is not a decision, however bad it is.
        int moves = 0;
        bool bad = false;
        Rules rules(_m);
        for (int r : _m.towerRooms[static_cast<size_t>(s.tower)]) {
            if (s.Removed(r) || !rules.Passable(s, r)) continue;
            State next = s;
            const StepEnd end = rules.Move(next, r, Trace{});
            if (end == StepEnd::Drag && next == s) continue;
            ++moves;
            if (end == StepEnd::Lost) bad = true;
            if (end == StepEnd::Drag) {
                auto it = _memo.find(next);
                if (it != _memo.end() && it->second.wins == 0) bad = true;
            }
        }
        return moves >= 2 && bad;
    }

    const Model& _m;
    Rules _rules;
    SolveOptions _opt;
    bool _truncated = false;
    std::unordered_map<State, Summary, StateHash> _memo;
};

// "drag:3" / "tap:3" -> (tap, 3); nullopt when malformed.
std::optional<std::pair<bool, int>> ParseStep(const std::string& step) {
    bool tap = false;
    std::string_view rest;
    if (step.rfind("drag:", 0) == 0) rest = std::string_view(step).substr(5);
    else if (step.rfind("tap:", 0) == 0) { tap = true; rest = std::string_view(step).substr(4); }
    else return std::nullopt;
    int value = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // Refuses an empty number, trailing characters as in "drag:3x", a value too large for int, and
    // a negative one, which from_chars itself would accept. Replay treats the nullopt as a refused
    // step.
    if (ec != std::errc{} || p != rest.data() + rest.size() || value < 0) return std::nullopt;
    return std::make_pair(tap, value);
}

}  // namespace

SolveResult Solve(const LevelFile& level, const SolveOptions& options) {
    const Model model(level);
    Search search(model, options);
    return search.Run(Start(model));
}

BoardState StartState(const LevelFile& level) {
    const Model model(level);
    return ToBoard(model, Start(model), -1);
}

SolveResult SolveFrom(const LevelFile& level, const BoardState& state, const SolveOptions& options) {
    const Model model(level);
    Search search(model, options);
    return search.Run(FromBoard(model, state));
}

// Solves the whole rest of the level from this board and hands out the first step of a shortest
// win, such as "drag:2", with the slot counted on the board as it is now. When the state limit
// cuts the search short, nullopt means that no win was found, not that there is none.
std::optional<std::string> Hint(const LevelFile& level, const BoardState& state, const SolveOptions& options) {
    SolveResult r = SolveFrom(level, state, options);
    if (!r.winnable || r.shortest.empty()) return std::nullopt;
    return r.shortest.front();
}

// Converts a room in file order to the slot it has now, by counting the rooms before it that still
// stand: with room 1 torn down, room 3 is slot 2. Returns -1 for a torn-down room or an index out
// of range. Unlike Rules::SlotOf it takes any tower, not just the current one.
int SlotOf(const LevelFile& level, const BoardState& state, int tower, int room) {
    if (tower < 0 || tower >= static_cast<int>(level.visitTowers.size())) return -1;
    if (room < 0 || room >= static_cast<int>(level.visitTowers[static_cast<size_t>(tower)].rooms.size())) return -1;
    auto gone = [&state, tower](int r) {
        return std::find(state.removed.begin(), state.removed.end(), std::make_pair(tower, r)) != state.removed.end();
    };
    if (gone(room)) return -1;
    int slot = 0;
    for (int r = 0; r < room; ++r) slot += !gone(r);
    return slot;
}

// Plays the given steps and reports the resulting board. A refused step is recorded and skipped,
// and play goes on with the next one. Steps after a win or a loss are not looked at, so the
// refused list can be shorter than the step list.
ReplayResult Replay(const LevelFile& level, const std::vector<std::string>& steps) {
    const Model m(level);
    Rules rules(m);
    State s = Start(m);
    ReplayResult out;
    out.equip = m.heroEquip;
    int actualRoom = -1;  // -1: his room in the home tower
    int removedCount = 0;
    for (const std::string& step : steps) {
        if (out.outcome != PlayOutcome::Playing) break;
        const auto parsed = ParseStep(step);
        // A malformed step and a slot that does not exist both become -1 and are refused in the
        // same way.
        const int room = parsed ? rules.RoomAtSlot(s, parsed->second) : -1;
        bool ok = room >= 0;
        if (ok && parsed->first) {
            // Tap-to-move skips the drop test: only a closed lock or the hero's own room refuse it.
            ok = !rules.LockClosed(s, room) && room != actualRoom;
        } else if (ok) {
            ok = rules.Passable(s, room);
        }
        out.refused.push_back(!ok);
        if (!ok) {
            out.events.push_back(step + ": refused, the hero goes back");
            continue;
        }
        ++out.stepsDone;
        out.events.push_back(step + ":");
        // Read before the move, because Move clears heroRoom as it tears the room down. The count
        // gives the home tower's growth below.
        const bool tearing = s.heroRoom >= 0;
        Trace tr;
        tr.equip = &out.equip;
        tr.events = &out.events;
        tr.reason = &out.reason;
        tr.actualRoom = &actualRoom;
        const StepEnd end = rules.Move(s, room, tr);
        removedCount += tearing;
        if (end == StepEnd::Won) out.outcome = PlayOutcome::Won;
        if (end == StepEnd::Lost) out.outcome = PlayOutcome::Lost;
    }
    if (out.outcome == PlayOutcome::Playing) {
        // Tries each open room on a copy of the state. An end other than Drag counts as a change
        // by itself, since a lost fight may leave the state untouched; a board where only a fatal
        // fight is left is thus not stuck.
        bool canChange = false;
        for (int r : m.towerRooms[static_cast<size_t>(s.tower)]) {
            if (s.Removed(r) || !rules.Passable(s, r)) continue;
            State next = s;
            Rules probe(m);
            if (probe.Move(next, r, Trace{}) != StepEnd::Drag || !(next == s)) canChange = true;
        }
        out.stuck = !canChange;
        if (out.stuck) out.reason = StuckReason(m, rules, s);
    }
    // A compact text key made of all State fields, so two replays with equal keys stand on the
    // same board for the search. An untouched start with power 10 reads "0.0.0.10.0.-1.0". The
    // int8_t fields are promoted to int and come out as numbers, not characters.
    out.board = std::to_string(s.used[0]) + "." + std::to_string(s.used[1]) + "." + std::to_string(s.removed) + "." +
                std::to_string(s.power) + "." + std::to_string(s.tower) + "." + std::to_string(s.heroRoom) + "." +
                std::to_string(s.hasKey);
    out.state = ToBoard(m, s, actualRoom);
    out.power = s.power;
    out.hasKey = s.hasKey != 0;
    out.visitTower = s.tower;
    // Each visit room torn down during the replay adds one to the home tower. Rooms that were
    // removed are left out of the visit counts that follow.
    out.homeRooms = m.homeRooms + removedCount;
    for (const auto& tower : m.towerRooms) {
        int left = 0;
        for (int r : tower) left += !s.Removed(r);
        out.visitRooms.push_back(left);
    }
    return out;
}

std::string SolveReportJson(const LevelFile& level, const SolveResult& r) {
    // The ordered variant keeps the keys in the order they are set here, where plain
    // nlohmann::json would sort them by name.
    nlohmann::ordered_json j;
    j["level"] = level.Name();
    j["winnable"] = r.winnable;
    j["shortest"] = r.shortest;
    j["winning_orders"] = r.winningOrders;
    j["orders"] = r.orders;
    j["losing_orders"] = r.LosingOrders();
    j["losing_order"] = r.losingOrder;
    j["loses_because"] = r.losingReason;
    j["states"] = r.states;
    j["max_power"] = r.maxPower;
    // These two keys appear only in the unusual case, so a reader has to take a missing "complete"
    // as true and a missing "saturated" as false.
    if (r.saturated) j["saturated"] = true;
    if (!r.complete) j["complete"] = false;
    return j.dump();
}

}  // namespace lf
