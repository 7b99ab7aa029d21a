#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

namespace lf {

// Identifies a live engine entity (scene object or component). A destroyed
// entity's slot gets a new generation, so old ids stop resolving.
struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const HandleId&) const = default;
    constexpr uint64_t Key() const { return (uint64_t{generation} << 32) | index; }
};

class Entity;

// The slot table behind every handle. Main thread only.
class HandleTable {
public:
    static HandleId Register(Entity* entity);
    static void Release(HandleId id);
    // Null when the id is null or its entity is gone. Inline: the frame loop and every Ref ask it.
    static Entity* Resolve(HandleId id) {
        if (id.index == 0 || id.index >= _count) return nullptr;
        const Slot& s = _slots[id.index];
        return s.generation == id.generation ? s.entity : nullptr;
    }
    static size_t LiveCount();
    // Grows with every entity released: while it stands still, no pointer taken earlier dangles.
    static uint64_t ReleaseCount() { return _releases; }

private:
    struct Slot {
        Entity* entity = nullptr;
        uint32_t generation = 1;
    };
    // The table's storage (never freed, so a late release at exit still finds it).
    static inline Slot* _slots = nullptr;
    static inline uint32_t _count = 0;
    static inline uint64_t _releases = 0;
};

// Base of everything a handle can point at. Not copyable: identity matters.
class Entity {
public:
    Entity() : _handle(HandleTable::Register(this)) {}
    virtual ~Entity() { HandleTable::Release(_handle); }
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    HandleId Handle() const { return _handle; }

private:
    HandleId _handle;
};

// A weak reference that reads as null once its target is destroyed.
// Keep these across frames; keep raw pointers only for the length of a call.
// T may also be an interface that entities implement (IAnimationStateComponent):
// such a handle finds its entity by dynamic_cast, and a target that is no
// entity gives a null handle.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(IdOf(target)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Entity* e = HandleTable::Resolve(_id);
        if constexpr (std::is_base_of_v<Entity, T>) return e ? static_cast<T*>(e) : nullptr;
        else return dynamic_cast<T*>(e);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return _id == o._id; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    HandleId Id() const { return _id; }
    void Reset() { _id = {}; }

    // Ref to a derived type when the target is one; null otherwise.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    static HandleId IdOf(T* target) {
        if (!target) return {};
        if constexpr (std::is_base_of_v<Entity, T>) {
            return static_cast<const Entity*>(target)->Handle();
        } else {
            const Entity* e = dynamic_cast<const Entity*>(target);
            return e ? e->Handle() : HandleId{};
        }
    }

    HandleId _id;
};

}  // namespace lf
