// Two figures of the game's scene flow.
//
// BM_FirstFrameInAWindow: wall time from starting the game binary (a new
// process, a fresh data folder) to its first frame drawn in a window, the
// loading scene; the game prints "first frame drawn" once it has presented it.
// Needs a display (run under xvfb-run); set LANTERNFALL_BIN to the binary
// (default: build/release/bin/lanternfall next to this benchmark's folder).
//
// BM_PlayToDraggableHero: from the press of play on the home screen (through
// the input path) to the hero accepting a drag in the game scene, headless at
// a fixed 1/60 s frame. Reports the wall time and, as counters, the game time
// the player waits (fade, load, the level's opening) and the frames stepped.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "engine/scene/World.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/home/HomeController.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/ScriptedPlay.h"

extern char** environ;

namespace {

std::string GameBinary() {
    if (const char* b = std::getenv("LANTERNFALL_BIN"); b && *b) return b;
    return (std::filesystem::path(LF_BENCH_DIR) / ".." / "bin" / "lanternfall").lexically_normal().string();
}

void BM_FirstFrameInAWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const std::string bin = GameBinary();
    const auto dir = std::filesystem::temp_directory_path() / ("lf_bench_first_frame_" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string a0 = bin, a1 = "--window", a2 = "540x960", a3 = "--data-dir", a4 = dir.string(), a5 = "--quit-after",
                    a6 = "1";
        char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), a6.data(), nullptr};
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        const int err = posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (err != 0) {
            close(fds[0]);
            state.SkipWithError(("cannot start " + bin).c_str());
            break;
        }
        std::string seen;
        bool found = false;
        char buf[4096];
        while (!found) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0) break;
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            seen.append(buf, static_cast<size_t>(n));
            found = seen.find("first frame drawn") != std::string::npos;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        kill(pid, SIGTERM);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!found) {
            state.SkipWithError("the game drew no frame (see its log)");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FirstFrameInAWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PlayToDraggableHero(benchmark::State& state) {
    lf::Log::SetConsoleLevel(lf::Log::Level::Error);
    double gameSeconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lf::Store::Install(std::make_unique<lf::MemoryStore>());
        lf::Data::SetString(lf::Constants::LEVELAKVAR, "Abcd");
        lf::Data::SetInt(lf::Constants::LEVELNUMBER, 1);
        auto engine = std::make_unique<lf::Engine>(lf::EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
        lf::RenderConfig rc;
        rc.drawOnlyForScreenshots = true;
        engine->AddSystem(std::make_unique<lf::RenderSystem>(rc));
        engine->AddSystem(std::make_unique<lf::InputSystem>());
        engine->AddSystem(std::make_unique<lf::UISystem>());
        lf::PhysicsSystem::Install(*engine);
        lf::AnimationSystem::Install(*engine);
        lf::AudioSystem::Install(*engine);
        lf::RegisterGameScenes(engine->world());
        engine->world().LoadSceneNow("HomeScene");
        engine->RunFor(1);  // the home screen has faded in
        lf::GameObject* play = engine->world().Find("HomeController/Safearea/Play/TapToStart");
        if (!play) {
            state.SkipWithError("no play button");
            break;
        }
        lf::Rect r = lf::RectTransformUtility::ScreenRect(*play->GetComponent<lf::RectTransform>(), nullptr);
        const lf::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        lf::ScriptedPlay driver(*engine);
        const double t0 = lf::Time::unscaledTime();
        const uint64_t f0 = lf::Time::frameCount();
        state.ResumeTiming();

        lf::InputSystem::Current()->PointerDown(at, 1, true);
        engine->StepFrames(1);
        lf::InputSystem::Current()->PointerUp(at, 1, true);
        // The game scene is up once its controller has installed the board.
        const bool inGame = driver.StepUntil(
            [&] {
                return engine->world().activeScene().name() == "GameScene" && lf::GameController::Instance() &&
                       driver.Attach();
            },
            10);
        const bool ready = inGame && driver.WaitReady();

        state.PauseTiming();
        if (!ready) {
            state.SkipWithError("the hero never became draggable");
            break;
        }
        gameSeconds += lf::Time::unscaledTime() - t0;
        frames += static_cast<int64_t>(lf::Time::frameCount() - f0);
        engine.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_seconds"] = n > 0 ? gameSeconds / n : 0;
    state.counters["frames"] = n > 0 ? static_cast<double>(frames) / n : 0;
    lf::Store::Install(nullptr);
}
BENCHMARK(BM_PlayToDraggableHero)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
