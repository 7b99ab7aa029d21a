/*
 * Reads a skin record from a catalog and answers questions about its ownership and gift code.
 * FromCatalog checks each rule while loading, so the other methods can rely on well-formed fields.
 * Ownership is not kept in the record: it goes through Data, keyed by the skin's Id.
 */
#include "game/core/SkinData.h"

#include <cctype>

#include "game/core/CatalogReader.h"
#include "game/core/Data.h"
#include "game/core/Sha256.h"

namespace lf {

bool SkinData::IsUnlocked() const {
    // Data works on whichever id was stored here last, so the id must be set immediately before
    // the call; the field is shared by every skin.
    Data::IdCheckUnlocked = Id;
    return Data::IsUnlocked();
}

void SkinData::SetIsUnlocked(bool value) const {
    Data::IdCheckUnlocked = Id;
    Data::SetIsUnlocked(value);
}

bool SkinData::HasNotiRescueParty() const {
    return !IsUnlocked() && RescuePartyType != lf::RescuePartyType::Top100 &&
           Data::TotalGoldMedal() >= NumberMedalTarget;
}

std::string SkinData::HashGiftcode(std::string_view salt, std::string_view code) {
    std::string salted(salt);
    // Salt and code are joined without a separator: salt "ab" with code "cd" hashes "abcd".
    // Changing the order or adding anything between them would invalidate every stored hash.
    salted += code;
    return Sha256::Hex(salted);
}

bool SkinData::MatchesGiftcode(std::string_view code) const {
    // An empty hash means the skin has no gift code, so nothing can match it.
    if (GiftcodeHash.empty() || code.empty()) return false;
    return SameDigest(HashGiftcode(GiftcodeSalt, code), GiftcodeHash);
}

namespace {
// Upper-case digits are refused because Hex writes lower case and SameDigest compares characters
// exactly; a stored "AB" would never equal a computed "ab".
bool IsHexDigest(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
            return false;
    return true;
}
}  // namespace

SkinData SkinData::FromCatalog(const CatalogNode& n) {
    SkinData s;
    s.SkinName = n.Text("SkinName");
    if (s.SkinName.empty()) n.Fail("SkinName", "must not be empty");
    s.Id = n.Text("Id");
    s.Name = n.Text("Name", s.SkinName);
    // The number from Enum is cast directly, so the name table must list its names in the order of
    // the enumerator values.
    s.SkinType = static_cast<lf::SkinType>(n.Enum("SkinType", kSkinTypeNames));
    s.RescuePartyType = static_cast<lf::RescuePartyType>(
        n.Enum("RescuePartyType", kRescuePartyTypeNames, static_cast<int32_t>(lf::RescuePartyType::None)));
    s.Coin = n.Int("Coin", 0);
    if (s.Coin < 0) n.Fail("Coin", "a price cannot be negative");
    if (n.Has("Giftcode")) n.Fail("Giftcode", "gift codes are never stored in the clear; give GiftcodeSalt and GiftcodeHash");
    s.GiftcodeSalt = n.Text("GiftcodeSalt", "");
    s.GiftcodeHash = n.Text("GiftcodeHash", "");
    // The form of a hash is checked for a skin of any type, while the Giftcode branch below also
    // demands that hash and salt are present.
    if (!s.GiftcodeHash.empty() && !IsHexDigest(s.GiftcodeHash))
        n.Fail("GiftcodeHash", "expected 64 lower-case hex digits (SHA-256 of salt + code)");
    if (s.SkinType == lf::SkinType::Giftcode) {
        if (s.GiftcodeHash.empty()) n.Fail("GiftcodeHash", "a Giftcode skin needs the hash of its code");
        if (s.GiftcodeSalt.size() < 8) n.Fail("GiftcodeSalt", "a Giftcode skin needs a salt of 8 characters or more");
    }
    s.NumberMedalTarget = n.Int("NumberMedalTarget", 0);
    s.DayDaily = n.Int("DayDaily", 0);
    s.NumberAchievement = n.Int("NumberAchievement", 0);
    s.NumberTurkeyTarget = n.Int("NumberTurkeyTarget", 0);
    s.FeatureHead = n.Text("FeatureHead", "");
    s.nameads = n.Text("nameads", "");
    s.adcounter = n.Int("adcounter", 0);
    if (s.SkinType == lf::SkinType::Ads) {
        // Both ad fields are optional for other skin types and default to empty and 0, so the
        // requirement is enforced only here.
        if (s.nameads.empty()) n.Fail("nameads", "an Ads skin needs the store key of its ads counter");
        if (s.adcounter < 1) n.Fail("adcounter", "an Ads skin needs at least one ad to watch");
    }
    if (s.SkinType == lf::SkinType::Achievement && s.NumberAchievement < 1)
        n.Fail("NumberAchievement", "an Achievement skin needs a positive number of claimed achievements");
    if (s.SkinType == lf::SkinType::Daily && s.DayDaily < 0) n.Fail("DayDaily", "must not be negative");
    return s;
}

}  // namespace lf
