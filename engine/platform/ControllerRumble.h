#pragma once

#include <cstdint>

namespace lf {

// The rumble of a game controller plugged into a desktop: the nearest thing
// it has to a phone's vibrator. Looks for a controller on each call (one may be
// connected at any time); without one, or without SDL's controller support,
// nothing happens.
class ControllerRumble {
public:
    static void Rumble(int64_t milliseconds);
    // Closes the controller and SDL's controller subsystem if this opened them.
    static void Shutdown();
};

}  // namespace lf
