/*
 * Owns the window or off-screen surface and carries a frame from events to picture. BeginFrame
 * drains SDL's queue through Dispatch, which updates flags and the remembered placement before the
 * listeners hear of an event. Render then records the world's draw calls, compares their hash with
 * the one last shown, and either discards the recording or replays and presents it. Window events
 * set _windowChanged, which rules out that shortcut and forces a complete redraw. Video is started
 * first, then the window, then its renderer, and teardown runs in reverse.
 */
#include "engine/render/RenderSystem.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameOrder.h"
#include "engine/render/Renderer.h"
#include "engine/render/SubtreeCache.h"
#include "engine/render/Screen.h"
#include "engine/render/SvgPicture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowSettings.h"
#include "engine/render/Font.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace lf {

// Either ends with a renderer or leaves _renderer null, which is what ok() tests, with the reason
// in _error. The destructor copes with whatever was made before an early return.
RenderSystem::RenderSystem(RenderConfig config) : _config(std::move(config)) {
    _current = this;
    if (_config.headless) {
        _renderer = Renderer::CreateOffscreen(_config.width, _config.height);
        if (!_renderer) _error = "cannot make an off-screen renderer";
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            _error = std::string("cannot start SDL video: ") + SDL_GetError();
            Log::Error("render: " + _error);
            return;
        }
        // Set as soon as the subsystem is up, so the destructor shuts it down even when a later
        // step returns early.
        _ownsVideo = true;
        // Touch arrives as finger events; the input system ignores SDL's synthetic mouse copies.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (_config.renderer != "auto" && _config.renderer != "software" && _config.renderer != "accelerated") {
            _error = "unknown renderer '" + _config.renderer + "' (auto, software or accelerated)";
            return;
        }
        // Has to precede CreateForWindow: it may set the framebuffer hint that function reads to
        // choose a driver under "auto".
        Renderer::UseSoftwareFramebuffer(_config.renderer);
        Uint32 flags = SDL_WINDOW_SHOWN | (_config.resizable ? SDL_WINDOW_RESIZABLE : 0);
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = _config.width, h = _config.height;
        if (!_config.placementFile.empty()) {
            std::string why;
            if (auto remembered = WindowSettings::Load(_config.placementFile, why)) {
                std::vector<DisplayArea> displays;
                for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
                    SDL_Rect r;
                    if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
                }
                // Overrides the size alone, so the remembered position and fullscreen state still
                // count. A remembered 800x600 at (50, 40) with a given 540x960 is fitted as
                // 540x960 at (50, 40).
                if (_config.sizeGiven) {
                    remembered->width = w;
                    remembered->height = h;
                }
                WindowPlacement fit = WindowSettings::FitToDisplays(*remembered, displays);
                x = fit.x, y = fit.y, w = fit.width, h = fit.height;
                if (fit.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            } else if (!why.empty()) {
                Log::Warning("render: " + why + "; the window opens at its default place and size");
            }
        }
        _window = SDL_CreateWindow(_config.title.c_str(), x, y, w, h, flags);
        if (!_window) {
            _error = std::string("cannot open a window: ") + SDL_GetError();
            Log::Error("render: " + _error);
            return;
        }
        // Where it will come back to after fullscreen (or at the next start).
        _placeX = x == SDL_WINDOWPOS_CENTERED ? 0 : x;
        // The centred marker is not a coordinate, so 0 stands in for it. A window that opens
        // windowed gets its real position from SDL just below; one that opens fullscreen keeps the
        // fitted values as the place to return to.
        _placeY = y == SDL_WINDOWPOS_CENTERED ? 0 : y;
        _placeW = w, _placeH = h;
        if (!(flags & SDL_WINDOW_FULLSCREEN_DESKTOP)) SDL_GetWindowPosition(_window, &_placeX, &_placeY);
        _renderer = Renderer::CreateForWindow(_window, _config.vsync, _config.renderer);
        if (!_renderer) _error = "cannot make a renderer for the window";
    }
    if (_renderer) {
        Renderer::SetCurrent(_renderer.get());
        Screen::SetOutputSize(_renderer->outputWidth(), _renderer->outputHeight());
    }
}

// The placement is saved while the window still exists, since fullscreen() asks it. The renderer
// goes before the window it draws to, and the window before the video subsystem.
RenderSystem::~RenderSystem() {
    if (_window && _placementChanged) SavePlacement();
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (_current == this) _current = nullptr;
}

void RenderSystem::Dispatch(const SDL_Event& event) {
    // The window's contents may be gone (exposed, resized, restored): draw the next frame anew.
    if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
        _windowChanged = true;
    // A reset loses the contents of textures on the device, so pictures kept there have to be made
    // again and not merely drawn again.
    if ((event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) && _renderer)
        _renderer->ForgetPictures();
    if (event.type == SDL_QUIT) _quitRequested = true;
    // Keyboard, mouse, joystick, controller and touch events lie between these.
    if (event.type >= SDL_KEYDOWN && event.type < SDL_CLIPBOARDUPDATE) ++_inputEvents;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) _quitRequested = true;
    // Key repeat is ignored; otherwise holding F11 would flip the mode over and over.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
    // Moves and resizes of the window itself (not of the whole display) are what is remembered.
    if (_window && event.type == SDL_WINDOWEVENT && !fullscreen() &&
        (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        SDL_GetWindowPosition(_window, &_placeX, &_placeY);
        SDL_GetWindowSize(_window, &_placeW, &_placeH);
        _placementChanged = true;
    }
    for (auto& l : _listeners) l(event);
}

