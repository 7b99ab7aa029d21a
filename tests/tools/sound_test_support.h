/*
 * Locates a cue's clip and recipe on disk, decodes the clip to floats and reduces it to figures a
 * test can compare. ReadWav has to succeed first, since the measurements take the Wav it fills.
 * GatedLoudness and PeakDbfs read the interleaved samples directly, while Analyse works on the
 * channel average and gets its spectra from Fft. GatedLoudness and Analyse take a maximum over
 * blocks, so they need at least one frame.
 */
#pragma once

// Reading and measuring the rendered sound clips, written independently of
// the synthesiser so that the tests check its output rather than restate it.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/SoundType.h"

namespace lf::soundtest {

inline std::string ClipPath(std::string_view cue) {
    return std::string(LF_GENERATED_ASSET_DIR) + "/sounds/" + std::string(cue) + ".wav";
}
inline std::string RecipePath(std::string_view cue) {
    return std::string(LF_ASSET_DIR) + "/sounds/" + std::string(cue) + ".json";
}

// The zero defaults describe an empty clip, for which Frames and Seconds give 0 instead of
// dividing by zero. 88200 samples in 2 channels at 44100 Hz are 44100 frames, or 1 second.
struct Wav {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::vector<float> samples;  // interleaved, full scale = 1
    size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate ? static_cast<double>(Frames()) / sampleRate : 0; }
    // Channel average.
    std::vector<float> Mono() const {
        // Dividing by the channel count keeps the result within full scale. Opposite channels
        // cancel: 0.5 and -0.5 give 0.
        std::vector<float> m(Frames());
        for (size_t i = 0; i < m.size(); ++i) {
            float s = 0;
            for (int c = 0; c < channels; ++c) s += samples[i * channels + c];
            m[i] = s / channels;
        }
        return m;
    }
};

