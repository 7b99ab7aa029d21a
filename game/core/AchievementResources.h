#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/AchievementData.h"
#include "game/core/WorldType.h"

namespace lf {

class SkinResources;
class UniverseResources;

// The achievement catalog: the achievements in display order and the milestones
// in ascending order. Counting is two-phase: kills and pick-ups of a level are
// held in `NumberTemp` until the level is won (UpdateNumberCurrent) or dropped
// on a replay (ResetNumberTemp); meta events are stored at once. Only the first
// achievement of each type is ever counted. Main thread only.
class AchievementResources {
public:
    std::vector<AchievementData> AchievementDatas;
    std::vector<AchievementTargetData> AchievementTargetDatas;

    // Other catalogs this one reads; set by the catalog holder. Either may be
    // null: BuySkin then counts 0, Reset leaves skins alone, CheckCompleteCastle does nothing.
    std::shared_ptr<SkinResources> HeroSkins;
    std::shared_ptr<UniverseResources> Universe;

    // Counts `value` events of `type` on the first achievement of that type.
    void IncreaseByType(lf::AchievementType type, int32_t value);
    // Stores every pending level count as the achievement's progress, then drops them.
    void UpdateNumberCurrent();
    void ResetNumberTemp();
    // The first achievement of that type, or null.
    AchievementData* GetDataByType(lf::AchievementType type);
    std::vector<AchievementData*> GetDatasIsClaimed();
    bool HasNoti() const;
    // Owns each Achievement hero skin exactly when enough achievements are claimed
    // (this can take a skin away).
    void Reset();
    // The milestone whose gift is that skin, or null.
    const AchievementTargetData* MilestoneGiving(const std::string& skinId) const;
    // Index of the first milestone the claimed count has reached or passed and
    // whose gift is still unpaid, or -1.
    int MilestoneDue() const;
    // +1 on the completion achievement of every complete world.
    void CheckCompleteCastle();

    // {"items":[{"isClaimed":false,"number":3}, ...]}, one per achievement in catalog order.
    std::string ConvertData() const;
    // {"items":[{"data":"True"}, ...]}, one per milestone.
    std::string ConvertDataTarget() const;
    // Apply such texts to the first min(entries, records) records. False (logged,
    // nothing changed) when the text is not of that form.
    bool TransformData(const std::string& raw);
    bool TransformTargetData(const std::string& raw);

    // Reads and validates the catalog file; throws CatalogError naming file and field.
    static std::shared_ptr<AchievementResources> Load(const std::string& path);

    // The published catalog that Data's CurrentLevel setter commits; null before
    // the catalog holder publishes one.
    static AchievementResources* Active() { return _active.get(); }
    static void SetActive(std::shared_ptr<AchievementResources> catalog) { _active = std::move(catalog); }

private:
    void CheckNumber(lf::AchievementType type, int32_t value, AchievementData& data);
    static inline std::shared_ptr<AchievementResources> _active;
};

// The completion kind of a world (Earth -> CompleteEarth, ...), as an int of both enumerations.
int32_t CompletionKindOfWorld(lf::WorldType world);

}  // namespace lf
