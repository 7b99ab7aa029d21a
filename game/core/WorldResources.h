#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/CastleResources.h"
#include "game/core/WorldType.h"

namespace lf {

// One world of the castle game: its buildings, the level that opens it and its backdrop.
class WorldResources {
public:
    lf::WorldType WorldType = lf::WorldType::Desert;
    int32_t LevelUnlock = 0;  // opens when Data.CurrentLevel reaches it; the default world has 0
    std::vector<CastleResources> Castles;
    std::string background;  // asset path

    bool IsUnlocked() const;
    // Every building complete; a world without buildings is complete.
    bool IsComplete() const;
    // Some step of some building is unbuilt and costs no more than `coins`.
    bool HasAffordableStep(int32_t coins) const;

    // The buildings' snapshots joined by '|'.
    std::string ConvertData() const;
    void TransformData(const std::string& raw) const;

    static WorldResources FromCatalog(const CatalogNode& node, IdSet& ids);
};

}  // namespace lf
