#include "engine/app/Application.h"

#include <algorithm>

namespace lf {

void Application::AddPauseListener(HandleId owner, PauseListener listener) {
    _listeners.push_back({owner, std::move(listener)});
}

void Application::RemovePauseListeners(HandleId owner) {
    std::erase_if(_listeners, [&](const Entry& e) { return e.owner == owner; });
}

void Application::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    // A listener may add or remove listeners: walk a copy, skip owners that died or left.
    std::vector<Entry> batch = _listeners;
    for (auto& e : batch) {
        if (!e.owner.IsNull() && !HandleTable::Resolve(e.owner)) continue;
        bool stillListed = std::any_of(_listeners.begin(), _listeners.end(),
                                       [&](const Entry& l) { return l.owner == e.owner; });
        if (stillListed && e.listener) e.listener(paused);
    }
    std::erase_if(_listeners, [](const Entry& e) { return !e.owner.IsNull() && !HandleTable::Resolve(e.owner); });
}

void Application::Reset() {
    _paused = false;
    _listeners.clear();
}

}  // namespace lf
