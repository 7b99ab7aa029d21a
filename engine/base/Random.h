#pragma once

#include <cstdint>
#include <random>

namespace lf {

// The one random source of the game. Seeded from the command line so that a
// run repeats exactly; tests reseed it.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float Value();
    static std::mt19937_64& Engine();
};

}  // namespace lf
