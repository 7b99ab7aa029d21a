#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace lf {

// A list of listeners called in the order they were added. Listeners may add
// or remove listeners (or destroy the owner) while it is invoked: the call
// works on a snapshot, and a listener removed meanwhile is skipped.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        _entries.push_back(std::make_shared<Entry>(Entry{++_nextId, std::move(fn), true}));
        return _nextId;
    }
    void RemoveListener(int id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if ((*it)->id == id) {
                (*it)->alive = false;
                _entries.erase(it);
                return;
            }
    }
    void RemoveAllListeners() {
        for (auto& e : _entries) e->alive = false;
        _entries.clear();
    }
    size_t Count() const { return _entries.size(); }
    void Invoke(Args... args) const {
        auto snapshot = _entries;
        for (auto& e : snapshot)
            if (e->alive && e->fn) e->fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    int _nextId = 0;
};

}  // namespace lf
