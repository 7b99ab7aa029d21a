/*
 * Runs the frame loop. The constructor makes this engine, its world and its tween manager the
 * current ones and resets the clock and the random seed. Step then takes one frame through
 * systems, posted work, world and tweens in a fixed order. StepFrames, RunFor and Run are loops
 * around Step that differ in where the frame time comes from and when they end; each stops before
 * its next frame once Quit has been called.
 */
#include "engine/app/Engine.h"

#include <chrono>
#include <thread>

#include "engine/app/MainThread.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/tween/Tween.h"

namespace lf {

Engine::Engine(EngineConfig config) : _config(config), _world(std::make_unique<World>()) {
    _current = this;
    World::SetCurrent(_world.get());
    TweenManager::SetCurrent(&_tweens);
    Time::Reset();
    Random::Seed(config.seed);
    // Teardown drops the tweens and timers of whatever is destroyed.
    _world->AddTeardownHook([this](HandleId id) { _tweens.KillTarget(id, false); });
}

Engine::~Engine() {
    // Systems go last so that components can still reach them while the world tears down.
    _world.reset();
    // Cleared only after the reset, so the current world is still set while its objects are
    // destroyed.
    World::SetCurrent(nullptr);
    _systems.clear();
    if (_current == this) _current = nullptr;
    if (TweenManager::Current() == &_tweens) TweenManager::SetCurrent(nullptr);
}

void Engine::Step(double unscaledDelta) {
    Time::Advance(unscaledDelta);
    for (auto& s : _systems) s->BeginFrame(*this);
    MainThread::Drain();
    for (auto& s : _systems) s->FixedStep(*this, Time::deltaTime());
    _world->RunStartsAndUpdates();
    _tweens.Update(Time::deltaTimeExact(), Time::unscaledDeltaTimeExact());
    _world->RunLateUpdates();
    for (auto& s : _systems) s->AfterUpdate(*this);
    for (auto& s : _systems) s->Render(*this);
    _world->EndFrame();
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames && !_quit; ++i) Step(FrameTime());
}

void Engine::RunFor(double seconds) {
    // The slack keeps rounding from adding a frame: sixty steps of 1/60 s may sum to just under 1.
    double end = Time::unscaledTime() + seconds - 1e-9;
    while (Time::unscaledTime() < end && !_quit) Step(FrameTime());
}

int Engine::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto framePeriod = std::chrono::duration<double>(1.0 / std::max(1, _config.targetFps));
    while (!_quit) {
        auto frameStart = Clock::now();
        double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // A fixed frame time replaces the measured one. Otherwise a 2 s stall advances the game by
        // maxFrameTime, 0.1 s by default.
        if (_config.fixedFrameTime > 0) dt = _config.fixedFrameTime;
        else dt = std::min(dt, _config.maxFrameTime);
        Step(dt);
        if (_config.headless && _config.fixedFrameTime > 0) continue;  // as fast as possible
        auto spent = Clock::now() - frameStart;
        if (spent < framePeriod) std::this_thread::sleep_for(framePeriod - spent);
    }
    return _exitStatus;
}

}  // namespace lf
