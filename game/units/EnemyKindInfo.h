#pragma once

#include <optional>

#include "game/core/AchievementType.h"
#include "game/core/DailyQuestType.h"
#include "game/core/SoundType.h"
#include "game/board/LevelFile.h"

namespace lf {

// What sets one enemy kind apart in the shared behaviour: its animation
// names (case-sensitive names of its skeleton file), its cues and the
// counters its death raises (daily quest first, then achievement).
struct EnemyKindInfo {
    OccupantClass kind;
    std::optional<SoundType> startCue;
    const char* attack;
    std::optional<SoundType> attackCue;
    const char* idle;
    const char* die;
    // Empty together with randomDeathCue false: a silent death.
    std::optional<SoundType> deathCue;
    // Drawn anew on each death from EnemyDie, EnemyDie2 and EnemyDie3.
    bool randomDeathCue = false;
    std::optional<DailyQuestType> dailyQuest;
    std::optional<AchievementType> achievement;
    const char* move = "Run";  // null: the kind has no move animation
};

}  // namespace lf
