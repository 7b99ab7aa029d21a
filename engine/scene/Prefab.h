#pragma once

#include <functional>
#include <map>
#include <string>

namespace lf {

class GameObject;

// An object template: a builder that fills a fresh object with components and
// children. Each instance is built anew, so it has its own state.
class Prefab {
public:
    using Builder = std::function<void(GameObject&)>;
    Prefab() = default;
    Prefab(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}

    explicit operator bool() const { return static_cast<bool>(_build); }
    const std::string& name() const { return _name; }
    // The new object is named after the template and appended under `parent`
    // (a root of the active scene when null). Never null.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    std::string _name;
    Builder _build;
};

// Templates and other resources loaded by path ("Levels/Level7", "Popups/WinPopup").
class PrefabLibrary {
public:
    static void Register(const std::string& path, Prefab prefab);
    // An empty prefab when the path is unknown.
    static Prefab Find(const std::string& path);
    static bool Contains(const std::string& path);
    static void Clear();

private:
    static std::map<std::string, Prefab>& Table();
};

}  // namespace lf
