#pragma once

#include <functional>

#include "engine/scene/CallbackList.h"
#include "engine/scene/Ref.h"

namespace lf {

// The application going to the background and coming back: on a phone the
// OS pauses the game when another activity (a full-screen ad, the browser)
// covers it; on the desktop the window losing and regaining focus does the
// same. Listeners are bound to an owner and dropped once it is destroyed.
// Main thread only; worker threads post their SetPaused calls.
class Application {
public:
    using PauseListener = std::function<void(bool paused)>;

    static void AddPauseListener(HandleId owner, PauseListener listener);
    static void RemovePauseListeners(HandleId owner);
    // Raises the listeners when the state changes; repeating the same state does nothing.
    static void SetPaused(bool paused);
    static bool IsPaused() { return _paused; }
    // Forgets the state and every listener (tests).
    static void Reset();

private:
    static inline bool _paused = false;
    static inline CallbackList<bool> _listeners;
};

}  // namespace lf
