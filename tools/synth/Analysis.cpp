/*
 * Measures finished audio buffers: loudness, peak, high-frequency energy, loop smoothness and a
 * compact description of how a clip sounds. Describe takes the longest path: it mixes to mono,
 * reads attack and decay from a block envelope, then sends each loud enough window through
 * Spectrum and Fft and pools the results of BandFlatness and PeakHz. The other measurements work
 * directly on the samples and keep nothing between calls. GatedLoudness and HighFrequencyShare
 * assume kSampleRate, whereas Describe uses the rate it is given.
 */
#include "tools/synth/Analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>

#include "tools/synth/Filter.h"
#include "tools/synth/Voice.h"

namespace synth {
namespace {

// Averages the channels of each frame, so equal signals keep their level and opposite ones cancel.
// The integer division drops an incomplete last frame.
std::vector<float> Mono(const std::vector<float>& x, int channels) {
    if (channels == 1) return x;
    std::vector<float> m(x.size() / channels);
    for (size_t i = 0; i < m.size(); ++i) {
        float s = 0;
        for (int c = 0; c < channels; ++c) s += x[i * channels + c];
        m[i] = s / channels;
    }
    return m;
}

// In-place radix-2 transform; the size must be a power of two, which kWindow guarantees here.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input into bit-reversed order, which the butterflies below rely on. j counts upward
    // with its bits mirrored: for n = 8, index 1 swaps with 4 and 3 with 6. The test i < j stops a
    // pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        double ang = -2.0 * 3.141592653589793 / static_cast<double>(len);
        std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t j = 0; j < len / 2; ++j) {
                auto u = a[i + j], v = a[i + j + len / 2] * w;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

constexpr size_t kWindow = 2048;

// Power spectrum of a Hann window of `x` starting at `from` (zero-padded).
std::vector<double> Spectrum(const std::vector<float>& x, size_t from) {
    std::vector<std::complex<double>> a(kWindow);
    for (size_t i = 0; i < kWindow; ++i) {
        double w = 0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * i / (kWindow - 1));
        a[i] = from + i < x.size() ? x[from + i] * w : 0.0;
    }
    Fft(a);
    std::vector<double> p(kWindow / 2);
    // Real input gives a mirrored spectrum, so the lower half of the bins holds all the
    // information.
    for (size_t k = 0; k < p.size(); ++k) p[k] = std::norm(a[k]);
    return p;
}

double PeakHz(const std::vector<double>& p, int fs) {
    // Starts at the bin for 40 Hz, so DC and rumble are not taken for the pitch. At 44100 Hz that
    // is 1.86, cut down to bin 1.
    size_t lo = static_cast<size_t>(40.0 * kWindow / fs), best = lo;
    for (size_t k = lo; k + 1 < p.size(); ++k)
        if (p[k] > p[best]) best = k;
    double off = 0;
    if (best > 0 && best + 1 < p.size()) {  // parabolic interpolation on log power
        // The tiny addend keeps the logarithm finite for empty bins. Log powers of 0, 2 and 1 give
        // den = -3 and an offset of 0.17 bins, towards the stronger neighbour.
        double a = std::log(p[best - 1] + 1e-30), b = std::log(p[best] + 1e-30), c = std::log(p[best + 1] + 1e-30);
        double den = a - 2 * b + c;
        if (den != 0) off = 0.5 * (a - c) / den;
    }
    return (best + off) * fs / static_cast<double>(kWindow);
}

// Noisiness of one window: spectral flatness inside each octave band from
// 100 Hz up, weighted by the band's energy, so that a low-passed rumble reads
// as noisy and a bright chord as tonal whatever the overall tilt. Taken per
// window so that slides and vibrato do not smear tones into noise. A single
// window of white noise reads about 0.56 (the flatness of a raw periodogram).
double BandFlatness(const std::vector<double>& p, int fs, double& weight) {
    double flatSum = 0;
    weight = 0;
    for (double lo = 100; lo < 12800; lo *= 2) {
        double bandLog = 0, bandSum = 0;
        size_t bins = 0;
        for (size_t k = 1; k < p.size(); ++k) {
            double hz = k * static_cast<double>(fs) / kWindow;
            if (hz < lo || hz >= 2 * lo) continue;
            bandLog += std::log(p[k] + 1e-30);
            bandSum += p[k];
            ++bins;
        }
        if (!bins || bandSum <= 0) continue;
        // Flatness is the geometric mean over the arithmetic mean: powers 1 and 4 give 2 / 2.5 =
        // 0.8. The factor bandSum weights it by energy, and the same sum goes out through weight
        // so that Describe can pool windows alike.
        flatSum += std::exp(bandLog / bins) / (bandSum / bins) * bandSum;
        weight += bandSum;
    }
    return weight > 0 ? flatSum / weight : 0.0;
}

}  // namespace

