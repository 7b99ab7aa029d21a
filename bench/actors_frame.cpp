// One game frame with 200 animated figures and 2,000 live particles:
//   BM_ActorsUpdate  - animation time, notifications, pose, the figures' quads, particle simulation
//   BM_ActorsDrawn   - the same plus drawing everything into a 540x960 software surface
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/app/Engine.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"

using namespace lf;

namespace {

// Builds a headless world of animated skeletons and particle emitters, then times it frame by
// frame under Google Benchmark. Each benchmark makes its own Scene before its timed loop, so
// loading and the 1.5 second warm-up stay out of the figures. Scene::Frame advances the engine and
// gathers the figures' quads; the drawing benchmark then also renders figures and emitters to an
// off-screen surface. Counters are read once the loop has ended, so they describe the last frame.
constexpr int kFigures = 200;
constexpr int kEmitters = 20;
constexpr int kParticlesPerEmitter = 100;

// The engine is created before any object, and the component pointers are kept only for reaching
// the figures and emitters later; Scene never deletes them.
struct Scene {
    std::unique_ptr<Engine> engine;
    std::vector<SkeletonComponent*> figures;
    std::vector<ParticleEmitter*> emitters;
    std::vector<SkeletonQuad> quads;
    std::string figureFile;

    Scene() {
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
        AnimationSystem::Install(*engine);
        // The real hero when the art is there, else the small test figure.
        figureFile = std::string(LF_ASSET_DIR) + "/skeletons/Hero.json";
        if (!std::filesystem::exists(figureFile)) {
            figureFile = std::string(LF_FIXTURE_DIR) + "/skeletons/Dummy.json";
            TextureCache::SetAssetDir(std::string(LF_FIXTURE_DIR) + "/skeletons");
        }
        auto data = SkeletonDataCache::Get(figureFile);
        const char* anims[] = {"Idle", "Attack", "Run", "Idle2", "Win"};
        std::vector<std::string> present;
        for (const char* a : anims)
            if (data && data->FindAnimation(a)) present.emplace_back(a);
        // When none of the five names exists in the skeleton, its first animation stands in for
        // them.
        if (present.empty() && data && !data->animations().empty()) present.push_back(data->animations()[0]->name());
        for (int i = 0; i < kFigures; ++i) {
            GameObject* o = GameObject::Create("figure");
            // Twenty figures to a row, ten rows: figure 0 stands at (-5, -8) and figure 199 at
            // (4.5, 6.4).
            o->transform.SetPosition({float(i % 20) * 0.5f - 5, float(i / 20) * 1.6f - 8, 0});
            // The scope lasts until the end of the iteration, so it closes only after the
            // component's fields below have been filled in.
            World::BuildScope scope;
            auto* s = o->AddComponent<SkeletonAnimation>();
            s->skeletonData = data;
            // Cycles through the animations found: with all five present, figure 7 takes index 2,
            // "Run".
            s->startingAnimation = present[static_cast<size_t>(i) % present.size()];
            s->defaultMix = 0.2f;
            figures.push_back(s);
        }
        for (int i = 0; i < kEmitters; ++i) {
            GameObject* o = GameObject::Create("fx");
            o->transform.SetPosition({float(i % 5) * 2 - 4, float(i / 5) * 4 - 6, 0});
            World::BuildScope scope;
            auto* e = o->AddComponent<ParticleEmitter>();
            e->playOnAwake = true;
            e->looping = true;
            e->rateOverTime = kParticlesPerEmitter;  // one second of life: a steady 100 each
            e->startLifetimeMin = e->startLifetimeMax = 1;
            // Ten above the steady count, so the cap does not hold back emission.
            e->maxParticles = kParticlesPerEmitter + 10;
            e->startSpeedMin = 1;
            e->startSpeedMax = 2;
            e->spread = 360;
            e->gravity = {0, -2};
            e->startSizeMin = 0.05f;
            e->startSizeMax = 0.1f;
            e->colorOverLife.keys = {{0, Color(1, 0.9f, 0.3f, 1)}, {1, Color(1, 0.2f, 0.1f, 0)}};
            e->sizeOverLife.keys = {{0, 1}, {1, 0.3f}};
            emitters.push_back(e);
        }
        // Longer than the one-second particle life, so expiry already balances emission when
        // timing starts.
        engine->RunFor(1.5);  // fill the emitters and get the figures moving
    }

    int LiveParticles() const {
        int n = 0;
        for (auto* e : emitters) n += e->particleCount();
        return n;
    }

    // Clearing keeps the vector's capacity, so later frames reuse the storage instead of
    // allocating it again.
    void Frame() {
        engine->Step(1.0 / 60);
        quads.clear();
        for (auto* f : figures) f->CollectQuads(quads);
    }
};

void BM_ActorsUpdate(benchmark::State& state) {
    Scene scene;
    int frames = 0;
    for (auto _ : state) {
        // Every second, half the figures change animation (a crossfade each).
        if (++frames % 60 == 0)
            for (size_t i = 0; i < scene.figures.size(); i += 2) {
                auto* s = scene.figures[i]->animationState();
                // Restarts the clip already on track 0, so the mix of animations across the
                // figures stays as it was set up.
                s->SetAnimation(0, s->GetCurrent(0)->name(), true);
            }
        scene.Frame();
        benchmark::DoNotOptimize(scene.quads.data());
    }
    state.counters["figures"] = kFigures;
    state.counters["particles"] = scene.LiveParticles();
    state.counters["quads"] = static_cast<double>(scene.quads.size());
}
BENCHMARK(BM_ActorsUpdate)->Unit(benchmark::kMillisecond);

// No clips are restarted here, unlike in BM_ActorsUpdate.
void BM_ActorsDrawn(benchmark::State& state) {
    Scene scene;
    auto renderer = Renderer::CreateOffscreen(540, 960);
    if (!renderer) {
        state.SkipWithError("no off-screen surface");
        return;
    }
    // 20 x 35.5 world units on screen, y up.
    float k = 540.0f / 20;
    // k is 27 pixels per unit and the world origin lands mid-surface, so (-5, -8) maps to pixel
    // (135, 696).
    renderer->SetView(Affine{k, 0, 0, -k, 270, 480, 0});
    DrawContext ctx;
    for (auto _ : state) {
        scene.Frame();
        renderer->Clear(Color::Black());
        // Figures go first so that the particles are painted over them.
        for (auto* f : scene.figures) f->Draw(*renderer, ctx);
        for (auto* e : scene.emitters) e->Draw(*renderer, ctx);
    }
    state.counters["particles"] = scene.LiveParticles();
    state.counters["textures"] = static_cast<double>(renderer->textures().Count());
}
BENCHMARK(BM_ActorsDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
