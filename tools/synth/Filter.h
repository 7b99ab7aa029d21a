#pragma once

#include <algorithm>
#include <cmath>

namespace synth {

// Topology-preserving state-variable filter (12 dB/octave). Stable under fast
// cutoff sweeps, which is what the slides of the effects need.
class Svf {
public:
    struct Out {
        double low, high, bandNorm;  // bandNorm: band-pass with unity gain at the cutoff
    };

    void Set(double cutoff, double q, double sampleRate) {
        cutoff = std::clamp(cutoff, 10.0, 0.45 * sampleRate);
        double g = std::tan(3.141592653589793 * cutoff / sampleRate);
        _k = 1.0 / q;
        _a1 = 1.0 / (1.0 + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }

    Out Process(double v0) {
        double v3 = v0 - _ic2;
        double v1 = _a1 * _ic1 + _a2 * v3;
        double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        return Out{v2, v0 - _k * v1 - v2, _k * v1};
    }

private:
    double _k = 1.4, _a1 = 0, _a2 = 0, _a3 = 0;
    double _ic1 = 0, _ic2 = 0;
};

}  // namespace synth
