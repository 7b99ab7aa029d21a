/*
 * Counts progress on today's quests and rotates the schedule. IncreaseByType finds the quest,
 * CheckNumber adds to the store or to NumberTemp, and UpdateNumberCurrent writes the pending
 * totals, which Data::SetCurrentLevel triggers. Today is worked out again from Data::TotalDays on
 * each call, so the list can change between two calls. Items point into DailyQuestDatas, so
 * changing that vector calls for linking the days again.
 */
#include "game/core/DailyQuestResources.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/AchievementResources.h"
#include "game/core/CatalogReader.h"
#include "game/core/Data.h"
#include "game/core/SkinResources.h"
#include "game/core/UniverseResources.h"

namespace lf {

int32_t DailyQuestResources::DayIndex(int32_t totalDays) const {
    const auto n = static_cast<int32_t>(DailyQuestDays.size());
    if (n == 0) return -1;
    // A clock set back before the first start gives negative days; stay in range.
    const int32_t r = totalDays % n;
    // In C++ the remainder keeps the sign of the left operand: with 7 days, -1 % 7 is -1 and
    // becomes 6, while day 9 gives 2.
    return r < 0 ? r + n : r;
}

DailyQuestDay* DailyQuestResources::DailyQuestDayCurrent() {
    const int32_t i = DayIndex(Data::TotalDays());
    return i < 0 ? nullptr : &DailyQuestDays[static_cast<size_t>(i)];
}

DailyQuestDayItem* DailyQuestResources::GetItemByType(lf::DailyQuestType type) {
    DailyQuestDay* day = DailyQuestDayCurrent();
    if (!day) return nullptr;
    for (auto& item : day->DailyQuestDayItems)
        if (item.Type == type) return &item;
    return nullptr;
}

// Does nothing when today has no quest of this type. The notice flag is read here but not set, so
// further counts raise QuestCompleted again until other code sets the flag.
void DailyQuestResources::IncreaseByType(lf::DailyQuestType type, int32_t value) {
    DailyQuestDayItem* item = GetItemByType(type);
    if (!item) return;
    CheckNumber(type, value, *item);
    // The pending count decides: a quest finished in this level is announced in this level.
    if (QuestCompleted.HasListeners() && item->HasNotiInPlay() && !item->IsShownNoti()) QuestCompleted.Invoke(item);
}

void DailyQuestResources::CheckNumber(lf::DailyQuestType type, int32_t value, DailyQuestDayItem& item) {
    const auto t = static_cast<int32_t>(type);
    // The two comparisons cover the enum values 10 to 15, so this depends on the order of
    // DailyQuestType. The kinds chosen here bypass NumberTemp and do not wait for
    // UpdateNumberCurrent.
    const bool storedAtOnce = (t >= static_cast<int32_t>(DailyQuestType::CompleteEarth) &&
                               t <= static_cast<int32_t>(DailyQuestType::CompleteOlympus)) ||
                              type == DailyQuestType::LogIntoTheGame || type == DailyQuestType::WatchVideoReward;
    if (storedAtOnce) {
        item.SetNumberCurrent(sat::Add(item.NumberCurrent(), value));
    } else if (type == DailyQuestType::BuySkin) {
        // Replaces the progress instead of adding to it, and ignores `value`: the count is the
        // size of the unlocked list, so repeated calls cannot count a skin twice.
        item.SetNumberCurrent(HeroSkins ? static_cast<int32_t>(HeroSkins->SkinsIsUnlocked().size()) : 0);
    } else {
        // Zero means nothing is pending, so the first count starts from the stored progress:
        // stored 3 plus 1 makes NumberTemp 4, and the next count makes it 5. NumberTemp is
        // therefore a new total, which UpdateNumberCurrent can store as it is.
        const int32_t base = item.NumberTemp != 0 ? item.NumberTemp : item.NumberCurrent();
        item.NumberTemp = sat::Add(base, value);
    }
}

void DailyQuestResources::UpdateNumberCurrent() {
    if (DailyQuestDay* day = DailyQuestDayCurrent()) {
        StoreBatch batch(Store::Current());
        for (auto& item : day->DailyQuestDayItems)
            if (item.NumberTemp > 0) item.SetNumberCurrent(item.NumberTemp);
    }
    // Comes after the writes because it wipes the totals they are taken from.
    ResetNumberTemp();
}

void DailyQuestResources::ResetNumberTemp() {
    // Every day, not only today: a count left on a day that stopped being current
    // mid-level would otherwise come back when the schedule returns to that day.
    for (auto& day : DailyQuestDays)
        for (auto& item : day.DailyQuestDayItems) item.NumberTemp = 0;
}

// Looks at stored progress; totals pending in NumberTemp have no effect here until
// UpdateNumberCurrent stores them.
bool DailyQuestResources::HasNoti() {
    DailyQuestDay* day = DailyQuestDayCurrent();
    if (!day) return false;
    return std::any_of(day->DailyQuestDayItems.begin(), day->DailyQuestDayItems.end(),
                       [](const DailyQuestDayItem& item) { return item.HasNoti(); });
}

void DailyQuestResources::Link(DailyQuestDay& day) {
    for (auto& item : day.DailyQuestDayItems) {
        // Cleared first, so a type without a catalog entry ends up null and not with an old link.
        // Title and Sprite turn null into empty text.
        item.dailyQuestData = nullptr;
        for (auto& data : DailyQuestDatas)
            if (data.Type == item.Type) {
                item.dailyQuestData = &data;
                break;
            }
    }
}

void DailyQuestResources::Reset() {
    if (DailyQuestDays.empty()) return;
    const int32_t totalDays = Data::TotalDays();
    if (totalDays > 0) {
        // DayIndex handles the wrap: with 7 days and totalDays 7, yesterday is index 6 and today
        // is index 0.
        DailyQuestDay& yesterday = DailyQuestDays[static_cast<size_t>(DayIndex(totalDays - 1))];
        StoreBatch batch(Store::Current());
        for (auto& item : yesterday.DailyQuestDayItems) {
            item.SetNumberCurrent(0);
            item.SetIsClaimed(false);
            // A new round of the schedule announces the quest again.
            item.SetIsShownNoti(false);
            item.NumberTemp = 0;
        }
    }
    // Outside the condition above, so the first day and negative day counts get their links too.
    Link(DailyQuestDays[static_cast<size_t>(DayIndex(totalDays))]);
}

// Adds 1 on each call while the current world is complete, and nothing here remembers earlier
// calls. The cast keeps the number, so CompletionKindOfWorld and DailyQuestType must agree on
// their numbering.
void DailyQuestResources::CheckCompleteCastle() {
    if (!Universe) return;
    const WorldResources* world = Universe->WorldCurrent();
    if (world && world->IsComplete())
        IncreaseByType(static_cast<DailyQuestType>(CompletionKindOfWorld(world->WorldType)), 1);
}

std::shared_ptr<DailyQuestResources> DailyQuestResources::Load(const std::string& path) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode root(j, path, "");
    auto out = std::make_shared<DailyQuestResources>();
    // Indexed by the numeric value of the type. The quest kinds must be read before the days,
    // which are checked against this table.
    std::vector<bool> kinds(kDailyQuestTypeNames.size(), false);
    for (auto& n : root.List("DailyQuestDatas")) {
        DailyQuestData d;
        d.Type = static_cast<DailyQuestType>(n.Enum("Type", kDailyQuestTypeNames));
        d.Text = n.Text("Text");
        d.Sprite = n.Text("Sprite");
        kinds[static_cast<size_t>(d.Type)] = true;
        out->DailyQuestDatas.push_back(std::move(d));
    }
    // Ids are store keys and yesterday's list is cleared by them: one Id on two
    // days would wipe today's progress, so they are unique across the schedule.
    IdSet ids;
    for (auto& dayNode : root.List("DailyQuestDays")) {
        DailyQuestDay day;
        for (auto& n : dayNode.List("DailyQuestDayItems")) {
            DailyQuestDayItem item;
            item.Type = static_cast<DailyQuestType>(n.Enum("Type", kDailyQuestTypeNames));
            if (!kinds[static_cast<size_t>(item.Type)])
                n.Fail("Type", "no entry of DailyQuestDatas has the kind " + std::string(ToString(item.Type)));
            item.Id = n.Text("Id");
            ids.Add(n, "Id", item.Id);
            item.NumberTarget = n.Int("NumberTarget");
            if (item.NumberTarget <= 0) n.Fail("NumberTarget", "must be at least 1");
            item.Bonus = n.Int("Bonus");
            if (item.Bonus < 0) n.Fail("Bonus", "must not be negative");
            day.DailyQuestDayItems.push_back(std::move(item));
        }
        if (day.DailyQuestDayItems.empty()) dayNode.Fail("DailyQuestDayItems", "a day needs at least one quest");
        out->DailyQuestDays.push_back(std::move(day));
    }
    if (out->DailyQuestDays.empty()) root.Fail("DailyQuestDays", "the schedule needs at least one day");
    // Every day linked now, so titles read right before the first reset too.
    for (auto& day : out->DailyQuestDays) out->Link(day);
    // The links point into the vector inside the shared object, which stays in place when the
    // shared_ptr is passed on. A copy of the catalog would still point into the object it was
    // copied from.
    return out;
}

}  // namespace lf
