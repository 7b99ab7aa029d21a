#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/SkinType.h"

namespace lf {

class CatalogNode;

// One skin of a character catalog. Authored and immutable; only the owned
// flag (stored under `Id`) changes.
struct SkinData {
    std::string SkinName;  // skin name in the character's skeleton; what the current-skin keys store
    std::string Id;        // unique; the key of the owned flag
    std::string Name;      // display name
    lf::SkinType SkinType = lf::SkinType::Coin;
    lf::RescuePartyType RescuePartyType = lf::RescuePartyType::None;
    int32_t Coin = 0;  // price in coins
    // The gift code is a secret: the catalog holds only a salted SHA-256 of it
    // (hex of SHA-256(GiftcodeSalt + code)); see MatchesGiftcode.
    std::string GiftcodeSalt;
    std::string GiftcodeHash;
    int32_t NumberMedalTarget = 0;
    int32_t DayDaily = 0;
    int32_t NumberAchievement = 0;
    int32_t NumberTurkeyTarget = 0;
    std::string FeatureHead;  // extra head skin shown by the feature-head widget; empty for none
    std::string nameads;      // store key of the watched-ads counter of an Ads skin
    int32_t adcounter = 0;    // ads to watch for an Ads skin

    bool IsUnlocked() const;
    void SetIsUnlocked(bool value) const;
    // Not owned, not a Top100 reward, and the medals reach the target.
    bool HasNotiRescueParty() const;
    // Whether `code` is this skin's gift code (compares salted hashes, never texts).
    bool MatchesGiftcode(std::string_view code) const;

    static std::string HashGiftcode(std::string_view salt, std::string_view code);
    // Reads one record; throws CatalogError naming the field.
    static SkinData FromCatalog(const CatalogNode& node);
};

}  // namespace lf
