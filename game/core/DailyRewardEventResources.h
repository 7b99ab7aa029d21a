#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/ItemConfigEvent.h"

namespace lf {

// The seasonal event's calendar (one claim per calendar date) and its collection track.
class DailyRewardEventResources {
public:
    std::vector<ItemConfigEvent> DailyRewards;  // in order; at least 7
    std::vector<ItemConfigCollectEvent> EventCollectRewards;

    static std::shared_ptr<DailyRewardEventResources> Load(const std::string& path);
};

}  // namespace lf
