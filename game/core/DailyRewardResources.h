#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lf {

// The daily reward calendar of the daily reward popup.
class DailyRewardResources {
public:
    // Calendar days (0-based) that give a skin instead of coins: the n-th listed
    // day gives the n-th Daily hero skin. Days of the repeating cycle never do.
    std::vector<int32_t> DailyRewardsSkin;
    // Coins of each calendar day, in order; the last repeats for later days.
    std::vector<int32_t> DailyRewardCoins;

    // A calendar day is waiting: Data.TotalDays >= Data.DailyRewardCurrent.
    bool HasNoti() const;
    // Coins of day `day` (0-based) from DailyRewardCoins.
    int32_t CoinsOfDay(int32_t day) const;
    // Position of `day` in DailyRewardsSkin, or -1.
    int IndexOfSkinDay(int32_t day) const;

    static std::shared_ptr<DailyRewardResources> Load(const std::string& path);
};

}  // namespace lf
