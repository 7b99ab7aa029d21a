/*
 * Finds a game controller through SDL and rumbles it for a given time. The open handle is kept
 * between calls and replaced once its controller is unplugged. Shutdown releases it, and a later
 * Rumble may open everything again.
 */
#include "engine/platform/ControllerRumble.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace lf {

namespace {
SDL_GameController* g_pad = nullptr;
// Set only when the subsystem was started here, so Shutdown does not stop one that other code
// started.
bool g_ownsSubsystem = false;
// Stays set after a failed start, so neither the attempt nor its log line repeats on every rumble.
bool g_failed = false;

SDL_GameController* Pad() {
    if (g_failed) return nullptr;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Info(std::string("rumble: no game controller support (") + SDL_GetError() + ")");
            g_failed = true;
            return nullptr;
        }
        g_ownsSubsystem = true;
    }
    if (g_pad && SDL_GameControllerGetAttached(g_pad)) return g_pad;
    if (g_pad) SDL_GameControllerClose(g_pad);
    g_pad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !g_pad; ++i)
        if (SDL_IsGameController(i)) g_pad = SDL_GameControllerOpen(i);
    return g_pad;
}
}  // namespace

void ControllerRumble::Rumble(int64_t milliseconds) {
    SDL_GameController* pad = Pad();
    if (!pad || milliseconds <= 0) return;
    // A light buzz on the small motor and a firmer one on the large: a phone's short tap.
    SDL_GameControllerRumble(pad, 0x5000, 0x9000, static_cast<Uint32>(milliseconds));
}

void ControllerRumble::Shutdown() {
    // The handle must be closed while the subsystem that it belongs to is still running.
    if (g_pad) SDL_GameControllerClose(g_pad);
    g_pad = nullptr;
    if (g_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    g_ownsSubsystem = false;
}

}  // namespace lf