bool RenderSystem::fullscreen() const {
    // The desktop mask has several bits, one shared with plain SDL_WINDOW_FULLSCREEN, so the
    // result is compared with the whole mask and not with zero.
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// Dispatch ignores moves and resizes while fullscreen() holds, so the _place fields still describe
// the windowed state when the switch back needs them. When SDL refuses the switch, no flag
// changes.
void RenderSystem::ToggleFullscreen() {
    if (!_window) return;
    const bool full = !fullscreen();
    if (SDL_SetWindowFullscreen(_window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("render: cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // A window that started fullscreen has no windowed size of its own yet: give it the remembered one.
    if (!full && _placeW > 0 && _placeH > 0) {
        SDL_SetWindowSize(_window, _placeW, _placeH);
        SDL_SetWindowPosition(_window, _placeX, _placeY);
    }
    _placementChanged = true;
    _windowChanged = true;
}

bool RenderSystem::SavePlacement() {
    if (!_window || _config.placementFile.empty()) return false;
    // Stores the windowed rectangle together with the fullscreen flag, so a run that ends
    // fullscreen can still return to its old window later.
    WindowPlacement p{_placeX, _placeY, _placeW, _placeH, fullscreen()};
    std::string why;
    if (!WindowSettings::Save(_config.placementFile, p, why)) {
        Log::Warning("render: the window's place is not remembered: " + why);
        return false;
    }
    // Cleared on success alone: after a failed write the destructor tries once more.
    _placementChanged = false;
    return true;
}

void RenderSystem::BeginFrame(Engine& engine) {
    if (_window) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Dispatch(e);
        // _quitRequested stays set once raised, so an owner that clears quitOnClose can still read
        // the request through quitRequested().
        if (_quitRequested && quitOnClose) engine.Quit(0);
    }
    if (_renderer) Screen::SetOutputSize(_renderer->outputWidth(), _renderer->outputHeight());
}

// Negative waits count as zero. Events are left in the queue for BeginFrame to poll; this method
// reports that one is there and takes none out.
bool RenderSystem::WaitForEvents(double seconds) {
    using namespace std::chrono;
    const auto until = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(std::max(0.0, seconds)));
    if (!_window) {
        std::this_thread::sleep_until(until);
        return false;
    }
    // An event of the window's, not SDL's own end-of-poll marker.
    auto pending = [] {
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) || SDL_HasEvents(SDL_POLLSENTINEL + 1, SDL_LASTEVENT);
    };
    if (SDL_NumJoysticks() == 0) {
        // The video driver sleeps on its connection until an event or the timeout.
        const int ms = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000.0));
        // Rounding up keeps a wait of 0.2 ms from becoming 0 and the caller from spinning. The
        // extra pending() check filters out a wake-up caused by the end-of-poll marker alone.
        return SDL_WaitEventTimeout(nullptr, ms) == 1 && pending();
    }
    // With a controller attached SDL would poll every millisecond instead: pump in slices.
    for (;;) {
        SDL_PumpEvents();
        if (pending()) return true;
        const auto now = steady_clock::now();
        if (now >= until) return false;
        // Slices of at most 8 ms: a 20 ms wait without events sleeps 8, 8 and then about 4.
        std::this_thread::sleep_for(std::min<steady_clock::duration>(until - now, milliseconds(8)));
    }
}

void RenderSystem::DrawFrame(World& world) {
    RecordFrame(world);
    if (_renderer) _renderer->Replay();
}

