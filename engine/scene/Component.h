#pragma once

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

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledState = false;  // OnEnable ran and OnDisable has not since
    bool _started = false;
    bool _pendingDestroy = false;
    bool _destroyed = false;
};

}  // namespace lf
