#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lf {

class GameObject;

// A loaded scene: a name, its build index and the root objects it owns.
class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    GameObject* CreateRoot(std::string name);
    // Root by name, then a slash path below it ("HomeController/DailyReward").
    GameObject* Find(const std::string& path) const;

private:
    friend class GameObject;
    friend class World;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace lf
