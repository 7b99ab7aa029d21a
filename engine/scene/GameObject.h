#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace lf {

class Scene;

// A node of the scene tree. Its parent (or its scene, for a root) owns it;
// it owns its children and components. Children keep their order: a later
// sibling draws above an earlier one.
class GameObject : public Entity {
public:
    ~GameObject() override;

    std::string name;
    std::string tag;
    int layer = 0;
    Transform transform{*this};

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    // Deactivating disables every component of the subtree; activating enables them again.
    void SetActive(bool active);

    GameObject* parent() const { return _parent; }
    Scene* scene() const;
    size_t ChildCount() const { return _children.size(); }
    GameObject* GetChild(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    // Moves the object under `newParent` (null: a root of its scene), appended as the last
    // child. With worldPositionStays the world position, rotation and scale are kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject* ancestor) const;

    GameObject* CreateChild(std::string childName);
    // Child by slash-separated path of names ("Canvas/Panel/Label"); null if absent.
    GameObject* Find(std::string_view path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    // The first live component that is a T, or null. Answers are remembered until the
    // components change: the layout and physics passes ask every object every frame.
    template <class T>
    T* GetComponent() const {
        const std::type_info* key = &typeid(T);
        for (const Lookup& l : _lookups)
            if (l.type == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = ComponentCast<T>(c.get())) {
                    found = t;
                    break;
                }
        if (_lookups.size() >= kLookups) _lookups.erase(_lookups.begin());
        _lookups.push_back({key, found});
        return found;
    }
    // Drops the remembered GetComponent answers (the engine calls it when a component comes or goes).
    void ForgetLookups() const { _lookups.clear(); }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // The RoleBits of every component ever attached (a component removed may leave its bits).
    unsigned roleBits() const { return _roleBits; }
    // The RoleBits of this object and of everything that ever stood below it (a superset of what
    // stands there now), so that a walk looking for one role can pass over a whole subtree.
    unsigned subtreeRoleBits() const { return _subtreeRoleBits; }

    bool IsBeingDestroyed() const { return _pendingDestroy; }

    // Creates a root object in the active scene (or in `scene`).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Deferred: takes effect at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // At once. Never call on an object whose own callback is running.
    static void DestroyImmediate(GameObject* object);
    // Keeps a root object (or the root above it) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class Scene;
    friend class World;
    friend class Component;
    explicit GameObject(std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    void PropagateActivation(bool becameActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        CollectBelow<T>(out, includeInactive);
    }
    // Below an object active in the hierarchy a child is active when it is active itself, so
    // the chain of parents is not walked again at every level. Only objects that hold a T pay
    // for casting each component (GetComponent remembers a miss): the camera asks for every
    // picture of the board each frame.
    template <class T>
    void CollectBelow(std::vector<T*>& out, bool includeInactive) const {
        if (GetComponent<T>())
            for (auto& c : _components)
                if (!c->_destroyed)
                    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (auto& ch : _children)
            if (includeInactive || ch->_activeSelf) ch->CollectBelow<T>(out, includeInactive);
    }
    std::unique_ptr<GameObject> DetachFromOwner();

    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    struct Lookup {
        const std::type_info* type;
        void* found;  // a T*, for the T of `type`
    };
    static constexpr size_t kLookups = 8;
    mutable std::vector<Lookup> _lookups;
    unsigned _roleBits = 0;
    unsigned _subtreeRoleBits = 0;
    void AddSubtreeRoles(unsigned bits);
    bool _activeSelf = true;
    bool _pendingDestroy = false;
};

inline Transform& Component::transform() const { return _gameObject->transform; }
template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace lf
