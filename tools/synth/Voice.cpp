#include "tools/synth/Voice.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/synth/Filter.h"

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableSize = 4096;

// sin(2 pi phase) for phase in any range, from a table with linear
// interpolation: much cheaper than std::sin and exact enough (about -130 dB).
class SineTable {
public:
    SineTable() {
        for (int i = 0; i <= kTableSize; ++i) _t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    }
    float operator()(double phase) const {
        phase -= std::floor(phase);
        double x = phase * kTableSize;
        int i = static_cast<int>(x);
        float f = static_cast<float>(x - i);
        return _t[i] + (_t[i + 1] - _t[i]) * f;
    }

private:
    std::array<float, kTableSize + 1> _t{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// The polynomial band-limited step: removes most of the aliasing of the saw
// and square edges, which is what makes naive oscillators sound harsh.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Rng {
public:
    explicit Rng(uint64_t seed) : _s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    // Uniform in [-1, 1).
    double Next() {
        _s ^= _s >> 12;
        _s ^= _s << 25;
        _s ^= _s >> 27;
        uint64_t x = _s * 0x2545F4914F6CDD1Dull;
        return static_cast<double>(x >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

private:
    uint64_t _s;
};

// Envelope level at time t for a gate of length `gate`.
double EnvelopeAt(const Envelope& e, double attack, double release, double gate, double t) {
    auto held = [&](double u) {
        if (u < attack) return u / attack;
        u -= attack;
        if (u < e.decay) return e.sustain + (1.0 - e.sustain) * std::pow(1.0 - u / e.decay, e.curve);
        return e.sustain;
    };
    if (t < gate) return held(t);
    double u = t - gate;
    if (u >= release) return 0.0;
    return held(gate) * std::pow(1.0 - u / release, e.curve);
}

}  // namespace

uint64_t MixSeed(uint64_t a, uint64_t b) {
    uint64_t z = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<float> RenderVoice(const VoiceSpec& v, const VoiceCall& call) {
    const double fs = kSampleRate;
    // A few samples of ramp at either end keep every voice click-free.
    const double attack = std::max(v.env.attack, 0.001);
    const double release = std::max(v.env.release, 0.003);
    const double gate = std::max(call.gate, 0.001);
    const double total = gate + release;
    const size_t n = static_cast<size_t>(std::ceil(total * fs));
    std::vector<float> out(n, 0.0f);

    const auto& sine = Sine();
    Rng rng(call.seed);

    // Pitch slide: a per-sample step (exp: factor, linear: increment) until slideEnd.
    const bool slides = call.freqEnd > 0 && call.freqEnd != call.freq;
    const double slideT = v.slideTime > 0 ? std::min(v.slideTime, total) : total;
    const size_t slideEnd = static_cast<size_t>(slideT * fs);
    const double expStep = slides ? std::pow(call.freqEnd / call.freq, 1.0 / std::max<double>(1.0, slideEnd)) : 1.0;
    const double linStep = slides ? (call.freqEnd - call.freq) / std::max<double>(1.0, slideEnd) : 0.0;

    const int unison = (v.wave == Wave::Noise || v.wave == Wave::Pluck) ? 1 : v.unison;
    std::array<double, 8> phase{};
    std::array<double, 8> detune{};
    for (int u = 0; u < unison; ++u) {
        double spread = unison > 1 ? (2.0 * u / (unison - 1) - 1.0) : 0.0;
        detune[u] = std::pow(2.0, spread * v.detuneCents / 1200.0);
        phase[u] = unison > 1 ? (rng.Next() * 0.5 + 0.5) : 0.0;  // free-running copies
    }
    const double unisonGain = 1.0 / std::sqrt(static_cast<double>(unison));
    double modPhase = 0.0;

    // Noise with a rate: random points joined by straight lines, a cheap
    // low-passed noise that rumbles instead of hissing.
    double noiseA = rng.Next(), noiseB = rng.Next(), noisePos = 0.0;
    const double noiseStep = v.noiseRate > 0 ? v.noiseRate / fs : 0.0;

    // Karplus-Strong string: a noise burst circulating through a loss filter.
    // The loop is the delay line (N samples), a two-tap low-pass (delays
    // `stringBlend` samples) and a first-order all-pass that supplies the
    // fractional rest, so that high notes stay in tune.
    std::vector<float> string;
    size_t stringPos = 0;
    const double stringBlend = 0.1 + 0.4 * v.damping;
    const double stringLoss = 0.9995 - 0.004 * v.damping;
    double stringPrev = 0.0, apIn = 0.0, apOut = 0.0, apCoef = 0.0;
    if (v.wave == Wave::Pluck) {
        const double period = fs / call.freq;
        const double whole = std::max(2.0, std::floor(period - stringBlend - 0.1));
        const double frac = std::max(0.1, period - whole - stringBlend);
        apCoef = (1.0 - frac) / (1.0 + frac);
        string.resize(static_cast<size_t>(whole));
        float prev = 0.0f;
        for (auto& s : string) {  // a slightly smoothed burst: less fizz at the attack
            float x = static_cast<float>(rng.Next());
            s = prev = prev + (x - prev) * static_cast<float>(1.0 - 0.5 * v.damping);
        }
    }

    Svf hp, bp, lp;
    auto cutoffAt = [&](const FilterSpec& f, double t) {
        return f.cutoffEnd == f.cutoff ? f.cutoff : f.cutoff * std::pow(f.cutoffEnd / f.cutoff, t / total);
    };
    const double driveNorm = v.drive > 0 ? 1.0 / std::tanh(v.drive) : 1.0;

    // The envelope is evaluated every kEnvStep samples and interpolated.
    constexpr size_t kEnvStep = 16;
    double envFrom = 0.0, envTo = 0.0;

    double freq = call.freq;
    double vibratoFactor = 1.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / fs;
        if ((i & 31) == 0) {  // filter sweeps change slowly; refresh every 32 samples
            if (v.highpass.enabled) hp.Set(cutoffAt(v.highpass, t), v.highpass.q, fs);
            if (v.bandpass.enabled) bp.Set(cutoffAt(v.bandpass, t), v.bandpass.q, fs);
            if (v.lowpass.enabled) lp.Set(cutoffAt(v.lowpass, t), v.lowpass.q, fs);
        }
        if (v.vibrato.depth > 0 && (i & 15) == 0)  // slow: a step every 16 samples is inaudible
            vibratoFactor = std::exp2(v.vibrato.depth * sine(v.vibrato.rate * t) / 12.0);
        const double f = freq * vibratoFactor;
        if (slides && i < slideEnd) freq = v.linearSlide ? freq + linStep : freq * expStep;

        double x = 0.0;
        switch (v.wave) {
        case Wave::Noise:
            if (noiseStep > 0) {
                x = noiseA + (noiseB - noiseA) * noisePos;
                noisePos += noiseStep;
                while (noisePos >= 1.0) noisePos -= 1.0, noiseA = noiseB, noiseB = rng.Next();
            } else {
                x = rng.Next();
            }
            break;
        case Wave::Pluck: {
            const double y = string[stringPos];
            const double lowpassed = (1.0 - stringBlend) * y + stringBlend * stringPrev;
            stringPrev = y;
            apOut = apCoef * lowpassed + apIn - apCoef * apOut;
            apIn = lowpassed;
            string[stringPos] = static_cast<float>(stringLoss * apOut);
            if (++stringPos == string.size()) stringPos = 0;
            x = y;
            break;
        }
        default:
            for (int u = 0; u < unison; ++u) {
                double dt = std::min(0.45, f * detune[u] / fs);
                double p = phase[u];
                double s = 0.0;
                switch (v.wave) {
                case Wave::Sine:
                    if (v.fmIndex > 0 || v.fmIndexEnd > 0) {
                        double index = v.fmIndexEnd == v.fmIndex ? v.fmIndex
                                                                 : v.fmIndex + (v.fmIndexEnd - v.fmIndex) * (t / total);
                        s = sine(p + index * sine(modPhase) / kTwoPi);
                    } else {
                        s = sine(p);
                    }
                    break;
                case Wave::Saw:
                    s = 2.0 * p - 1.0 - PolyBlep(p, dt);
                    break;
                case Wave::Square: {
                    double q = p + 1.0 - v.duty;
                    q -= std::floor(q);
                    s = (p < v.duty ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(q, dt);
                    break;
                }
                case Wave::Triangle:
                    s = 4.0 * std::abs(p - 0.5) - 1.0;
                    break;
                default:
                    break;
                }
                x += s;
                p += dt;
                if (p >= 1.0) p -= 1.0;
                phase[u] = p;
            }
            x *= unisonGain;
            if (v.fmRatio > 0) {
                modPhase += f * v.fmRatio / fs;
                modPhase -= std::floor(modPhase);
            }
            break;
        }

        if (v.drive > 0) x = std::tanh(v.drive * x) * driveNorm;
        if (v.highpass.enabled) x = hp.Process(x).high;
        if (v.bandpass.enabled) x = bp.Process(x).bandNorm;
        if (v.lowpass.enabled) x = lp.Process(x).low;

        if (i % kEnvStep == 0) {
            envFrom = i == 0 ? 0.0 : envTo;
            envTo = EnvelopeAt(v.env, attack, release, gate, (i + kEnvStep) / fs);
        }
        double amp = (envFrom + (envTo - envFrom) * static_cast<double>(i % kEnvStep) / kEnvStep) * call.gain;
        if (v.tremolo.depth > 0) amp *= 1.0 - v.tremolo.depth * 0.5 * (1.0 - sine(v.tremolo.rate * t + 0.25));
        out[i] = static_cast<float>(x * amp);
    }
    return out;
}

}  // namespace synth
