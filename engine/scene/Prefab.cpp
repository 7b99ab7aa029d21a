/*
 * Builds objects by running a stored builder on a fresh object, and keeps templates in one table
 * by path, where registering a path again replaces its entry.
 */
#include "engine/scene/Prefab.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace lf {

GameObject* Prefab::Instantiate(GameObject* parent) const {
    // Stays open until the builder returns; AttachComponent defers waking components while the
    // world is building.
    World::BuildScope scope;
    GameObject* obj = GameObject::Create(_name, parent);
    if (_build) _build(*obj);
    return obj;
}

std::map<std::string, Prefab>& PrefabLibrary::Table() {
    static std::map<std::string, Prefab> table;
    return table;
}

void PrefabLibrary::Register(const std::string& path, Prefab prefab) { Table()[path] = std::move(prefab); }

Prefab PrefabLibrary::Find(const std::string& path) {
    auto it = Table().find(path);
    return it == Table().end() ? Prefab{} : it->second;
}

bool PrefabLibrary::Contains(const std::string& path) { return Table().count(path) > 0; }

void PrefabLibrary::Clear() { Table().clear(); }

}  // namespace lf
