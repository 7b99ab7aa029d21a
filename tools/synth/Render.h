#pragma once

#include <vector>

#include "tools/synth/Recipe.h"

namespace synth {

// Rendered samples, interleaved when stereo. Effects are mono, music stereo.
struct Clip {
    int channels = 1;
    std::vector<float> samples;
    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
    double Seconds() const;
};

// What the level rules measured on the final clip.
struct ClipReport {
    double seconds = 0;
    double loudness = 0;   // gated loudness, dB
    double peakDb = 0;     // sample peak, dBFS
    double hfShare = 0;    // share of the energy above kHarshHz
    double gain = 0;       // dB applied to reach the recipe's level
};

// Level rules every clip must meet; the build fails otherwise.
inline constexpr double kPeakLimitDb = -1.0;
inline constexpr double kHarshHz = 7000.0;
inline constexpr double kEffectHfShareMax = 0.30;
inline constexpr double kMusicHfShareMax = 0.15;
inline constexpr double kEffectMaxSeconds = 2.9;
inline constexpr double kMusicMinSeconds = 20.0;

// Mixes every layer and track, applies echo, reverb and DC removal. A music
// loop is rendered circularly: what rings past its end sounds again at its
// start, and the effects run over the loop twice so their state at the seam
// is the state of an endless repeat. The result is not yet levelled.
Clip RenderMix(const Recipe& r);

// Scales the clip to the recipe's level, trims an effect's silent tail and
// checks the level rules; throws RecipeError naming the recipe on a violation.
ClipReport LevelAndCheck(const Recipe& r, Clip& clip);

}  // namespace synth
