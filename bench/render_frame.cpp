// Frame cost of the demo scene (update + layout + draw) at 1080x1920, against a
// bare SDL clear-and-present at the same size in the same run. Off-screen
// (software surface) always; in a window too when a display is there
// (run under Xvfb: DISPLAY=:99).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "app/DemoScene.h"
#include "engine/app/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"

namespace {

// DemoFrame steps a whole engine through the demo scene while BareFrame only clears and presents,
// both at this one size, so their times can be set against each other. Each call builds its own
// engine or renderer before the timing loop and tears it down after, which keeps the setup out of
// the figures. The BM_ wrappers at the end fix the arguments, and they are what gets registered.
constexpr int kW = 1080, kH = 1920;

bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr; }

// Full against PopupClosed gives what the open popup costs per frame, and Full against UpdateOnly
// what drawing costs.
enum class Variant { Full, PopupClosed, UpdateOnly };

void DemoFrame(benchmark::State& state, bool headless, Variant variant = Variant::Full) {
    if (!headless && !HaveDisplay()) {
        state.SkipWithError("no display (run under Xvfb with DISPLAY set)");
        return;
    }
    lf::Engine engine({.headless = headless, .fixedFrameTime = 1.0 / 60});
    lf::RenderConfig rc;
    rc.headless = headless;
    rc.width = kW;
    rc.height = kH;
    // With vsync on, a present could wait for the display's refresh, and the loop would time that
    // wait instead of the work.
    rc.vsync = false;
    rc.resizable = false;
    rc.drawOnlyForScreenshots = variant == Variant::UpdateOnly;
    auto* render = engine.AddSystem(std::make_unique<lf::RenderSystem>(rc));
    if (!render->ok()) {
        state.SkipWithError(render->error().c_str());
        return;
    }
    engine.AddSystem(std::make_unique<lf::InputSystem>());
    engine.AddSystem(std::make_unique<lf::UISystem>());
    lf::RegisterDemoScene(engine.world());
    engine.world().LoadSceneNow(lf::kDemoSceneName);
    // 200 frames at 1/60 s are about 3.3 s of game time, stepped before the loop so that none of
    // it is timed.
    engine.StepFrames(200);  // past the popup opening and the counting label: the steady picture
    // Closed only after the settling frames, so both popup variants start from the same picture.
    if (variant == Variant::PopupClosed)
        if (lf::GameObject* popup = engine.world().Find("HUD/Popup")) popup->SetActive(false);
    for (auto _ : state) engine.Step(1.0 / 60);
    state.counters["draw_calls"] = render->renderer()->drawCalls();
}

void BareFrame(benchmark::State& state, bool headless) {
    if (!headless && !HaveDisplay()) {
        state.SkipWithError("no display (run under Xvfb with DISPLAY set)");
        return;
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<lf::Renderer> r;
    if (headless) {
        r = lf::Renderer::CreateOffscreen(kW, kH);
    } else {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH, SDL_WINDOW_SHOWN);
        if (window) r = lf::Renderer::CreateForWindow(window, false);
    }
    // Either path above can leave r null. The skip does not return, so the release below still
    // runs.
    if (!r) {
        state.SkipWithError("no renderer");
    } else {
        for (auto _ : state) {
            SDL_Event e;
            // Drains the events so that the queue does not fill up over many iterations.
            while (SDL_PollEvent(&e)) {
            }
            r->Clear({0.2f, 0.3f, 0.4f, 1});
            r->Present();
        }
    }
    // Order matters: the renderer goes before the window it draws to, and the window before the
    // video subsystem.
    r.reset();
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void BM_DemoFrameOffscreen(benchmark::State& s) { DemoFrame(s, true); }
void BM_DemoFrameOffscreenPopupClosed(benchmark::State& s) { DemoFrame(s, true, Variant::PopupClosed); }
void BM_DemoUpdateOnly(benchmark::State& s) { DemoFrame(s, true, Variant::UpdateOnly); }
void BM_BareClearPresentOffscreen(benchmark::State& s) { BareFrame(s, true); }
void BM_DemoFrameWindow(benchmark::State& s) { DemoFrame(s, false); }
void BM_BareClearPresentWindow(benchmark::State& s) { BareFrame(s, false); }

}  // namespace

BENCHMARK(BM_DemoFrameOffscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFrameOffscreenPopupClosed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoUpdateOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareClearPresentOffscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFrameWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareClearPresentWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
