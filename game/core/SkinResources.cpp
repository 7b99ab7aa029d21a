/*
 * Loads one character's skin list and searches it on demand. The queries are linear scans in
 * catalog order: single lookups give the first match or null, and lists hold pointers into
 * SkinDatas, so the vector must not grow or be reordered while they are in use. Owned flags are
 * read through each skin at call time, so results follow the stored progress. Snapshots match
 * flags to skins by position alone.
 */
#include "game/core/SkinResources.h"

#include "engine/base/Log.h"
#include "game/core/CatalogReader.h"
#include "game/core/Data.h"
#include "game/core/SnapshotText.h"

namespace lf {

SkinData* SkinResources::SkinDefault() {
    for (auto& s : SkinDatas)
        if (s.SkinName == skinNameDefault) return &s;
    return nullptr;
}

std::vector<SkinData*> SkinResources::SkinsDailyReward() {
    std::vector<SkinData*> out;
    for (auto& s : SkinDatas)
        if (s.SkinType == SkinType::Daily) out.push_back(&s);
    return out;
}

std::vector<SkinData*> SkinResources::SkinsCoin() {
    std::vector<SkinData*> out;
    for (auto& s : SkinDatas)
        if (s.SkinType == SkinType::Coin && !s.IsUnlocked()) out.push_back(&s);
    return out;
}

std::vector<SkinData*> SkinResources::SkinAchievements() {
    std::vector<SkinData*> out;
    for (auto& s : SkinDatas)
        if (s.SkinType == SkinType::Achievement) out.push_back(&s);
    return out;
}

SkinData* SkinResources::SkinGiftcode() {
    for (auto& s : SkinDatas)
        if (s.SkinType == SkinType::Giftcode) return &s;
    return nullptr;
}

SkinData* SkinResources::SkinLuckySpin() {
    for (auto& s : SkinDatas)
        if (s.SkinType == SkinType::TGLuckySpin) return &s;
    return nullptr;
}

std::vector<SkinData*> SkinResources::SkinsIsUnlocked() {
    std::vector<SkinData*> out;
    // The default skin is excluded by address. If there is none, the pointer is null and every
    // owned skin is listed.
    SkinData* def = SkinDefault();
    for (auto& s : SkinDatas)
        if (&s != def && s.IsUnlocked()) out.push_back(&s);
    return out;
}

int SkinResources::TotalSkinUnlocked() {
    int n = 0;
    for (auto& s : SkinDatas)
        if (s.IsUnlocked()) ++n;
    return n;
}

bool SkinResources::HasNoti() {
    int coins = Data::CoinTotal();
    // A price equal to the balance counts: with 500 coins, an unowned 500-coin skin gives true and
    // a 501-coin one does not.
    for (auto& s : SkinDatas)
        if (s.SkinType == SkinType::Coin && !s.IsUnlocked() && s.Coin <= coins) return true;
    return false;
}

SkinData* SkinResources::GetSkinDataById(const std::string& skinId) {
    for (auto& s : SkinDatas)
        if (s.Id == skinId) return &s;
    return nullptr;
}

void SkinResources::Reset() {
    if (SkinData* def = SkinDefault()) def->SetIsUnlocked(true);
}

std::string SkinResources::ConvertData() {
    std::vector<bool> flags;
    for (auto& s : SkinDatas) flags.push_back(s.IsUnlocked());
    std::string text = JoinFlags(flags, '@');
    Log::Info(text);
    return text;
}

void SkinResources::TransformTargetData(const std::string& raw) {
    auto parts = Split(raw, '@');
    // The shorter side sets the limit: "True@False" against three skins leaves the third
    // untouched, and surplus parts are ignored.
    for (size_t i = 0; i < parts.size() && i < SkinDatas.size(); ++i) {
        // This tests whether a flag was parsed, not its value, so "False" does write and takes
        // ownership away.
        if (auto flag = ParseFlag(parts[i]))
            SkinDatas[i].SetIsUnlocked(*flag);
        else
            Log::Warning("skin snapshot: part " + std::to_string(i) + " \"" + parts[i] + "\" is not true or false; " +
                         SkinDatas[i].Id + " left as it is");
    }
}

std::shared_ptr<SkinResources> SkinResources::Load(const std::string& path, LoadOptions options) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode root(j, path, "");
    auto out = std::make_shared<SkinResources>();
    out->skeletonDataAsset = root.Text("skeletonDataAsset");
    out->skinNameDefault = root.Text("skinNameDefault");
    IdSet ids;
    for (auto& node : root.List("SkinDatas")) {
        SkinData s = SkinData::FromCatalog(node);
        // The id is registered before the record is moved into the list, since the move may leave
        // its strings empty.
        ids.Add(node, "Id", s.Id);
        out->SkinDatas.push_back(std::move(s));
    }
    if (out->SkinDatas.empty()) root.Fail("SkinDatas", "the catalog needs at least one skin");
    // These checks run on the complete list, because the default skin may stand anywhere in it.
    // Passing this one is what lets callers of a loaded catalog expect a default skin.
    if (!out->SkinDefault())
        root.Fail("skinNameDefault", "\"" + out->skinNameDefault + "\" names no skin of SkinDatas");
    if (options.requireGiftcodeSkin && !out->SkinGiftcode())
        root.Fail("SkinDatas", "the hero catalog needs a skin of type Giftcode");
    return out;
}

}  // namespace lf