// Parses a RIFF/WAVE file, skipping chunks it does not know. Returns false
// with a reason on anything malformed.
inline bool ReadWav(const std::string& path, Wav& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    // The comma expression stores the reason and then yields false; the later rejections use the
    // same form.
    if (!f) return error = "cannot open " + path, false;
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Little-endian whatever the host: bytes 44 AC 00 00 (hex) give 68 + 172 * 256 = 44100.
    // Neither reader checks bounds, so callers test the size first.
    auto u32 = [&](size_t p) { return uint32_t(b[p]) | uint32_t(b[p + 1]) << 8 | uint32_t(b[p + 2]) << 16 | uint32_t(b[p + 3]) << 24; };
    auto u16 = [&](size_t p) { return uint16_t(b[p] | b[p + 1] << 8); };
    if (b.size() < 12 || std::memcmp(&b[0], "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4))
        return error = "not RIFF/WAVE", false;
    // The stored size leaves out the 8 bytes of tag and size field, so a file of 1044 bytes must
    // say 1036.
    if (u32(4) + 8 != b.size()) return error = "RIFF size does not match the file size", false;
    bool haveFmt = false;
    for (size_t p = 12; p + 8 <= b.size();) {
        uint32_t size = u32(p + 4);
        if (p + 8 + size > b.size()) return error = "chunk runs past the end", false;
        if (!std::memcmp(&b[p], "fmt ", 4)) {
            // The fields read below end at byte 16 of the chunk body.
            if (size < 16) return error = "short fmt chunk", false;
            out.format = u16(p + 8);
            out.channels = u16(p + 10);
            out.sampleRate = static_cast<int>(u32(p + 12));
            out.bits = u16(p + 22);
            // For 44100 Hz, stereo, 16 bits this must be 44100 * 2 * 16 / 8 = 176400, and the
            // block align 4.
            if (u32(p + 16) != uint32_t(out.sampleRate * out.channels * out.bits / 8)) return error = "bad byte rate", false;
            if (u16(p + 20) != out.channels * out.bits / 8) return error = "bad block align", false;
            haveFmt = true;
        } else if (!std::memcmp(&b[p], "data", 4)) {
            if (!haveFmt) return error = "data before fmt", false;
            if (out.format != 1 || out.bits != 16) return error = "not 16-bit PCM", false;
            if (size % (2u * out.channels)) return error = "data is not whole frames", false;
            // The cast to int16_t brings back the sign: 0xFFFF becomes -1, not 65535. Dividing by
            // 32768 maps the range to -1 up to just under 1.
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<int16_t>(u16(p + 8 + 2 * i)) / 32768.0f;
            return true;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: size 5 advances
        // by 14.
        p += 8 + size + (size & 1);
    }
    return error = "no data chunk", false;
}

// Takes power, not amplitude: 0.5 gives about -3 dB. Zero gets a floor of -200 instead of minus
// infinity.
inline double Db(double power) { return power > 0 ? 10.0 * std::log10(power) : -200.0; }

// Gated loudness as the game's sound rules define it: mean power of the
// blocks within 20 dB of the loudest block, in dB (a full-scale sine is -3).
inline double GatedLoudness(const Wav& w, double blockSeconds) {
    // Counted in samples but a multiple of the channel count, so blocks hold whole frames. It must
    // not come out as 0, or the loop below would not advance.
    const size_t block = static_cast<size_t>(blockSeconds * w.sampleRate) * w.channels;
    std::vector<double> p;
    for (size_t i = 0; i < w.samples.size(); i += block) {
        size_t end = std::min(w.samples.size(), i + block);
        double s = 0;
        for (size_t k = i; k < end; ++k) s += double(w.samples[k]) * w.samples[k];
        // The last block can be short, so it is averaged over its own length.
        p.push_back(s / double(end - i));
    }
    double top = *std::max_element(p.begin(), p.end());
    double sum = 0;
    int n = 0;
    // A power ratio of 0.01 is 20 dB. Powers 0.5, 0.1 and 0.001 set the gate at 0.005, so the mean
    // is 0.3, about -5.2 dB. The loudest block passes its own gate, so n is at least 1.
    for (double v : p)
        if (v >= top * 0.01) sum += v, ++n;
    return Db(sum / n);
}

// Amplitude, hence the factor 20. The 1e-9 floor makes silence -180 dB.
inline double PeakDbfs(const Wav& w) {
    float peak = 0;
    for (float s : w.samples) peak = std::max(peak, std::abs(s));
    return 20.0 * std::log10(std::max(peak, 1e-9f));
}

// In-place forward transform without scaling; the size must be a power of two.
inline void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        // Counts j upwards with its bits reversed: for n = 8 it runs 4, 2, 6, 1, 5, 3, 7. The i <
        // j test swaps each pair once instead of swapping it back.
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::vector<std::complex<double>> tw(len / 2);
        for (size_t j = 0; j < len / 2; ++j) tw[j] = std::polar(1.0, -2 * M_PI * double(j) / double(len));
        for (size_t i = 0; i < n; i += len)
            for (size_t j = 0; j < len / 2; ++j) {
                auto u = a[i + j], v = a[i + j + len / 2] * tw[j];
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
            }
    }
}

// What a clip sounds like, in numbers.
struct Profile {
    double seconds = 0;
    double centroidHz = 0;       // of the whole active part
    double earlyCentroidHz = 0;  // of the first and the second half of the active part
    double lateCentroidHz = 0;
    double noisiness = 0;        // mean per-window flatness inside octave bands: tones ~0, noise ~0.5
    double lowShare = 0;         // energy below 300 Hz
    double startPitchHz = 0;     // strongest peak of the first and last active window
    double endPitchHz = 0;
    double peakTime = 0;         // loudest 5 ms block
    double tailDb = 0;           // level of the last 10% relative to the loudest 5 ms block
};

inline Profile Analyse(const Wav& w) {
    constexpr size_t N = 2048;
    const std::vector<float> x = w.Mono();
    const double fs = w.sampleRate;
    Profile pr;
    pr.seconds = w.Seconds();

    const size_t blk = static_cast<size_t>(fs / 200);
    std::vector<double> env;
    for (size_t i = 0; i < x.size(); i += blk) {
        double s = 0;
        size_t e = std::min(x.size(), i + blk);
        for (size_t k = i; k < e; ++k) s += double(x[k]) * x[k];
        env.push_back(s / double(e - i));
    }
    size_t top = std::max_element(env.begin(), env.end()) - env.begin();
    pr.peakTime = double(top * blk) / fs;
    double tail = 0;
    // Integer division keeps this below env.size(), so the tail holds at least one block: 40
    // blocks give 36 to 39.
    size_t tailFrom = env.size() * 9 / 10;
    for (size_t i = tailFrom; i < env.size(); ++i) tail = std::max(tail, env[i]);
    pr.tailDb = Db(tail) - Db(env[top]);

    std::vector<size_t> starts;
    std::vector<double> power;
    // Windows overlap by half, and the first is taken however short the clip is. 3000 frames give
    // windows at 0 and 1024.
    for (size_t from = 0; from == 0 || from + N / 2 < x.size(); from += N / 2) {
        double s = 0;
        for (size_t k = from; k < std::min(x.size(), from + N); ++k) s += double(x[k]) * x[k];
        starts.push_back(from);
        power.push_back(s);
    }
    const double maxP = *std::max_element(power.begin(), power.end());
    std::vector<size_t> active;
    // In a silent clip the threshold is 0 and all windows pass, so active is not empty.
    for (size_t i = 0; i < starts.size(); ++i)
        if (power[i] >= maxP * 0.01) active.push_back(i);

    auto bandHz = [&](size_t k) { return double(k) * fs / N; };
    double total = 0, weighted = 0, low = 0, flatSum = 0, flatWeight = 0;
    double halfW[2] = {0, 0}, halfT[2] = {0, 0};
    for (size_t ai = 0; ai < active.size(); ++ai) {
        std::vector<std::complex<double>> a(N);
        for (size_t i = 0; i < N; ++i) {
            size_t k = starts[active[ai]] + i;
            // Hann window, which limits leakage between bins; frames past the end count as zero.
            a[i] = (k < x.size() ? x[k] : 0.0) * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / (N - 1)));
        }
        Fft(a);
        std::vector<double> p(N / 2);
        for (size_t k = 0; k < p.size(); ++k) p[k] = std::norm(a[k]);
        // An odd window goes to the early half: of five, three are early and two late.
        const int half = ai * 2 < active.size() ? 0 : 1;
        for (size_t k = 1; k < p.size(); ++k) {
            total += p[k];
            weighted += bandHz(k) * p[k];
            halfT[half] += p[k];
            halfW[half] += bandHz(k) * p[k];
            if (bandHz(k) < 300) low += p[k];
        }
        // Flatness is the geometric mean over the arithmetic mean, taken per octave so that a
        // sloping spectrum does not pass for a tone. Weighting by band energy keeps near-silent
        // bands from deciding the result.
        for (double lo = 100; lo < 12800; lo *= 2) {
            double logs = 0, sum = 0;
            int bins = 0;
            for (size_t k = 1; k < p.size(); ++k)
                if (bandHz(k) >= lo && bandHz(k) < 2 * lo) logs += std::log(p[k] + 1e-30), sum += p[k], ++bins;
            if (bins && sum > 0) {
                flatSum += std::exp(logs / bins) / (sum / bins) * sum;
                flatWeight += sum;
            }
        }
        auto peakOf = [&] {
            // Starting at bin 2 keeps a constant offset, which the Hann window spreads into bin 1,
            // from being taken for the pitch.
            size_t best = 2;
            for (size_t k = 2; k < p.size(); ++k)
                if (p[k] > p[best]) best = k;
            return bandHz(best);
        };
        if (ai == 0) pr.startPitchHz = peakOf();
        if (ai + 1 == active.size()) pr.endPitchHz = peakOf();
    }
    if (total > 0) pr.centroidHz = weighted / total, pr.lowShare = low / total;
    if (halfT[0] > 0) pr.earlyCentroidHz = halfW[0] / halfT[0];
    // With a single active window the late half is empty, so it repeats the early value and shows
    // no change.
    pr.lateCentroidHz = halfT[1] > 0 ? halfW[1] / halfT[1] : pr.earlyCentroidHz;
    if (flatWeight > 0) pr.noisiness = flatSum / flatWeight;
    return pr;
}

}  // namespace lf::soundtest
