/*
 * Owns a scene's root objects, appends new ones in creation order, and finds objects by a slash
 * path whose first name picks the root.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace lf {

Scene::~Scene() {
    // Last root first, mirroring creation order.
    while (!_roots.empty()) _roots.pop_back();
}

GameObject* Scene::CreateRoot(std::string objectName) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(objectName)));
    obj->_scene = this;
    GameObject* raw = obj.get();
    _roots.push_back(std::move(obj));
    World::TreeChanged();
    return raw;
}

GameObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->name != rootName || r->IsBeingDestroyed()) continue;
        if (slash == std::string::npos) return r.get();
        // A root lacking the rest of the path is passed over, so a later root of the same name can
        // still match.
        if (GameObject* found = r->Find(std::string_view(path).substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace lf
