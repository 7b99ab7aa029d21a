#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "game/core/ELevelCondition.h"
#include "game/core/EUnitType.h"
#include "game/core/OccupantClass.h"
#include "game/board/ItemType.h"

namespace lf {

// Background themes of the towers.
enum class LevelTheme : int32_t { Normal, Japanese, Sea, Halloween };
inline constexpr std::array<std::string_view, 4> kLevelThemeNames{"normal", "japanese", "sea", "halloween"};

// One occupant of a room: a unit (hero, enemy, princess) or an item. Only the
// fields of its class are meaningful; the parser refuses the others.
struct LevelOccupant {
    OccupantClass cls = OccupantClass::EnemyBear;
    int32_t power = 0;                 // `damage`
    std::optional<Color> bloodColor;   // `ColorBlood`; absent: the template's colour
    // Items: their EquipType. Hero: the weapon he starts with.
    ItemType equip = ItemType::None;

    // Player
    std::string skinLess;
    std::string skinWolfGhost;
    // Enemies
    bool isSword = false;              // EnemyMelee: the armed variant
    int32_t tentacles = 0;             // EnemyKraken1: tentacle decorations it hands over
    std::string onAttackEvent = "OnBullet";   // AttackEventHandle names (hero and enemies)
    std::string endAttackEvent = "EndAttack";
    // Princess: 0 = free, 1 = LockObj, 2 = LockObj and LockObj2
    int32_t locks = 0;
    // ItemEquip: `itemSwordSkin`
    std::string skin;
    // ItemTeleport: the pairing label written in the file, and the resolved destination
    std::string pair;
    int32_t pairTower = -1, pairRoom = -1, pairOccupant = -1;
    // GemHandles
    int32_t gems = 0;
    float duration = 0.5f;
    float durationIncreasePerGem = 0.1f;

    // Field path in the file ("visitTowers[0].rooms[2].occupants[1]"), for messages.
    std::string path;

    bool IsLocked() const { return locks > 0; }
};

struct LevelRoom {
    std::vector<LevelOccupant> occupants;  // left to right: the first is nearest the door
};

struct LevelTower {
    std::vector<LevelRoom> rooms;          // slot order
};

// Where an occupant stands. tower -1 is the home tower.
struct OccupantPlace {
    int32_t tower = -1;
    int32_t room = -1;
    int32_t occupant = -1;
    bool operator==(const OccupantPlace&) const = default;
};

// The tutorial a level carries. `First` is the very first lesson (one drag,
// then the captions that explain the power numbers); `Steps` shows one step
// per drag, each with the hand pointing from the hero to its room.
enum class LessonKind : int32_t { First, Steps };
inline constexpr std::array<std::string_view, 2> kLessonKindNames{"first", "steps"};

struct LessonStep {
    int32_t tower = 0;        // visit tower, file order
    int32_t room = 0;         // room of that tower, file order (not the slot it has later)
    std::string caption;      // localisation term shown with the step; may be empty
    std::string path;         // "lesson.steps[1]", for messages
};

struct Lesson {
    LessonKind kind = LessonKind::Steps;
    std::vector<LessonStep> steps;  // never empty in a file that loaded
};

// A level file, parsed and checked. Everything templates supply (pictures,
// highlights, labels, colliders, physics) is absent by design.
struct LevelFile {
    std::string source;                    // file path (or the name given to the parser)
    int32_t format = 1;
    ELevelCondition condition = ELevelCondition::KillAll;
    float DurationMoveCamera = 0;
    std::optional<LevelTheme> theme;       // absent: the game chooses as usual
    std::string background;                // optional background picture name
    std::string notes;                     // designers' remarks, ignored by the game
    std::optional<Lesson> lesson;          // the tutorial shown on this level, if any
    LevelTower homeTower;
    std::vector<LevelTower> visitTowers;   // order of play

    OccupantPlace hero;                    // resolved: where the Player stands
    OccupantPlace lock;                    // resolved: the ItemLock, tower -1 when none

    const LevelOccupant& Hero() const;
    const LevelOccupant& At(const OccupantPlace& p) const;
    bool HasLock() const { return lock.tower >= 0; }
    // "Level7" for ".../Level7.json".
    std::string Name() const;
};

// Limits that keep every level within what the board and the solver handle.
inline constexpr int kMaxVisitTowers = 8;
inline constexpr int kMaxRoomsPerTower = 12;
inline constexpr int kMaxVisitRooms = 64;
// A room of 4 is wider than a tower shows comfortably: a level may hold one, the
// other rooms at most 3 (kMaxFullRooms rooms of kMaxOccupantsPerRoom).
inline constexpr int kMaxOccupantsPerRoom = 4;
inline constexpr int kMaxFullRooms = 1;
inline constexpr int kMaxVisitOccupants = 128;
inline constexpr size_t kMaxLevelFileBytes = 4u << 20;

// Reads, parses and checks a level file. On failure returns nullopt and sets
// `error` to one line naming the file, the line, the field path and the problem
// ("assets/levels/Level7.json:12: visitTowers[0].rooms[1].occupants[0].class: unknown class 'EnemyBaer'").
std::optional<LevelFile> LoadLevelFile(const std::string& path, std::string& error);
// The same for text already in memory; `sourceName` stands for the file in messages.
std::optional<LevelFile> ParseLevelFile(std::string_view text, const std::string& sourceName, std::string& error);

// Whether an item of class `cls` may carry EquipType `t` (classes other than items take any).
bool ServesEquip(OccupantClass cls, ItemType t);

// "Level<N>.json", the asset file name of level number N.
std::string LevelFileName(int number);

// Design rules for shipped levels that the game itself does not need (a file
// breaking them still loads): each problem as one line, empty when none.
std::vector<std::string> DesignProblems(const LevelFile& level);

}  // namespace lf
