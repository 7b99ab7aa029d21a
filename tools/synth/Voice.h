#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/Recipe.h"

namespace synth {

inline constexpr int kSampleRate = 44100;

// One triggering of a voice: its pitch (and slide target, < 0 for none), how
// long the gate stays open, a gain, and the seed of its noise.
struct VoiceCall {
    double freq = 440.0;
    double freqEnd = -1.0;
    double gate = 0.1;
    double gain = 1.0;
    uint64_t seed = 1;
};

// Renders the voice from its first sample to the end of its release. The
// result starts and ends at zero, so it can be dropped anywhere in a mix.
std::vector<float> RenderVoice(const VoiceSpec& v, const VoiceCall& call);

// Deterministic 64-bit mix, for deriving per-voice seeds.
uint64_t MixSeed(uint64_t a, uint64_t b);

}  // namespace synth
