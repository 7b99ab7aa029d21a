#pragma once

#include <cstdint>
#include <string>

namespace lf {

// One day of the seasonal-event calendar.
struct ItemConfigEvent {
    int32_t Coin = 0;       // 0 or less: no coins
    int32_t CandyXmas = 0;  // 0 or less: no candy shown
    int32_t SkinId = 0;     // index into the hero skin catalog; 0 or -1: no skin
};

// One reward of the seasonal collection track.
struct ItemConfigCollectEvent {
    std::string Id;
    int32_t NumCandyXmas = 0;  // 0 or less hides the number
    int32_t SkinId = 0;        // index into the hero (or princess) skin catalog
    bool isSkinPrincess = false;
};

}  // namespace lf
