/*
 * Draws numbers from one shared generator, so a run repeats when both the seed and the order of
 * calls do.
 */
#include "engine/base/Random.h"

namespace lf {

namespace {
uint64_t g_seed = 12345;
std::mt19937_64 g_engine{g_seed};
}  // namespace

void Random::Seed(uint64_t seed) {
    g_seed = seed;
    g_engine.seed(seed);
}

uint64_t Random::CurrentSeed() { return g_seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both its ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(g_engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(g_engine);
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::mt19937_64& Random::Engine() { return g_engine; }

}  // namespace lf
