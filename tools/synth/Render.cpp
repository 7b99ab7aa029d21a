/*
 * Renders a recipe's voices into float buffers, runs the master effects over the sum, then scales
 * the result to a target loudness and enforces the level rules. RenderMix places each voice at a
 * sample offset through MixIn, passes the sum to ApplyMaster and returns an unlevelled clip.
 * LevelAndCheck must follow on that clip, which it changes in place. Voice seeds all derive from
 * the recipe's seed, so noise and free-running phases repeat from one render to the next.
 */
#include "tools/synth/Render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "tools/synth/Analysis.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Voice.h"

namespace synth {
namespace {

constexpr double kFs = kSampleRate;

// An empty `r` is the mono flag itself, so when `r` is filled it must be as long as `l`: the loops
// index both with one counter.
struct Buffers {
    std::vector<float> l, r;  // r stays empty for mono
    bool stereo() const { return !r.empty(); }
};

// Adds a voice at `start` samples, circularly when `wrap` (music loops).
void MixIn(Buffers& b, const std::vector<float>& v, size_t start, double pan, bool wrap) {
    const size_t n = b.l.size();
    double gl = 1.0, gr = 0.0;
    if (b.stereo()) {  // constant-power pan
        // Maps pan -1..1 to an angle of 0..pi/2. The centre gives cos = sin = 0.7071, times 1.4142
        // = 1 in both channels, so unpanned voices keep their level; hard left gives 1.414 and 0.
        // The clamp matters because callers add track and layer pan.
        double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * 3.141592653589793;
        gl = std::cos(a) * 1.41421356;
        gr = std::sin(a) * 1.41421356;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        size_t k = start + i;
        // Without `wrap` the rest of the voice is dropped. With it, the modulo lets a voice longer
        // than the loop lap it more than once.
        if (k >= n) {
            if (!wrap) break;
            k %= n;
        }
        b.l[k] += static_cast<float>(v[i] * gl);
        if (b.stereo()) b.r[k] += static_cast<float>(v[i] * gr);
    }
}

// The 3 ms floor mirrors the one in RenderVoice; a smaller value here would size an effect's
// buffer too short for its last release.
double VoiceSeconds(const VoiceSpec& v, double gate) { return gate + std::max(v.env.release, 0.003); }

// Without a length the gate closes just as the decay reaches the sustain level: the default
// envelope gives 0.005 + 0.1 = 0.105 s.
double EffectGate(const VoiceSpec& v) { return v.length > 0 ? v.length : std::max(v.env.attack, 0.001) + v.env.decay; }

// Delay line with a fixed length, read before write.
class Delay {
public:
    explicit Delay(size_t length) : _buf(std::max<size_t>(length, 1), 0.0f) {}
    // `_pos` is the oldest slot, so this returns what was written `length` writes ago. Only Write
    // advances, so call each once per sample, in this order.
    float Read() const { return _buf[_pos]; }
    void Write(float x) {
        _buf[_pos] = x;
        if (++_pos == _buf.size()) _pos = 0;
    }

private:
    std::vector<float> _buf;
    size_t _pos = 0;
};

class OnePoleLow {
public:
    // Higher cutoffs bring the coefficient closer to 1, which passes the input straight through.
    // The gain at 0 Hz is 1, so inside a feedback loop the filter adds no level of its own there.
    explicit OnePoleLow(double hz) : _a(1.0 - std::exp(-2.0 * 3.141592653589793 * hz / kFs)) {}
    double Process(double x) { return _y += _a * (x - _y); }

private:
    double _a;
    double _y = 0;
};

// Echo: mono feedback delay, or ping-pong between the channels in stereo.
void ApplyEcho(Buffers& b, const EchoSpec& e) {
    const size_t d = static_cast<size_t>(std::round(e.seconds * kFs));
    Delay dl(d), dr(d);
    OnePoleLow lpl(e.lowpass), lpr(e.lowpass);
    const float fb = static_cast<float>(e.feedback), mix = static_cast<float>(e.mix);
    for (size_t i = 0; i < b.l.size(); ++i) {
        if (!b.stereo()) {
            float a = dl.Read();
            // The filter sits inside the loop, so the first echo passes it once, the second twice.
            // The dry sample is read before the echo is added to it below.
            dl.Write(static_cast<float>(lpl.Process(b.l[i] + fb * a)));
            b.l[i] += mix * a;
        } else {
            float al = dl.Read(), ar = dr.Read();
            float in = 0.5f * (b.l[i] + b.r[i]);
            // Input enters the left line only, and each line feeds the other. With 0.3 s and
            // feedback 0.3, echoes come left at 0.3 s, right at 0.6 s (0.3 as strong), left at 0.9
            // s (0.09), before filtering.
            dl.Write(static_cast<float>(lpl.Process(in + fb * ar)));
            dr.Write(static_cast<float>(lpr.Process(fb * al)));
            b.l[i] += mix * al;
            b.r[i] += mix * ar;
        }
    }
}

// A small Schroeder reverb (parallel damped combs into series all-passes),
// the right channel with slightly longer lines for width. The wet signal is
// scaled to the dry signal's power so that `mix` means what it says.
class ReverbChannel {
public:
    ReverbChannel(double size, double damping, int spread) {
        static constexpr std::array<int, 6> kCombs{1116, 1188, 1277, 1356, 1422, 1557};
        static constexpr std::array<int, 2> kAllpasses{556, 441};
        for (int c : kCombs) _combs.push_back(Comb{Delay(static_cast<size_t>(c + spread)), 0.0});
        for (int a : kAllpasses) _allpasses.emplace_back(static_cast<size_t>(a + spread));
        // Size 0..1 maps to a feedback of 0.7..0.98. It must stay below 1, or the combs would
        // never die away and T60 would lose its meaning.
        _feedback = 0.7 + 0.28 * size;
        _damp = 0.05 + 0.6 * damping;
    }
    float Process(float x) {
        double sum = 0;
        for (auto& c : _combs) {
            double y = c.line.Read();
            // One-pole low-pass in the comb's loop: a larger `_damp` keeps more of the old value,
            // so highs fade faster than lows.
            c.store = y * (1.0 - _damp) + c.store * _damp;
            c.line.Write(static_cast<float>(x + _feedback * c.store));
            sum += y;
        }
        double y = sum / static_cast<double>(_combs.size());
        for (auto& a : _allpasses) {
            double buf = a.Read();
            a.Write(static_cast<float>(y + 0.5 * buf));
            y = buf - y;
        }
        return static_cast<float>(y);
    }
    // Time for the longest comb to fall by 60 dB, ignoring damping. Size 0.5 gives feedback 0.84,
    // which needs about 40 trips of 1557 samples to reach 0.001. Keep the constant equal to the
    // longest entry in kCombs.
    double T60() const { return -3.0 * 1557.0 / (kFs * std::log10(_feedback)); }

private:
    struct Comb {
        Delay line;
        double store;
    };
    std::vector<Comb> _combs;
    std::vector<Delay> _allpasses;
    double _feedback, _damp;
};

double Power(const std::vector<float>& x) {
    double s = 0;
    for (float v : x) s += static_cast<double>(v) * v;
    return x.empty() ? 0.0 : s / static_cast<double>(x.size());
}

// The wet signal is rendered completely before any mixing, because its scale depends on the total
// power of both signals.
void ApplyReverb(Buffers& b, const ReverbSpec& rv) {
    ReverbChannel cl(rv.size, rv.damping, 0), cr(rv.size, rv.damping, 23);
    std::vector<float> wl(b.l.size()), wr(b.r.size());
    for (size_t i = 0; i < b.l.size(); ++i) {
        float in = b.stereo() ? 0.5f * (b.l[i] + b.r[i]) : b.l[i];
        wl[i] = cl.Process(in);
        if (b.stereo()) wr[i] = cr.Process(in);
    }
    double dry = Power(b.l) + Power(b.r);
    double wet = Power(wl) + Power(wr);
    // Silent input, or a clip shorter than the shortest comb, yields no wet signal; leave the dry
    // one untouched instead of dividing by zero.
    if (wet <= 0) return;
    // The root turns a power ratio into an amplitude factor: wet power at a quarter of the dry
    // gives 2, so mix 0.2 scales by 0.4 while the dry part keeps 0.9.
    const double scale = rv.mix * std::sqrt(dry / wet);
    const double keep = 1.0 - 0.5 * rv.mix;
    for (size_t i = 0; i < b.l.size(); ++i) {
        b.l[i] = static_cast<float>(keep * b.l[i] + scale * wl[i]);
        if (b.stereo()) b.r[i] = static_cast<float>(keep * b.r[i] + scale * wr[i]);
    }
}

// Removes DC (asymmetric pulses, saturated noise) with a 10 Hz high-pass.
void RemoveDc(std::vector<float>& x) {
    const double r = 1.0 - 2.0 * 3.141592653589793 * 10.0 / kFs;
    double px = 0, py = 0;
    for (auto& v : x) {
        double y = v - px + r * py;
        px = v;
        py = y;
        v = static_cast<float>(y);
    }
}

// Echo runs first so that its repeats are reverberated too. DC removal comes last because the
// feedback loops also build up any offset.
void ApplyMaster(Buffers& b, const Recipe& r) {
    if (r.echo.enabled) ApplyEcho(b, r.echo);
    if (r.reverb.enabled) ApplyReverb(b, r.reverb);
    RemoveDc(b.l);
    if (b.stereo()) RemoveDc(b.r);
}

void RenderTracks(const Recipe& r, Buffers& b, bool wrap) {
    const double spb = 60.0 / r.tempo;
    for (size_t ti = 0; ti < r.tracks.size(); ++ti) {
        const Track& track = r.tracks[ti];
        const Instrument& inst = r.instruments.at(track.instrument);
        for (size_t ni = 0; ni < track.notes.size(); ++ni) {
            const Note& note = track.notes[ni];
            const size_t start = static_cast<size_t>(std::llround(note.beat * spb * kFs));
            const double gate = note.beats * spb * track.gate;
            for (size_t li = 0; li < inst.layers.size(); ++li) {
                const VoiceSpec& v = inst.layers[li];
                std::vector<double> pitches = note.freqs;
                // A hit carries no pitches, so it borrows the layer's own. A fixed layer likewise
                // sounds once per chord, not once per chord note.
                if (note.hit || v.fixedFreq) pitches = {v.freq};
                for (size_t ci = 0; ci < pitches.size(); ++ci) {
                    VoiceCall call;
                    if (v.fixedFreq) {
                        call.freq = v.freq;
                        call.freqEnd = v.freqEnd;
                    } else {
                        call.freq = pitches[ci] * v.ratio;
                        // The slide is relative to the played pitch: 12 semitones end at twice
                        // `call.freq`. -1 tells RenderVoice not to slide.
                        call.freqEnd = v.slideSemitones != 0 ? call.freq * std::exp2(v.slideSemitones / 12.0) : -1.0;
                    }
                    call.gate = gate;
                    call.gain = v.gain * track.gain * note.velocity;
                    // Four bits each for chord note and layer, the rest for the note index. Seeds
                    // stay distinct while a chord and an instrument have at most 16 entries each.
                    call.seed = MixSeed(MixSeed(r.seed, ti + 1), (ni << 8) + (li << 4) + ci);
                    MixIn(b, RenderVoice(v, call), start, track.pan + v.pan, wrap);
                }
            }
        }
    }
}

double EffectLength(const Recipe& r) {
    double end = 0;
    for (auto& v : r.layers) {
        double last = v.start + (v.repeat.count - 1) * v.repeat.interval;
        end = std::max(end, last + VoiceSeconds(v, EffectGate(v)));
    }
    const double spb = 60.0 / r.tempo;
    for (auto& t : r.tracks) {
        const Instrument& inst = r.instruments.at(t.instrument);
        for (auto& n : t.notes)
            for (auto& v : inst.layers) end = std::max(end, n.beat * spb + VoiceSeconds(v, n.beats * spb * t.gate));
    }
    // Counts repeats until the feedback falls to 0.001 (-60 dB), plus the first echo. Feedback 0.3
    // needs 5.7, rounded up to 6, so 7 delays: 2.1 s at 0.3 s each.
    if (r.echo.enabled && r.echo.feedback > 0)
        end += r.echo.seconds * (1.0 + std::ceil(std::log(1e-3) / std::log(r.echo.feedback)));
    else if (r.echo.enabled)
        end += r.echo.seconds;
    if (r.reverb.enabled) end += ReverbChannel(r.reverb.size, r.reverb.damping, 0).T60();
    return end;
}

std::string Db(double v) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(1);
    s << v;
    return s.str();
}

}  // namespace

