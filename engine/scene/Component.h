#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Ref.h"

namespace lf {

class GameObject;
class Transform;
class World;

// Behaviour attached to a scene object. The object owns it.
// Lifecycle, driven by the object and the world:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update (the frame after it is enabled)
//   Update / LateUpdate   every frame while active and enabled
//   OnDisable  each time it stops being active and enabled, and before OnDestroy
//   OnDestroy  once, when its destruction takes effect (the end of the frame)
class Component : public Entity {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsBeingDestroyed() const { return _pendingDestroy; }
    // Its destruction took effect (it may still be listed while its object is torn down).
    bool IsDestroyed() const { return _destroyed; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;

    // Bits a system gives its own component types so that a walk over every object can skip
    // the objects without one, with no cast per object and frame. 0 for most components.
    virtual unsigned RoleBits() const { return 0; }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // A small number for this object's own (most derived) type, given on first use: the key by
    // which ComponentCast remembers how a cast from that type turns out.
    uint32_t TypeSlot() const {
        if (_typeSlot == 0) _typeSlot = SlotOf(typeid(*this));
        return _typeSlot;
    }

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    void CallAwake();
    void CallEnable();
    void CallDisable();

    static uint32_t SlotOf(const std::type_info& type);

    GameObject* _gameObject = nullptr;
    mutable uint32_t _typeSlot = 0;  // 0: not given yet
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledState = false;  // OnEnable ran and OnDisable has not since
    bool _started = false;
    bool _pendingDestroy = false;
    bool _destroyed = false;
};

namespace component_cast {
inline constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kNone = PTRDIFF_MIN + 1;
// Per target type, indexed by type slot: where the target part lies from the Component part
// (a byte offset), kNone when the type is no T, kUnknown when not yet asked.
template <class T>
inline std::vector<std::ptrdiff_t> table;
}  // namespace component_cast

// dynamic_cast<T*>(c), remembered per pair of the component's own type and T: within one type the
// answer (null, or a fixed offset) never changes, and the passes over the trees ask it for every
// component of every object each frame, where a failed dynamic_cast compares type names.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        auto& table = component_cast::table<std::remove_cv_t<T>>;
        const uint32_t slot = c->TypeSlot();
        if (slot < table.size()) {
            const std::ptrdiff_t off = table[slot];
            if (off == component_cast::kNone) return nullptr;
            if (off != component_cast::kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
        }
        T* t = dynamic_cast<T*>(c);
        if (slot >= table.size()) table.resize(slot + 1, component_cast::kUnknown);
        table[slot] = t ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(t)) - reinterpret_cast<char*>(c)
                        : component_cast::kNone;
        return t;
    }
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace lf
