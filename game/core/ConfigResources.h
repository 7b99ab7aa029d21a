#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lf {

// The game's tuning values: level mapping, rewards per level, test mode, the
// rating prompt's level, the fight overlay's template and the outside addresses.
class ConfigResources {
public:
    int32_t MaxLevelCanReach = 0;         // designed level indices mapped directly (0 .. this − 1)
    int32_t MaxLevelWithOutTutorial = 1;  // length of the shuffled cache; positive
    std::vector<int32_t> LevelSkips;      // level indices never put into the shuffled cache
    int32_t PercentProgressGiftBonused = 0;
    int32_t CoinBonusPerLevel = 0;
    bool EnableTest = false;  // skips the overlay fades
    int32_t LevelShowRate = 0;
    int32_t HintPrice = 100;  // coins a hint costs when it is not paid by a rewarded video
    std::string FighterOverlay;  // template path of the fight overlay in the prefab library
    // Outside addresses (https only): the game's store page and its community group.
    std::string StorePageUrl = kDefaultStorePageUrl;
    std::string CommunityGroupUrl = kDefaultCommunityGroupUrl;
    // The rescue-party event: it runs RescuePartyDays from the player's first
    // start, or until RescuePartyEnd (local "YYYY-MM-DDTHH:MM:SS") when that is set.
    int32_t RescuePartyDays = 28;
    std::string RescuePartyEnd;
    // The seasonal calendar's window, the same way from the first start.
    int32_t SeasonalEventDays = 30;
    std::string SeasonalEventEnd;
    // The leaderboards' ranking document (http or https); empty: no ranking source.
    std::string RankingUrl;
    // Megabytes of rasterised art kept in the data folder between runs (0: none kept).
    int32_t RasterCacheMegabytes = 48;

    static constexpr const char* kDefaultStorePageUrl =
        "https://play.google.com/store/apps/details?id=com.quorvel.lanternfall";
    static constexpr const char* kDefaultCommunityGroupUrl = "https://www.facebook.com/groups/lanternfall";

    static std::shared_ptr<ConfigResources> Load(const std::string& path);
};

}  // namespace lf
