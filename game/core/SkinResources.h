#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/SkinData.h"

namespace lf {

// The skin catalog of one character (hero or princess): every skin in display
// order and the one every player owns from the start. Loaded once from an
// authored file and shared; the records never move after loading, so pointers
// to them stay valid for the life of the catalog.
class SkinResources {
public:
    // Path of the character's skeleton file, which holds every skin named here.
    std::string skeletonDataAsset;
    std::vector<SkinData> SkinDatas;
    std::string skinNameDefault;

    const std::string& SkeletonDataAsset() const { return skeletonDataAsset; }

    // Null when the list lacks the default skin (a loaded catalog never does).
    SkinData* SkinDefault();
    std::vector<SkinData*> SkinsDailyReward();
    // Coin skins not owned yet.
    std::vector<SkinData*> SkinsCoin();
    std::vector<SkinData*> SkinAchievements();
    SkinData* SkinGiftcode();
    SkinData* SkinLuckySpin();
    // Owned skins other than the default one.
    std::vector<SkinData*> SkinsIsUnlocked();
    // Owned skins, the default one included.
    int TotalSkinUnlocked();
    // Some coin skin not owned yet costs no more than the coins owned.
    bool HasNoti();
    SkinData* GetSkinDataById(const std::string& skinId);
    // Marks the default skin owned.
    void Reset();

    // "True@False@True": the owned flags in catalog order.
    std::string ConvertData();
    // Restores owned flags from such a text; parts that are not true/false are skipped.
    void TransformTargetData(const std::string& raw);

    struct LoadOptions {
        bool requireGiftcodeSkin = false;  // the hero catalog must hold one
    };
    // Reads and validates a catalog file; throws CatalogError naming file and field.
    static std::shared_ptr<SkinResources> Load(const std::string& path, LoadOptions options);
    static std::shared_ptr<SkinResources> Load(const std::string& path) { return Load(path, LoadOptions{}); }
};

}  // namespace lf
