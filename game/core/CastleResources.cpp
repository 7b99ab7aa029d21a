/*
 * Works out a building's progress from the built flags of its steps. The flags are kept in Data
 * under each step's Id, not in the step, so every query asks Data again and a restored snapshot
 * shows at once.
 */
#include "game/core/CastleResources.h"

#include "engine/base/Log.h"
#include "game/core/CatalogReader.h"
#include "game/core/Data.h"
#include "game/core/SnapshotText.h"

namespace lf {

// Data answers for the id last put in IdCheckUnlocked, so the id has to be set right before the
// call.
bool CastleData::IsUnlocked() const {
    Data::IdCheckUnlocked = Id;
    return Data::IsUnlocked();
}

void CastleData::SetIsUnlocked(bool value) const {
    Data::IdCheckUnlocked = Id;
    Data::SetIsUnlocked(value);
}

// Doesn't stop at a gap: with True, False, True the third step is returned, while BuildOrUpgrade
// would fill the second next.
CastleData* CastleResources::CastleCurrent() {
    CastleData* current = nullptr;
    for (auto& c : Castles)
        if (c.IsUnlocked()) current = &c;
    return current;
}

void CastleResources::BuildOrUpgrade() {
    for (auto& c : Castles)
        if (!c.IsUnlocked()) {
            c.SetIsUnlocked(true);
            return;
        }
}

bool CastleResources::IsComplete() const {
    for (auto& c : Castles)
        if (!c.IsUnlocked()) return false;
    return true;
}

std::string CastleResources::ConvertData() const {
    std::vector<bool> flags;
    for (auto& c : Castles) flags.push_back(c.IsUnlocked());
    return JoinFlags(flags, '@');
}

// A part that reads as false clears a built step.
void CastleResources::TransformData(const std::string& raw) const {
    auto parts = Split(raw, '@');
    for (size_t i = 0; i < parts.size() && i < Castles.size(); ++i) {
        if (auto flag = ParseFlag(parts[i]))
            Castles[i].SetIsUnlocked(*flag);
        else
            Log::Warning("castle snapshot: \"" + parts[i] + "\" is not true or false; " + Castles[i].Id +
                         " left as it is");
    }
}

CastleResources CastleResources::FromCatalog(const CatalogNode& node, IdSet& ids) {
    CastleResources out;
    for (auto& step : node.List("Castles")) {
        CastleData c;
        c.Id = step.Text("Id");
        // The set comes from the caller, so Ids must differ across all buildings read with it;
        // steps sharing an Id would share one built flag.
        ids.Add(step, "Id", c.Id);
        c.Sprite = step.Text("Sprite");
        c.Cost = step.Int("Cost");
        if (c.Cost < 0) step.Fail("Cost", "a cost cannot be negative");
        out.Castles.push_back(std::move(c));
    }
    // The build list has nothing to offer or show for a building without steps.
    if (out.Castles.empty()) node.Fail("Castles", "a castle needs at least one stage");
    return out;
}

}  // namespace lf
