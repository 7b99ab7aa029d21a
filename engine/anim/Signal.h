#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace lf {

// Identifies one listener of a Signal so that it can be removed later (std::function
// cannot be compared). 0 is never handed out.
using ListenerId = uint64_t;

// A list of callbacks. Adding or removing while the list is being emitted is
// safe: a listener added during an emit is first called by the next emit, a
// removed one is not called again.
template <class... Args>
class Signal {
public:
    ListenerId Add(std::function<void(Args...)> callback) {
        if (!callback) return 0;
        ListenerId id = ++_nextId;
        _listeners.push_back({id, std::move(callback)});
        return id;
    }
    bool Remove(ListenerId id) {
        for (auto& l : _listeners)
            if (l.id == id && l.callback) {
                l.callback = nullptr;
                _dirty = true;
                if (_emitting == 0) Compact();
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto& l : _listeners) l.callback = nullptr;
        _dirty = true;
        if (_emitting == 0) Compact();
    }
    bool Empty() const {
        for (auto& l : _listeners)
            if (l.callback) return false;
        return true;
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& l : _listeners) n += l.callback ? 1 : 0;
        return n;
    }
    void Emit(Args... args) {
        ++_emitting;
        size_t n = _listeners.size();  // listeners added now wait for the next emit
        for (size_t i = 0; i < n; ++i) {
            // Copy: the callback may remove itself (or others) while it runs.
            auto callback = _listeners[i].callback;
            if (callback) callback(args...);
        }
        if (--_emitting == 0 && _dirty) Compact();
    }

private:
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> callback;
    };
    void Compact() {
        std::erase_if(_listeners, [](const Listener& l) { return !l.callback; });
        _dirty = false;
    }
    std::vector<Listener> _listeners;
    ListenerId _nextId = 0;
    int _emitting = 0;
    bool _dirty = false;
};

}  // namespace lf
