// Cost of one engine frame (lifecycle walk, tweens, end-of-frame work) with
// 5,000 live objects and 10,000 running tweens. Headless, no drawing.
#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

using namespace lf;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

void BM_EngineFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    Engine engine({.headless = true, .fixedFrameTime = 1.0 / 60});
    std::vector<GameObject*> all;
    all.reserve(objects);
    // Trees ten deep under 500 roots, as boards and screens nest.
    for (int i = 0; i < objects; ++i) {
        GameObject* parent = (i % 10 == 0) ? nullptr : all.back();
        GameObject* o = GameObject::Create("o" + std::to_string(i), parent);
        o->AddComponent<Spinner>();
        all.push_back(o);
    }
    for (int i = 0; i < tweens; ++i) {
        GameObject* o = all[i % objects];
        // Endless yoyo moves so the count stays constant while measuring.
        Tween::LocalMoveX(o, static_cast<float>(i % 7), 1.0f + static_cast<float>(i % 5))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(static_cast<Ease>(i % static_cast<int>(Ease::Count)));
    }
    engine.StepFrames(2);
    for (auto _ : state) {
        engine.Step(1.0 / 60);
    }
    state.counters["objects"] = static_cast<double>(engine.world().ObjectCount());
    state.counters["tweens"] = static_cast<double>(engine.tweens().ActiveCount());
}
BENCHMARK(BM_EngineFrame)->Args({5000, 10000})->Args({500, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
