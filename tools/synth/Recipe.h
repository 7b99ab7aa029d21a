#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace synth {

// A recipe that cannot be rendered, or whose result breaks a level rule. The
// message names the file and the field ("HeroCut.json: layers[1].env.a: ...").
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pluck };

// Attack (linear rise), decay to the sustain level, hold until the gate ends,
// release to silence. Decay and release follow (1 - t/T)^curve, which reaches
// exactly zero (no click) and with curve > 1 falls fast first like a real decay.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.0;
    double release = 0.05;
    double curve = 2.0;
};

// A 12 dB/octave state-variable filter; the cutoff glides exponentially from
// `cutoff` to `cutoffEnd` over the voice's whole length.
struct FilterSpec {
    bool enabled = false;
    double cutoff = 1000.0;
    double cutoffEnd = 1000.0;
    double q = 0.707;
};

struct Lfo {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // semitones for vibrato, 0..1 for tremolo
};

// Plays the voice `count` times, each `interval` seconds after the last, its
// gain and pitch multiplied each time (ticks, bounces, bells).
struct Repeat {
    int count = 1;
    double interval = 0.1;
    double gainMul = 1.0;
    double pitchMul = 1.0;
};

// One sounding voice: an oscillator through drive, filters and an envelope.
// In an effect's `layers` it is placed on the clip's time line by `start` and
// `length`; as an instrument layer it is triggered by the notes of a track.
struct VoiceSpec {
    Wave wave = Wave::Sine;
    double freq = 440.0;       // Hz; for instrument layers only when `fixedFreq`
    double freqEnd = -1.0;     // slide target in Hz, < 0 for none
    bool fixedFreq = false;    // instrument layer that ignores the note's pitch (drums)
    double ratio = 1.0;        // instrument layer pitch = note * ratio
    double slideSemitones = 0.0;  // instrument layer slide, relative to the note
    double slideTime = -1.0;   // seconds; < 0 slides over the whole voice
    bool linearSlide = false;
    double duty = 0.5;
    Lfo vibrato;
    Lfo tremolo;
    double fmRatio = 0.0;      // sine only: phase modulator at freq * ratio
    double fmIndex = 0.0;
    double fmIndexEnd = -1.0;
    int unison = 1;            // detuned copies, spread over +-detuneCents
    double detuneCents = 0.0;
    Envelope env;
    double gain = 1.0;
    FilterSpec highpass, bandpass, lowpass;
    double drive = 0.0;        // tanh saturation amount, 0 = clean
    double noiseRate = 0.0;    // noise: Hz of interpolated random points, 0 = white
    double damping = 0.5;      // pluck: 0 bright and long .. 1 dull and short
    double pan = 0.0;          // -1 left .. 1 right (music only)
    double start = 0.0;        // effect layers: seconds from the clip start
    double length = -1.0;      // effect layers: gate seconds, < 0 = attack + decay
    Repeat repeat;
};

struct Instrument {
    std::vector<VoiceSpec> layers;
};

struct Note {
    double beat = 0.0;          // start, in beats from the loop start
    double beats = 1.0;         // written length
    std::vector<double> freqs;  // chord; empty for an unpitched hit ("x")
    bool hit = false;
    double velocity = 1.0;
};

struct Track {
    std::string instrument;
    double gain = 1.0;
    double pan = 0.0;
    double gate = 0.9;          // sounding part of each written length
    std::vector<Note> notes;
    double totalBeats = 0.0;
};

struct EchoSpec {
    bool enabled = false;
    double seconds = 0.3;
    double feedback = 0.3;
    double mix = 0.25;
    double lowpass = 4000.0;    // Hz, darkens each repeat
};

struct ReverbSpec {
    bool enabled = false;
    double size = 0.5;          // 0..1, room size (comb feedback)
    double damping = 0.4;       // 0..1, high-frequency loss per pass
    double mix = 0.2;
};

struct Recipe {
    std::string file;           // for messages
    std::string name;           // cue name = file stem
    std::string description;
    bool music = false;
    double level = -16.0;       // target gated loudness, dB (see Analysis.h)
    uint64_t seed = 1;
    double tempo = 120.0;
    double beats = 0.0;         // music: loop length in beats
    std::vector<VoiceSpec> layers;
    std::map<std::string, Instrument> instruments;
    std::vector<Track> tracks;
    EchoSpec echo;
    ReverbSpec reverb;
};

// Loudness windows (dB, gated loudness) a recipe's "level" must lie in.
inline constexpr double kEffectLevelMin = -20.0;
inline constexpr double kEffectLevelMax = -12.0;
inline constexpr double kMusicLevelMin = -23.0;
inline constexpr double kMusicLevelMax = -17.0;
inline constexpr double kDefaultEffectLevel = -16.0;
inline constexpr double kDefaultMusicLevel = -20.0;

// Parses and validates a recipe file. Unknown fields are errors, so a typo
// cannot silently fall back to a default.
Recipe LoadRecipe(const std::string& path);

// What one notes text may expand to once its "[ ... ]*N" groups are written out.
inline constexpr size_t kMaxExpandedNotes = 1u << 16;

// Parses note text ("C4/1 E4+G4/0.5@0.8 r/0.5 [x/0.25]*4"), appending to
// `notes` from `beat`; returns the beat after the last note.
double ParseNotes(const std::string& text, double beat, std::vector<Note>& notes, const std::string& where);

double NoteFrequency(const std::string& name, const std::string& where);

}  // namespace synth