double Clip::Seconds() const { return static_cast<double>(Frames()) / kFs; }

Clip RenderMix(const Recipe& r) {
    Buffers b;
    if (!r.music) {
        double seconds = EffectLength(r);
        // Effects must end well before this; the cap only bounds the work.
        b.l.assign(static_cast<size_t>(std::ceil(std::min(seconds, 10.0) * kFs)) + 1, 0.0f);
        for (size_t li = 0; li < r.layers.size(); ++li) {
            const VoiceSpec& v = r.layers[li];
            for (int k = 0; k < v.repeat.count; ++k) {
                VoiceCall call;
                double pm = std::pow(v.repeat.pitchMul, k);
                call.freq = v.freq * pm;
                // Start and target are scaled alike, so each repeat slides over the same musical
                // interval.
                call.freqEnd = v.freqEnd > 0 ? v.freqEnd * pm : -1.0;
                call.gate = EffectGate(v);
                call.gain = v.gain * std::pow(v.repeat.gainMul, k);
                call.seed = MixSeed(r.seed, (li << 8) + static_cast<size_t>(k));
                size_t start = static_cast<size_t>(std::llround((v.start + k * v.repeat.interval) * kFs));
                MixIn(b, RenderVoice(v, call), start, 0.0, false);
            }
        }
        RenderTracks(r, b, false);
        ApplyMaster(b, r);
        return Clip{1, std::move(b.l)};
    }

    // The loop is rounded to whole samples: 64 beats at tempo 120 last 32 s. Music sounds from its
    // tracks alone; `layers` is not read on this path.
    const size_t n = static_cast<size_t>(std::llround(r.beats * 60.0 / r.tempo * kFs));
    b.l.assign(n, 0.0f);
    b.r.assign(n, 0.0f);
    RenderTracks(r, b, true);
    // Run the stateful effects over two copies of the loop and keep the
    // second: its start then carries the echoes and reverb of the first.
    Buffers twice;
    twice.l = b.l;
    twice.l.insert(twice.l.end(), b.l.begin(), b.l.end());
    twice.r = b.r;
    twice.r.insert(twice.r.end(), b.r.begin(), b.r.end());
    ApplyMaster(twice, r);
    Clip clip{2, std::vector<float>(2 * n)};
    for (size_t i = 0; i < n; ++i) {
        clip.samples[2 * i] = twice.l[n + i];
        clip.samples[2 * i + 1] = twice.r[n + i];
    }
    return clip;
}

