// The turned copy of a cached wheel picture into a 1080x1920 output, as the software renderer
// draws the lucky-spin wheel while it turns: the scalar loop against the vector one, at a few
// angles and at full and partial alpha. Counter: output pixels a second.
//   taskset -c 0,1 build/release/bench/bench_turned_blend
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/TurnedBlend.h"

namespace {

constexpr int kSide = 1110, kOutW = 1080, kOutH = 1920;

// An opaque disc of sectors with a soft rim, transparent outside, like the wheel.
const std::vector<uint32_t>& Wheel() {
    static const std::vector<uint32_t> px = [] {
        std::vector<uint32_t> p(static_cast<size_t>(kSide) * kSide, 0);
        std::mt19937 rng(3);
        const float c = kSide / 2.0f, r = c - 2;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const float dx = x + 0.5f - c, dy = y + 0.5f - c, d2 = dx * dx + dy * dy;
                if (d2 >= r * r) continue;
                const uint32_t a = d2 > (r - 3) * (r - 3) ? 0x80u : 0xffu;
                p[static_cast<size_t>(y) * kSide + x] = a << 24 | (rng() & 0xffffff);
            }
        return p;
    }();
    return px;
}

void BM_TurnedBlend(benchmark::State& state) {
    const auto kernel = state.range(0) ? lf::TurnedKernel::Sse2 : lf::TurnedKernel::Scalar;
    if (!lf::HasTurnedKernel(kernel)) {
        state.SkipWithError("kernel not in this build");
        return;
    }
    std::vector<uint32_t> out(static_cast<size_t>(kOutW) * kOutH, 0xff203040u);
    lf::TurnedTarget t;
    t.pixels = out.data();
    t.pitch = kOutW * 4, t.width = kOutW, t.height = kOutH;
    lf::TurnedCopy c;
    c.angle = static_cast<float>(state.range(1));
    c.alpha = static_cast<uint8_t>(state.range(2));
    c.dst[0] = (kOutW - kSide) / 2.0f, c.dst[1] = 500;
    c.center[0] = c.center[1] = kSide / 2.0f;
    for (auto _ : state) {
        lf::BlendTurnedPicture({Wheel().data(), kSide, kSide}, t, c, kernel);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["px_per_s"] = benchmark::Counter(static_cast<double>(kOutW) * kSide * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurnedBlend)
    ->ArgNames({"sse2", "deg", "alpha"})
    ->ArgsProduct({{0, 1}, {7, 45, 100}, {255}})
    ->Args({0, 45, 200})
    ->Args({1, 45, 200})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
