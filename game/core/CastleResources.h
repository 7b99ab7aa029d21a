#pragma once

#include <string>
#include <vector>

#include "game/core/CastleData.h"

namespace lf {

class CatalogNode;
class IdSet;

// One building: its upgrade steps in order. Steps are built one at a time,
// first unbuilt first.
class CastleResources {
public:
    std::vector<CastleData> Castles;

    // The last built step in list order (the building's present look); null when none is built.
    CastleData* CastleCurrent();
    // Marks the first unbuilt step built; nothing when all are. The caller pays.
    void BuildOrUpgrade();
    bool IsComplete() const;

    // "True@False@...": the built flags in order.
    std::string ConvertData() const;
    // Sets the built flags of the first min(parts, steps) steps; parts that are
    // not true/false are skipped.
    void TransformData(const std::string& raw) const;

    static CastleResources FromCatalog(const CatalogNode& node, IdSet& ids);
};

}  // namespace lf
