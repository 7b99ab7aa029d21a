#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace lf {

// Base of a manager component reached through a static accessor.
// The most recently created instance is registered; destroying it clears the
// registration; a miss searches the loaded scenes and registers what it finds.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* t = RegisteredInstance()) return t;
        World* w = World::Current();
        T* found = w ? w->FindObjectOfType<T>() : nullptr;
        _instance = found ? static_cast<const Entity*>(found)->Handle() : HandleId{};
        return found;
    }
    // The registration only, without the scene search.
    static T* RegisteredInstance() {
        Entity* e = HandleTable::Resolve(_instance);
        return e ? static_cast<T*>(e) : nullptr;
    }

protected:
    // The id is taken in the base constructor, before T is complete; it is
    // only resolved to a T once construction is over.
    Singleton() { _instance = Handle(); }
    ~Singleton() override {
        if (_instance == Handle()) _instance = {};
    }

private:
    static inline HandleId _instance;
};

}  // namespace lf
