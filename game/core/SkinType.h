#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lf {

// How a skin is obtained; the skins screen offers the matching unlock route.
enum class SkinType : int32_t {
    Coin = 0,
    Ads = 1,
    Daily = 2,
    Facebook = 3,
    Achievement = 4,
    Giftcode = 5,
    RescueParty = 6,
    TGLuckySpin = 7,
    ThanksGiving = 8,
    // Christmas-event skin; like the two seasonal kinds above, no unlock button.
    Noel = 9,
};

inline constexpr std::array<std::string_view, 10> kSkinTypeNames{
    "Coin", "Ads", "Daily", "Facebook", "Achievement", "Giftcode", "RescueParty", "TGLuckySpin", "ThanksGiving", "Noel"};

// Role of a skin in the rescue-party event.
enum class RescuePartyType : int32_t { None = 0, Hero = 1, Princess = 2, Top100 = 3, Hero2 = 4, Gold = 5 };

inline constexpr std::array<std::string_view, 6> kRescuePartyTypeNames{"None", "Hero", "Princess",
                                                                        "Top100", "Hero2", "Gold"};

inline constexpr std::string_view ToString(SkinType t) { return kSkinTypeNames[static_cast<size_t>(t)]; }
inline constexpr std::string_view ToString(RescuePartyType t) {
    return kRescuePartyTypeNames[static_cast<size_t>(t)];
}

}  // namespace lf
