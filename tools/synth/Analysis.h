#pragma once

#include <string>
#include <vector>

namespace synth {

// Gated loudness in dB: the mean power of the blocks (`blockSeconds` long)
// that lie within `gateDb` of the loudest block, as 10*log10(power). A full
// scale sine reads -3 dB. Gating measures the body of a sound and ignores
// its silent or fading parts, so a short click and a long roar compare fairly.
double GatedLoudness(const std::vector<float>& interleaved, int channels, double blockSeconds, double gateDb = 20.0);

inline constexpr double kEffectBlockSeconds = 0.010;
inline constexpr double kMusicBlockSeconds = 0.400;

double PeakDb(const std::vector<float>& samples);

// Share of the energy above `hz` (12 dB/octave split): a measure of hiss and fizz.
double HighFrequencyShare(const std::vector<float>& interleaved, int channels, double hz);

// The largest jump between neighbouring samples of one channel, taken over
// the loop, and the jump from the last sample back to the first.
struct SeamReport {
    double maxStep = 0;
    double seamStep = 0;
};
SeamReport LoopSeam(const std::vector<float>& interleaved, int channels);

// A description of a clip for the ear we do not have: envelope, spectrum,
// pitch at the start and end. Used to check that recipes sound like their names.
struct Character {
    double seconds = 0;
    double attackSeconds = 0;    // start to envelope peak
    double decay20Seconds = 0;   // envelope peak to the last moment above peak - 20 dB
    double centroidHz = 0;       // power-weighted spectral centroid of the active part
    double flatness = 0;         // per octave band, energy-weighted: 0 = pure tones .. 1 = noise
    double startPitchHz = 0;     // strongest spectral peak of the first active window
    double endPitchHz = 0;       // ... and of the last
    double lowShare = 0;         // energy share below 300 Hz
};
Character Describe(const std::vector<float>& interleaved, int channels, int sampleRate);

std::string FormatCharacter(const Character& c);

}  // namespace synth
