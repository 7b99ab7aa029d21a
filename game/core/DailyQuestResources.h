#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/CallbackList.h"
#include "game/core/DailyQuestData.h"

namespace lf {

class SkinResources;
class UniverseResources;

// The daily quest catalog: the quest kinds and a rotating schedule of days.
// Today's list is the day at TotalDays mod the number of days; it changes the
// moment TotalDays increases. Counting works as for achievements, on the first
// quest of each type in today's list. Main thread only.
class DailyQuestResources {
public:
    std::vector<DailyQuestData> DailyQuestDatas;
    std::vector<DailyQuestDay> DailyQuestDays;  // never empty once loaded

    // Set by the catalog holder; see AchievementResources.
    std::shared_ptr<SkinResources> HeroSkins;
    std::shared_ptr<UniverseResources> Universe;

    // Raised after a count when a quest of today has become complete and its
    // notice was never shown. The game scene's quest-notice controller listens
    // (bound to itself), hands the quest over and shows it 0.1 s later while playing.
    static inline CallbackList<DailyQuestDayItem*> QuestCompleted;

    // Today's list; null only for an empty schedule.
    DailyQuestDay* DailyQuestDayCurrent();
    int32_t DayIndex(int32_t totalDays) const;
    void IncreaseByType(lf::DailyQuestType type, int32_t value);
    // Stores today's pending counts; pending counts on other days are dropped.
    void UpdateNumberCurrent();
    // Drops every pending count.
    void ResetNumberTemp();
    DailyQuestDayItem* GetItemByType(lf::DailyQuestType type);
    bool HasNoti();
    // The day rotation: clears yesterday's list (progress, claimed and notice
    // flags) and links today's quests to their kinds.
    void Reset();
    // +1 on the completion kind of the current world when it is complete.
    void CheckCompleteCastle();

    // Reads and validates the catalog file; throws CatalogError naming file and field.
    static std::shared_ptr<DailyQuestResources> Load(const std::string& path);

    static DailyQuestResources* Active() { return _active.get(); }
    static void SetActive(std::shared_ptr<DailyQuestResources> catalog) { _active = std::move(catalog); }

private:
    void CheckNumber(lf::DailyQuestType type, int32_t value, DailyQuestDayItem& item);
    void Link(DailyQuestDay& day);
    static inline std::shared_ptr<DailyQuestResources> _active;
};

}  // namespace lf
