#include "game/core/UniverseResources.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "game/core/CatalogReader.h"
#include "game/core/Data.h"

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
    for (auto& w : Worlds)
        if (&w != current) out.push_back(&w);
    return out;
}

bool UniverseResources::IsNoti(const WorldResources* world) const {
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
    nlohmann::json items = nlohmann::json::array();
    for (auto& w : Worlds) items.push_back({{"data", w.ConvertData()}});
    return nlohmann::json{{"items", items}}.dump();
}

bool UniverseResources::TransformData(const std::string& raw) const {
    nlohmann::json j = nlohmann::json::parse(raw, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("items") || !j["items"].is_array()) {
        Log::Warning("castle snapshot: expected {\"items\":[...]}; nothing restored");
        return false;
    }
    const auto& items = j["items"];
    for (auto& item : items)
        if (!item.is_object() || !item.contains("data") || !item["data"].is_string()) {
            Log::Warning("castle snapshot: every item needs a text field \"data\"; nothing restored");
            return false;
        }
    for (size_t i = 0; i < items.size() && i < Worlds.size(); ++i)
        Worlds[i].TransformData(items[i]["data"].get<std::string>());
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
        auto index = static_cast<size_t>(w.WorldType);
        if (seen[index]) node.Fail("WorldType", "world " + std::string(ToString(w.WorldType)) + " appears twice");
        seen[index] = true;
        out->Worlds.push_back(std::move(w));
    }
    if (!out->WorldDefault()) root.Fail("Worlds", "needs a world with LevelUnlock 0 (the default world)");
    return out;
}

}  // namespace lf
