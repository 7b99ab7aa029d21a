/*
 * Holds the pause flag and tells the owners' listeners when it flips.
 */
#include "engine/app/Application.h"

namespace lf {

void Application::AddPauseListener(HandleId owner, PauseListener listener) {
    _listeners.Add(owner, std::move(listener));
}

void Application::RemovePauseListeners(HandleId owner) { _listeners.RemoveOwner(owner); }

void Application::SetPaused(bool paused) {
    if (paused == _paused) return;
    // Stored before the listeners run, so IsPaused already agrees with their argument.
    _paused = paused;
    _listeners.Invoke(paused);
}

void Application::Reset() {
    _paused = false;
    _listeners.Clear();
}

}  // namespace lf
