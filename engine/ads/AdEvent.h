#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace lf::ads {

// A multicast event of an ad object. Handlers are attached on the main
// thread and invoked on whatever thread the ads network reports from, so a
// handler must hand game work to the main thread (MainThread::Post).
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent& operator+=(Handler handler) {
        std::lock_guard lock(_mutex);
        _handlers.push_back(std::move(handler));
        return *this;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _handlers.clear();
    }
    size_t Count() const {
        std::lock_guard lock(_mutex);
        return _handlers.size();
    }
    // Runs the handlers outside the lock, so one may attach or clear handlers.
    void Invoke(Args... args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(_mutex);
            copy = _handlers;
        }
        for (auto& h : copy)
            if (h) h(args...);
    }

private:
    mutable std::mutex _mutex;
    std::vector<Handler> _handlers;
};

}  // namespace lf::ads
