#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/DailyQuestType.h"

namespace lf {

// The text and icon of one kind of daily quest.
struct DailyQuestData {
    lf::DailyQuestType Type = lf::DailyQuestType::NormalEnemy;
    std::string Text;    // title template; "{}" stands for the target
    std::string Sprite;  // icon (asset path)
};

// One quest of one day of the schedule. Its progress and flags live in the
// store under keys built from `Id`, which is unique across the whole schedule.
struct DailyQuestDayItem {
    // The first DailyQuestData of the same Type, linked at reset; null when the
    // catalog has none (the quest then has no text or icon).
    const DailyQuestData* dailyQuestData = nullptr;
    lf::DailyQuestType Type = lf::DailyQuestType::NormalEnemy;
    std::string Id;
    int32_t NumberTarget = 0;
    int32_t Bonus = 0;
    int32_t NumberTemp = 0;  // counted during the current level, not stored yet

    // Stored under "DAILY_QUEST_NUMBER_CURRENT" + Id.
    int32_t NumberCurrent() const;
    void SetNumberCurrent(int32_t value) const;
    // Stored under Id + "Claimed".
    bool IsClaimed() const;
    void SetIsClaimed(bool value) const;
    // Stored under Id + "ShownNoti".
    bool IsShownNoti() const;
    void SetIsShownNoti(bool value) const;
    bool IsUnlocked() const { return NumberCurrent() >= NumberTarget; }
    bool HasNoti() const { return IsUnlocked() && !IsClaimed(); }
    std::string Number() const;
    // Progress with the counts of the level in progress: what the in-level notice shows.
    int32_t NumberInPlay() const;
    bool HasNotiInPlay() const { return NumberInPlay() >= NumberTarget && !IsClaimed(); }
    std::string NumberInPlayText() const;
    std::string Title() const;
    std::string Sprite() const;
};

// The quests of one day; at most the first quest of each type is counted.
struct DailyQuestDay {
    std::vector<DailyQuestDayItem> DailyQuestDayItems;
};

}  // namespace lf
