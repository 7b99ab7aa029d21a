#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace lf {

struct EngineConfig {
    bool headless = true;
    // Seconds per frame; 0 follows the wall clock.
    double fixedFrameTime = 0;
    uint64_t seed = 12345;
    int targetFps = 60;
    // A wall-clock frame longer than this is clipped, so a stall does not make the game jump.
    double maxFrameTime = 0.1;
};

// The frame loop: owns the world (scenes and objects), the tween manager and
// the plugged-in systems, and advances the clocks. Constructing an engine
// makes it current; there is one at a time.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return _current; }

    World& world() { return *_world; }
    TweenManager& tweens() { return _tweens; }
    const EngineConfig& config() const { return _config; }

    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        _systems.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame of `unscaledDelta` seconds.
    void Step(double unscaledDelta);
    // `frames` frames of the fixed frame time (1/60 s when none is set).
    void StepFrames(int frames);
    // Steps fixed frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds);
    // Runs until Quit(); follows the wall clock (or the fixed frame time)
    // and caps the rate at the target fps. Returns the exit status.
    int Run();
    void Quit(int status = 0) {
        _quit = true;
        _exitStatus = status;
    }
    bool quitRequested() const { return _quit; }
    double FrameTime() const { return _config.fixedFrameTime > 0 ? _config.fixedFrameTime : 1.0 / 60.0; }

private:
    static inline Engine* _current = nullptr;
    EngineConfig _config;
    std::unique_ptr<World> _world;
    TweenManager _tweens;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    bool _quit = false;
    int _exitStatus = 0;
};

}  // namespace lf
