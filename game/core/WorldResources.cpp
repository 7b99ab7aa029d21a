/*
 * Answers whether a world is open, finished or has something to buy by walking its buildings and
 * their steps, and turns their progress into one string and back. The queries read the buildings
 * directly and cache nothing, so they follow each change at once. FromCatalog fills a world from
 * its catalog node and passes one id set to every building.
 */
#include "game/core/WorldResources.h"

#include "engine/base/Math.h"
#include "game/core/CatalogReader.h"
#include "game/core/Data.h"
#include "game/core/SnapshotText.h"

namespace lf {

// Compared with the level the player reads (stored 0-based level + 1), as the
// world cards are, so a world's badge and its card open together.
bool WorldResources::IsUnlocked() const { return sat::Add(Data::CurrentLevel(), 1) >= LevelUnlock; }

bool WorldResources::IsComplete() const {
    for (auto& c : Castles)
        if (!c.IsComplete()) return false;
    return true;
}

bool WorldResources::HasAffordableStep(int32_t coins) const {
    for (auto& building : Castles)
        for (auto& step : building.Castles)
            if (!step.IsUnlocked() && step.Cost <= coins) return true;
    return false;
}

std::string WorldResources::ConvertData() const {
    std::vector<std::string> parts;
    for (auto& c : Castles) parts.push_back(c.ConvertData());
    return Join(parts, '|');
}

// Parts are matched to buildings by position, so changing the building order in the catalog would
// load one building's progress into another. Surplus parts are ignored, and buildings without a
// part are left untouched.
void WorldResources::TransformData(const std::string& raw) const {
    auto parts = Split(raw, '|');
    for (size_t i = 0; i < parts.size() && i < Castles.size(); ++i) Castles[i].TransformData(parts[i]);
}

WorldResources WorldResources::FromCatalog(const CatalogNode& node, IdSet& ids) {
    WorldResources w;
    w.WorldType = static_cast<lf::WorldType>(node.Enum("WorldType", kWorldTypeNames));
    w.LevelUnlock = node.Int("LevelUnlock");
    if (w.LevelUnlock < 0) node.Fail("LevelUnlock", "must not be negative");
    w.background = node.Text("background");
    for (auto& c : node.List("Castles")) {
        w.Castles.push_back(CastleResources::FromCatalog(c, ids));
        if (w.Castles.back().Castles.empty()) c.Fail("Castles", "a building needs at least one step");
    }
    return w;
}

}  // namespace lf
