#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/base/Math.h"

struct SDL_Window;
union SDL_Event;

namespace lf {

class Renderer;
class World;

struct RenderConfig {
    // No window: draw into an off-screen surface of width x height (used for screenshots and tests).
    bool headless = true;
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    // "auto" (the software renderer when OpenGL is itself software), "software" or "accelerated".
    std::string renderer = "auto";
    std::string title = "Lanternfall";
    // SVG picture of the window's icon (empty: the system's default).
    std::string iconFile{};
    // Where the window's place, size and fullscreen state are remembered between runs (empty:
    // not remembered). A remembered size wins over width x height unless `sizeGiven`.
    std::string placementFile{};
    bool sizeGiven = false;
    // Skip drawing frames nobody sees (headless runs): only frames with a pending screenshot are drawn.
    bool drawOnlyForScreenshots = false;
    // Colour of the letterbox bars and of the screen when no camera clears it.
    Color barColor{0.05f, 0.05f, 0.07f, 1};
};

// The window (or off-screen surface) and the frame's drawing: polls window
// events at the start of the frame and hands them to listeners (the input
// system), draws the frame order in Render and presents it.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(RenderConfig config);
    ~RenderSystem() override;
    static RenderSystem* Current() { return _current; }

    // False when no window or renderer could be made; `error()` says why.
    bool ok() const { return _renderer != nullptr; }
    const std::string& error() const { return _error; }
    Renderer* renderer() const { return _renderer.get(); }
    SDL_Window* window() const { return _window; }
    const RenderConfig& config() const { return _config; }

    using EventListener = std::function<void(const SDL_Event&)>;
    void AddEventListener(EventListener listener) { _listeners.push_back(std::move(listener)); }
    // Set when the window was asked to close.
    bool quitRequested() const { return _quitRequested; }
    // When set, the engine is told to quit when the window closes (default true).
    bool quitOnClose = true;
    // Draw and present every frame, even when nothing on the screen changed (benchmarks).
    bool alwaysDraw = false;

    void BeginFrame(Engine& engine) override;
    void Render(Engine& engine) override;
    // Draws the world's frame order into the back buffer without presenting.
    void DrawFrame(World& world);
    // Frames drawn and presented, and frames left out because they showed what was on screen.
    int framesDrawn() const { return _framesDrawn; }
    int framesSkipped() const { return _framesSkipped; }
    // Whether any frame has reached the screen yet.
    bool presentedAny() const { return _firstPresented; }
    // PNG of what the window (or surface) shows after the last drawn frame.
    // In a window, prefer RequestScreenshot: the back buffer is undefined after a present.
    bool SaveScreenshot(const std::string& path);
    // Writes the next drawn frame to `path` before it is presented; `done` gets the result.
    void RequestScreenshot(std::string path, std::function<void(bool)> done = {});
    // Sleeps up to `seconds`, or less when the window has an event waiting (input, a resize, a
    // close): true then. Without a window it just sleeps.
    bool WaitForEvents(double seconds);
    // Input events (keys, pointer, touch, controllers) dispatched so far.
    int inputEvents() const { return _inputEvents; }
    // Feeds an event as if the window had produced it (tests, scripted input).
    void Dispatch(const SDL_Event& event);
    // Switches between the window and the whole display (F11); the scene keeps its letterbox.
    void ToggleFullscreen();
    bool fullscreen() const;
    // Writes the placement file now (also done when the window closes); false when it cannot.
    bool SavePlacement();

private:
    void SetIcon();
    // Records the frame's draw calls on the renderer and hashes them into _frameHash.
    void RecordFrame(World& world);

    static inline RenderSystem* _current = nullptr;
    RenderConfig _config;
    SDL_Window* _window = nullptr;
    std::unique_ptr<Renderer> _renderer;
    std::string _error;
    std::vector<EventListener> _listeners;
    bool _quitRequested = false;
    bool _ownsVideo = false;
    bool _firstPresented = false;
    uint64_t _frameHash = 0, _shownHash = 0;
    bool _hasShown = false;
    bool _windowChanged = false;
    int _framesDrawn = 0, _framesSkipped = 0;
    int _inputEvents = 0;
    // The window's place and size when last not fullscreen, as remembered.
    int _placeX = 0, _placeY = 0, _placeW = 0, _placeH = 0;
    bool _placementChanged = false;
    std::string _screenshotPath;
    std::function<void(bool)> _screenshotDone;
};

}  // namespace lf
