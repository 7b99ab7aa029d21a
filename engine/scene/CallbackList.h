#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace lf {

// Identifies one listener of a CallbackList so that it can be removed later
// (std::function cannot be compared). 0 is never handed out.
using ListenerId = uint64_t;

// A multicast list of callbacks: the engine's signals (animation events, the
// application's pause) and the game-wide events.
// Adding or removing while the list is being raised is safe: a callback added
// during a raise first runs at the next raise, a removed one does not run again.
// A callback may be bound to an owner entity (usually the listening component);
// it stops running once the owner is destroyed and is then dropped from the list,
// so nothing runs on a component that is gone even if it forgot to detach.
// Main thread only.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Id = ListenerId;

    // Adds a callback; returns its id for Remove (0 when the callback is empty).
    Id Add(Callback callback) { return AddBound(HandleId{}, std::move(callback)); }
    // Adds a callback that lives as long as `owner` does.
    Id Add(const Entity* owner, Callback callback) {
        return AddBound(owner ? owner->Handle() : HandleId{}, std::move(callback), owner != nullptr);
    }
    // The same by the owner's id; a null id binds to nothing.
    Id Add(HandleId owner, Callback callback) { return AddBound(owner, std::move(callback), !owner.IsNull()); }
    // Replaces every callback with this one (the listeners that want to be the only one).
    Id Set(Callback callback) {
        Clear();
        return Add(std::move(callback));
    }
    Id Set(const Entity* owner, Callback callback) {
        Clear();
        return Add(owner, std::move(callback));
    }
    // Removes one callback; false when it was not in the list any more.
    bool Remove(Id id) {
        for (auto& l : _listeners)
            if (l.id == id && l.callback) {
                l.callback = nullptr;
                Changed();
                return true;
            }
        return false;
    }
    // Removes every callback bound to this owner.
    void RemoveOwner(const Entity* owner) {
        if (owner) RemoveOwner(owner->Handle());
    }
    // By the owner's id; a null id removes the callbacks bound to nothing.
    void RemoveOwner(HandleId owner) {
        for (auto& l : _listeners)
            if (l.owner == owner) l.callback = nullptr;
        Changed();
    }
    void Clear() {
        for (auto& l : _listeners) l.callback = nullptr;
        Changed();
    }
    // Whether any callback would run (the "if it has any subscriber" checks).
    bool HasListeners() const {
        for (auto& l : _listeners)
            if (Alive(l)) return true;
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& l : _listeners) n += Alive(l) ? 1 : 0;
        return n;
    }
    // Calls every live callback in the order they were added. No listener: nothing happens.
    void Invoke(Args... args) {
        ++_raising;
        const size_t n = _listeners.size();
        for (size_t i = 0; i < n; ++i) {
            if (!Alive(_listeners[i])) {
                if (_listeners[i].callback) {
                    _listeners[i].callback = nullptr;
                    _dirty = true;
                }
                continue;
            }
            // A copy: the callback may remove itself or others while it runs.
            Callback callback = _listeners[i].callback;
            callback(args...);
        }
        if (--_raising == 0 && _dirty) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Listener {
        Id id;
        Callback callback;
        HandleId owner;
        bool bound;
    };
    Id AddBound(HandleId owner, Callback callback, bool bound = false) {
        if (!callback) return 0;
        Id id = ++_nextId;
        _listeners.push_back({id, std::move(callback), owner, bound});
        return id;
    }
    static bool Alive(const Listener& l) {
        return l.callback && (!l.bound || HandleTable::Resolve(l.owner) != nullptr);
    }
    void Changed() {
        _dirty = true;
        if (_raising == 0) Compact();
    }
    void Compact() {
        std::erase_if(_listeners, [](const Listener& l) { return !Alive(l); });
        _dirty = false;
    }

    std::vector<Listener> _listeners;
    Id _nextId = 0;
    int _raising = 0;
    bool _dirty = false;
};

// Detaches one callback when it goes out of scope; keep it as a member of the
// listening component so that destroying the component detaches it.
class EventConnection {
public:
    EventConnection() = default;
    template <class... Args>
    EventConnection(CallbackList<Args...>& list, typename CallbackList<Args...>::Id id)
        : _remove([&list, id] { list.Remove(id); }) {}
    EventConnection(EventConnection&& o) noexcept : _remove(std::exchange(o._remove, nullptr)) {}
    EventConnection& operator=(EventConnection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            _remove = std::exchange(o._remove, nullptr);
        }
        return *this;
    }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection() { Disconnect(); }

    void Disconnect() {
        if (_remove) std::exchange(_remove, nullptr)();
    }
    bool Connected() const { return _remove != nullptr; }

private:
    std::function<void()> _remove;
};

}  // namespace lf