ClipReport LevelAndCheck(const Recipe& r, Clip& clip) {
    auto fail = [&](const std::string& msg) -> void { throw RecipeError(r.file + ": " + msg); };
    const double block = r.music ? kMusicBlockSeconds : kEffectBlockSeconds;
    const double raw = GatedLoudness(clip.samples, clip.channels, block);
    // Written as a negated comparison so that a NaN loudness fails as well.
    if (!(raw > -90.0)) fail("renders (almost) silence; check the gains and envelopes");
    ClipReport rep;
    // A difference in dB, turned into an amplitude factor below: raw -26 for level -20 gives +6
    // dB, about 2.0.
    rep.gain = r.level - raw;
    const float g = static_cast<float>(std::pow(10.0, rep.gain / 20.0));
    for (auto& s : clip.samples) s *= g;

    if (!r.music) {
        // Trim the inaudible tail (below -72 dBFS) and fade its last 5 ms.
        size_t last = clip.samples.size();
        while (last > 0 && std::abs(clip.samples[last - 1]) < 2.5e-4f) --last;
        // Keeps one sample past the last audible one to hold the final zero, and at least two
        // samples even if everything was below the threshold.
        clip.samples.resize(std::max<size_t>(last + 1, 2));
        clip.samples.back() = 0.0f;
        const size_t fade = std::min<size_t>(clip.samples.size(), kSampleRate / 200);
        for (size_t i = 0; i < fade; ++i) clip.samples[clip.samples.size() - 1 - i] *= static_cast<float>(i) / fade;
    }

    // Measured again after scaling and trimming, so the report and the checks describe the final
    // clip. Loudness may therefore differ slightly from the requested level.
    rep.seconds = clip.Seconds();
    rep.loudness = GatedLoudness(clip.samples, clip.channels, block);
    rep.peakDb = PeakDb(clip.samples);
    rep.hfShare = HighFrequencyShare(clip.samples, clip.channels, kHarshHz);

    if (rep.peakDb > kPeakLimitDb)
        fail("peak " + Db(rep.peakDb) + " dBFS at level " + Db(r.level) + " dB exceeds " + Db(kPeakLimitDb) +
             " dBFS; lower \"level\" or soften the loudest transient");
    const double hfMax = r.music ? kMusicHfShareMax : kEffectHfShareMax;
    if (rep.hfShare > hfMax)
        fail("too harsh: " + Db(rep.hfShare * 100) + "% of the energy lies above " + Db(kHarshHz / 1000) +
             " kHz (at most " + Db(hfMax * 100) + "%); low-pass the noise or the bright oscillators");
    // The trimmed length counts here, so a long but inaudible tail does not fail an effect.
    if (!r.music && rep.seconds > kEffectMaxSeconds)
        fail("lasts " + Db(rep.seconds) + " s; effects must end within " + Db(kEffectMaxSeconds) + " s");
    if (r.music) {
        if (rep.seconds < kMusicMinSeconds)
            fail("the loop lasts " + Db(rep.seconds) + " s; music loops need at least " + Db(kMusicMinSeconds) + " s");
        SeamReport seam = LoopSeam(clip.samples, clip.channels);
        if (seam.seamStep > seam.maxStep) fail("the loop clicks where its end meets its start");
    }
    return rep;
}

}  // namespace synth