double GatedLoudness(const std::vector<float>& x, int channels, double blockSeconds, double gateDb) {
    // Multiplying by channels after rounding keeps whole frames in each block.
    const size_t block = std::max<size_t>(1, static_cast<size_t>(blockSeconds * kSampleRate)) * channels;
    std::vector<double> powers;
    for (size_t i = 0; i < x.size(); i += block) {
        size_t end = std::min(x.size(), i + block);
        double s = 0;
        for (size_t k = i; k < end; ++k) s += static_cast<double>(x[k]) * x[k];
        // The last block may be short, so it is divided by its own length rather than the nominal
        // one.
        powers.push_back(s / static_cast<double>(end - i));
    }
    double maxP = 0;
    for (double p : powers) maxP = std::max(maxP, p);
    // Silent or empty input gets a floor value, since its logarithm would not be finite.
    if (maxP <= 0) return -200.0;
    // Decibels of power: a gateDb of 20 keeps blocks with at least 1/100 of the loudest block's
    // power. With a gate of zero or more the loudest block passes its own test, so count is not
    // zero.
    const double gate = maxP * std::pow(10.0, -gateDb / 10.0);
    double sum = 0;
    size_t count = 0;
    for (double p : powers)
        if (p >= gate) sum += p, ++count;
    return 10.0 * std::log10(sum / static_cast<double>(count));
}

// Amplitude decibels, hence the factor 20: a peak of 0.5 reads about -6 dB. Silence gives -200.
double PeakDb(const std::vector<float>& x) {
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::abs(v));
    return peak > 0 ? 20.0 * std::log10(peak) : -200.0;
}

double HighFrequencyShare(const std::vector<float>& x, int channels, double hz) {
    double hi = 0, all = 0;
    for (int c = 0; c < channels; ++c) {
        // A fresh filter for each channel keeps one channel's state out of the next.
        Svf f;
        f.Set(hz, 0.707, kSampleRate);
        for (size_t i = c; i < x.size(); i += channels) {
            double h = f.Process(x[i]).high;
            hi += h * h;
            all += static_cast<double>(x[i]) * x[i];
        }
    }
    return all > 0 ? hi / all : 0.0;
}

// A seamStep no larger than maxStep means that the wrap jumps no further than the sound itself
// does somewhere. Fewer than two frames give zeros.
SeamReport LoopSeam(const std::vector<float>& x, int channels) {
    SeamReport r;
    const size_t frames = x.size() / channels;
    if (frames < 2) return r;
    for (int c = 0; c < channels; ++c) {
        for (size_t i = 0; i + 1 < frames; ++i)
            r.maxStep = std::max(r.maxStep, static_cast<double>(std::abs(x[(i + 1) * channels + c] - x[i * channels + c])));
        r.seamStep = std::max(r.seamStep, static_cast<double>(std::abs(x[c] - x[(frames - 1) * channels + c])));
    }
    return r;
}

