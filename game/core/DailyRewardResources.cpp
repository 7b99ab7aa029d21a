/*
 * Answers what the daily reward calendar gives on a day and whether a day is waiting. Load
 * enforces ascending skin days and at least one coin entry, which the look-ups build on.
 */
#include "game/core/DailyRewardResources.h"

#include <algorithm>

#include "game/core/CatalogReader.h"
#include "game/core/Data.h"

namespace lf {

// Both values start at 0, so the first day is waiting from the outset.
bool DailyRewardResources::HasNoti() const { return Data::TotalDays() >= Data::DailyRewardCurrent(); }

int32_t DailyRewardResources::CoinsOfDay(int32_t day) const {
    if (DailyRewardCoins.empty() || day < 0) return 0;
    // With 7 entries, day 3 reads index 3 and day 20 is held at index 6. The empty check above
    // keeps size() - 1 from wrapping around.
    size_t i = std::min(static_cast<size_t>(day), DailyRewardCoins.size() - 1);
    return DailyRewardCoins[i];
}

int DailyRewardResources::IndexOfSkinDay(int32_t day) const {
    auto it = std::find(DailyRewardsSkin.begin(), DailyRewardsSkin.end(), day);
    return it == DailyRewardsSkin.end() ? -1 : static_cast<int>(it - DailyRewardsSkin.begin());
}

std::shared_ptr<DailyRewardResources> DailyRewardResources::Load(const std::string& path) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode n(j, path, "");
    auto out = std::make_shared<DailyRewardResources>();
    out->DailyRewardsSkin = n.IntList("DailyRewardsSkin");
    for (size_t i = 0; i < out->DailyRewardsSkin.size(); ++i) {
        if (out->DailyRewardsSkin[i] < 0) n.Fail("DailyRewardsSkin", "days cannot be negative");
        // The first entry has no predecessor to compare with. A list of 2, 5, 5 fails at i = 2, so
        // a day has a single position for IndexOfSkinDay to find.
        if (i && out->DailyRewardsSkin[i] <= out->DailyRewardsSkin[i - 1])
            n.Fail("DailyRewardsSkin", "days must be listed in ascending order without repeats");
    }
    out->DailyRewardCoins = n.IntList("DailyRewardCoins");
    if (out->DailyRewardCoins.empty()) n.Fail("DailyRewardCoins", "needs the coins of at least one day");
    for (int32_t c : out->DailyRewardCoins)
        if (c < 0) n.Fail("DailyRewardCoins", "coins cannot be negative");
    return out;
}

}  // namespace lf