// Draws nothing on the target: calls made between BeginRecording and EndRecording are stored as
// commands, and _frameHash sums them up for Render to compare.
void RenderSystem::RecordFrame(World& world) {
    if (!_renderer) return;
    Renderer& r = *_renderer;
    Renderer::SetCurrent(&r);
    r.ResetStats();
    Screen::SetOutputSize(r.outputWidth(), r.outputHeight());
    r.SetView({});
    r.BeginRecording();
    r.Clear(_config.barColor);
    Rect vp = Screen::viewport();
    r.PushClip(vp);
    Camera* camera = Camera::main();
    if (camera && camera->clearBackground) r.FillRect({}, vp, camera->backgroundColor);

    std::vector<DrawNode> nodes = FrameOrder::Build(world, camera);
    DrawContext context;
    context.camera = camera;
    const Affine screenToOutput = Screen::ScreenToOutputMatrix();
    bool clipped = false;
    Rect clip{};
    for (size_t i = 0; i < nodes.size(); ++i) {
        const DrawNode& n = nodes[i];
        // The clip is switched when it differs from the previous node's, so neighbours sharing a
        // mask share one push. At most one node clip lies above the viewport's at a time.
        if (n.clipped != clipped || (n.clipped && !(n.clip.x == clip.x && n.clip.y == clip.y &&
                                                    n.clip.width == clip.width && n.clip.height == clip.height))) {
            if (clipped) r.PopClip();
            clipped = n.clipped;
            clip = n.clip;
            if (clipped) {
                // Screen space has y upwards, so the upper edge at y + height becomes the origin
                // of the output rectangle. Width and height pass through unchanged.
                Vec2 tl = Screen::ScreenToOutput({clip.x, clip.y + clip.height});
                r.PushClip({tl.x, tl.y, clip.width, clip.height});
            }
        }
        if (n.object->roleBits() & SubtreeCache::kRole)
            if (auto* cache = n.object->GetComponent<SubtreeCache>(); cache && cache->enabled()) {
                // DrawSubtree returns the index of the first node it did not handle; the -1 makes
                // up for the loop's ++i. A subtree covering nodes 4 to 9 returns 10, i becomes 9,
                // and the loop goes on at 10.
                i = cache->DrawSubtree(r, nodes, i, screenToOutput, context) - 1;
                continue;
            }
        bool viewSet = false;
        for (auto& c : n.object->components()) {
            auto* d = ComponentCast<Drawable>(c.get());
            if (!d || !d->enabled() || d->IsBeingDestroyed()) continue;
            // The matrix product is put off until a drawable is found that will draw, so nodes
            // without one cost no view change.
            if (!viewSet) {
                r.SetView(screenToOutput * n.toScreen);
                viewSet = true;
            }
            context.alpha = n.alpha;
            d->Draw(r, context);
        }
    }
    // Balances the node clip still open after the last node; the pop after it removes the viewport
    // clip pushed at the start.
    if (clipped) r.PopClip();
    r.PopClip();
    r.SetView({});
    _frameHash = r.EndRecording();
}

void RenderSystem::Render(Engine& engine) {
    if (!_renderer) return;
    // Leaves before recording, so a run that wants screenshots alone does no drawing work on other
    // frames.
    if (_config.drawOnlyForScreenshots && _screenshotPath.empty()) return;
    RecordFrame(engine.world());
    // The same picture as the one on screen: nothing to draw or present, and the loop sleeps.
    if (!alwaysDraw && _screenshotPath.empty() && _hasShown && _frameHash == _shownHash && !_windowChanged) {
        _renderer->DiscardRecording();
        ++_framesSkipped;
        _renderer->text().EndFrame();
        _renderer->textures().EndFrame();
        return;
    }
    // With the contents of the window in doubt, the last frame can't serve as a base for a partial
    // replay.
    if (_windowChanged) _renderer->ForgetLastFrame();
    _renderer->Replay(!alwaysDraw);
    _shownHash = _frameHash;
    _hasShown = true;
    _windowChanged = false;
    ++_framesDrawn;
    if (!_screenshotPath.empty()) {
        // The path is moved out and cleared before saving, so this request is not served again on
        // the next frame.
        std::string path = std::move(_screenshotPath);
        _screenshotPath.clear();
        bool ok = _renderer->SavePng(path);
        if (auto done = std::move(_screenshotDone)) done(ok);
        _screenshotDone = {};
    }
    _renderer->Present();
    if (!_firstPresented) {
        _firstPresented = true;
        // bench_window times start-up up to here: one byte on the descriptor it hands over.
        if (const char* fd = std::getenv("LANTERNFALL_FIRST_FRAME_FD"); fd && !_config.headless) {
            char b = 1;
            if (write(std::atoi(fd), &b, 1) != 1) Log::Warning("render: cannot report the first frame");
            close(std::atoi(fd));
        }
        // The icon is rasterised once the first frame is up: the start does not wait for it.
        SetIcon();
        // Nor for the controller scan and its mapping table; pads attached now arrive as
        // device-added events with the next poll. Controllers are optional: without the
        // subsystem the game plays on without them.
        if (_window && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Info(std::string("no game controllers: ") + SDL_GetError());
    }
    _renderer->text().EndFrame();
    _renderer->textures().EndFrame();
}

void RenderSystem::SetIcon() {
    if (!_window || _config.iconFile.empty()) return;
    std::string why;
    // The surface belongs to this method and is freed once SDL has taken the icon from it. A
    // failure costs the icon and a warning, nothing else.
    if (SDL_Surface* icon = RenderSvgSquare(_config.iconFile, 64, why)) {
        SDL_SetWindowIcon(_window, icon);
        SDL_FreeSurface(icon);
    } else {
        Log::Warning("render: no window icon: " + why);
    }
}

// Holds one request: a second call before the next drawn frame replaces the path and callback of
// the first. An empty path counts as no request in Render.
void RenderSystem::RequestScreenshot(std::string path, std::function<void(bool)> done) {
    _screenshotPath = std::move(path);
    _screenshotDone = std::move(done);
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (!_renderer) return false;
    return _renderer->SavePng(path);
}

}  // namespace lf