Character Describe(const std::vector<float>& interleaved, int channels, int fs) {
    Character c;
    std::vector<float> x = Mono(interleaved, channels);
    c.seconds = static_cast<double>(x.size()) / fs;
    // An empty clip has no envelope blocks, and the peak search below needs at least one.
    if (x.empty()) return c;

    // Envelope: RMS of 5 ms blocks.
    const size_t blk = static_cast<size_t>(fs / 200);
    std::vector<double> env;
    for (size_t i = 0; i < x.size(); i += blk) {
        double s = 0;
        size_t end = std::min(x.size(), i + blk);
        for (size_t k = i; k < end; ++k) s += static_cast<double>(x[k]) * x[k];
        env.push_back(std::sqrt(s / static_cast<double>(end - i)));
    }
    size_t peak = static_cast<size_t>(std::max_element(env.begin(), env.end()) - env.begin());
    c.attackSeconds = static_cast<double>(peak * blk) / fs;
    size_t last = peak;
    // Amplitude 0.1 is 20 dB down. The scan runs on to the end, so a dip followed by a louder tail
    // still counts as part of the decay.
    for (size_t i = peak; i < env.size(); ++i)
        if (env[i] >= env[peak] * 0.1) last = i;
    c.decay20Seconds = static_cast<double>((last - peak) * blk) / fs;

    // Spectrum of the active windows (within 20 dB of the loudest).
    std::vector<size_t> starts;
    std::vector<double> winPower;
    // Windows overlap by half. The test for from == 0 gives even a very short clip one window;
    // 3000 samples give two, at 0 and 1024.
    for (size_t from = 0; from + kWindow / 2 < x.size() || from == 0; from += kWindow / 2) {
        double s = 0;
        for (size_t k = from; k < std::min(x.size(), from + kWindow); ++k) s += static_cast<double>(x[k]) * x[k];
        starts.push_back(from);
        winPower.push_back(s);
    }
    double maxW = *std::max_element(winPower.begin(), winPower.end());
    std::vector<double> sum(kWindow / 2, 0.0);
    std::vector<double> first, lastSpec;
    double flatSum = 0, flatWeight = 0;
    for (size_t w = 0; w < starts.size(); ++w) {
        // Window sums are power, so 0.01 is the 20 dB limit. Quiet windows would otherwise add
        // noise and supply a meaningless start or end pitch.
        if (winPower[w] < maxW * 0.01) continue;
        auto p = Spectrum(x, starts[w]);
        if (first.empty()) first = p;
        lastSpec = p;
        for (size_t k = 0; k < p.size(); ++k) sum[k] += p[k];
        double bandWeight = 0;
        double flat = BandFlatness(p, fs, bandWeight);
        flatSum += flat * bandWeight;
        flatWeight += bandWeight;
    }
    double total = 0, weighted = 0, low = 0;
    // Bin 0 is left out so that a constant offset does not pull the centroid down.
    for (size_t k = 1; k < sum.size(); ++k) {
        double hz = k * static_cast<double>(fs) / kWindow;
        total += sum[k];
        weighted += hz * sum[k];
        if (hz < 300) low += sum[k];
    }
    if (total > 0) {
        c.centroidHz = weighted / total;
        c.lowShare = low / total;
    }
    if (flatWeight > 0) c.flatness = flatSum / flatWeight;
    if (!first.empty()) {
        c.startPitchHz = PeakHz(first, fs);
        c.endPitchHz = PeakHz(lastSpec, fs);
    }
    return c;
}

std::string FormatCharacter(const Character& c) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "%.2fs attack %.3fs decay20 %.2fs centroid %.0fHz flat %.2f low %.0f%% pitch %.0f->%.0fHz",
                  c.seconds, c.attackSeconds, c.decay20Seconds, c.centroidHz, c.flatness, c.lowShare * 100,
                  c.startPitchHz, c.endPitchHz);
    return buf;
}

}  // namespace synth
