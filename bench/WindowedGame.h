#pragma once
// What the windowed frame benchmarks share: the game's own set-up in a
// 1080x1920 window, per-frame CPU and wall timing, and their mean and p99.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdsRuntime.h"

namespace lf::bench {

inline double Now(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

struct Figures {
    double mean = 0, p99 = 0;
};

inline Figures Summarise(std::vector<double> ms) {
    Figures f;
    if (ms.empty()) return f;
    for (double v : ms) f.mean += v;
    f.mean /= static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    f.p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.99))];
    return f;
}

// CPU of all the process's threads and wall time of each frame, in ms.
struct Timed {
    std::vector<double> cpu, wall;
    template <class F>
    void Frame(F&& f) {
        double c = Now(CLOCK_PROCESS_CPUTIME_ID), w = Now(CLOCK_MONOTONIC);
        f();
        cpu.push_back(Now(CLOCK_PROCESS_CPUTIME_ID) - c);
        wall.push_back(Now(CLOCK_MONOTONIC) - w);
    }
};

// The game as the binary sets it up, in a window, with a data folder of its
// own (removed at the end). `beforeEngine` runs once the store is open.
// LF_BENCH_RENDERER=software|accelerated forces the renderer. Check ok()
// first: without a display or a renderer the state is marked skipped.
class WindowedGame {
public:
    WindowedGame(benchmark::State& state, const std::function<void()>& beforeEngine = {}) {
        if (!std::getenv("DISPLAY")) {
            state.SkipWithError("no display (run under xvfb-run)");
            return;
        }
        dir_ = mkdtemp(tmpl_);
        Store::OpenDataDir(dir_ ? dir_ : "/tmp");
        if (beforeEngine) beforeEngine();
        engine_ = std::make_unique<Engine>(EngineConfig{.headless = false, .fixedFrameTime = 1.0 / 60});
        RenderConfig rc;
        rc.headless = false;
        rc.width = 1080;
        rc.height = 1920;
        if (const char* r = std::getenv("LF_BENCH_RENDERER")) rc.renderer = r;
        render_ = engine_->AddSystem(std::make_unique<RenderSystem>(rc));
        if (!render_->ok()) {
            state.SkipWithError(render_->error().c_str());
            render_ = nullptr;
            return;
        }
        render_->alwaysDraw = true;  // every frame drawn, even a still one: a drawn frame is what is measured
        engine_->AddSystem(std::make_unique<InputSystem>());
        engine_->AddSystem(std::make_unique<UISystem>());
        PhysicsSystem::Install(*engine_);
        AnimationSystem::Install(*engine_);
        AudioSystem::Install(*engine_);
        std::string error;
        CommandLine cl;
        ads_ = AdsRuntime::Start(cl, error);
        RegisterGameScenes(engine_->world());
    }
    ~WindowedGame() {
        ads_.reset();
        engine_.reset();
        if (dir_) std::system((std::string("rm -rf ") + dir_).c_str());
    }
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    bool ok() const { return render_ != nullptr; }
    Engine& engine() { return *engine_; }
    RenderSystem& render() { return *render_; }

private:
    char tmpl_[32] = "/tmp/lf-bench-frame-XXXXXX";
    const char* dir_ = nullptr;
    std::unique_ptr<Engine> engine_;
    RenderSystem* render_ = nullptr;
    std::unique_ptr<AdsRuntime> ads_;
};

}  // namespace lf::bench
