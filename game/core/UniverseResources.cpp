/*
 * Finds worlds in the loaded catalog, works out which of them deserve a notification mark, and
 * saves or restores their progress as text. The marks are computed afresh at each call from the
 * coins in Data and each world's own state, so nothing here needs refreshing after a purchase. The
 * pointers handed out point into Worlds and stop being valid if that vector grows or is replaced.
 */
#include "game/core/UniverseResources.h"

#include "engine/base/Log.h"
#include "game/core/CatalogReader.h"
#include "game/core/Data.h"
#include "game/core/DataModel.h"
#include "game/core/JsonHelper.h"

namespace lf {

WorldResources* UniverseResources::WorldCurrent() { return GetWorld(static_cast<lf::WorldType>(Data::WorldCurrent())); }

WorldResources* UniverseResources::WorldDefault() {
    for (auto& w : Worlds)
        if (w.LevelUnlock == 0) return &w;
    return nullptr;
}

WorldResources* UniverseResources::GetWorld(lf::WorldType type) {
    for (auto& w : Worlds)
        if (w.WorldType == type) return &w;
    return nullptr;
}

std::vector<WorldResources*> UniverseResources::WorldsNotCurrent() {
    std::vector<WorldResources*> out;
    WorldResources* current = WorldCurrent();
    // Compares addresses, not types. When the catalog lacks the current world, `current` is null
    // and every world is listed.
    for (auto& w : Worlds)
        if (&w != current) out.push_back(&w);
    return out;
}

bool UniverseResources::IsNoti(const WorldResources* world) const {
    // Accepts null, so HasNotiBuild can pass on WorldCurrent() unchecked and simply reports no
    // mark.
    return world && world->HasAffordableStep(Data::CoinTotal());
}

bool UniverseResources::HasNotiBuild() { return IsNoti(WorldCurrent()); }

bool UniverseResources::HasNotiWorld() {
    WorldResources* current = WorldCurrent();
    for (auto& w : Worlds)
        if (&w != current && w.IsUnlocked() && IsNoti(&w)) return true;
    return false;
}

bool UniverseResources::HasNotiUniverse() {
    for (auto& w : Worlds)
        if (w.IsUnlocked() && IsNoti(&w)) return true;
    return false;
}

std::string UniverseResources::ConvertData() const {
    std::vector<DataModel> items;
    // An entry carries no world type beside its data, so its position is what ties it to a world
    // when it is read back.
    for (auto& w : Worlds) items.push_back({w.ConvertData()});
    return JsonHelper::ToJson(items);
}

bool UniverseResources::TransformData(const std::string& raw) const {
    std::string error;
    auto items = JsonHelper::FromJson<DataModel>(raw, &error);
    if (!items) {
        Log::Warning("castle snapshot: " + error + "; nothing restored");
        return false;
    }
    // Reached only after the whole list has parsed. Entries go to worlds by position: with three
    // entries and two worlds the third is ignored, and with one entry the second world is left as
    // it is. Reordering the catalog would hand a world its neighbour's snapshot.
    for (size_t i = 0; i < items->size() && i < Worlds.size(); ++i) Worlds[i].TransformData((*items)[i].data);
    return true;
}

std::shared_ptr<UniverseResources> UniverseResources::Load(const std::string& path) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode root(j, path, "");
    auto out = std::make_shared<UniverseResources>();
    IdSet ids;
    std::vector<bool> seen(kWorldTypeNames.size(), false);
    for (auto& node : root.List("Worlds")) {
        WorldResources w = WorldResources::FromCatalog(node, ids);
        // Taken before the world is moved into the list. The type's value indexes `seen`, so the
        // world types must run from 0 in step with kWorldTypeNames.
        auto index = static_cast<size_t>(w.WorldType);
        if (seen[index]) node.Fail("WorldType", "world " + std::string(ToString(w.WorldType)) + " appears twice");
        seen[index] = true;
        out->Worlds.push_back(std::move(w));
    }
    // Can be judged only once all worlds are read, since the default may stand anywhere in the
    // list.
    if (!out->WorldDefault()) root.Fail("Worlds", "needs a world with LevelUnlock 0 (the default world)");
    return out;
}

}  // namespace lf
