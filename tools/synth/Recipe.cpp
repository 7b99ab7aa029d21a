/*
 * Turns a JSON sound recipe into a checked Recipe, or throws a RecipeError that says where the
 * input is wrong. LoadRecipe reads the document, wraps it in a Node and descends through the Parse
 * functions, which reject unknown fields and out-of-range numbers as they fill the specs.
 * Instruments are read before tracks, because each track must name one that exists. Note texts go
 * through ParseNotes, which expands repeats and turns pitches into frequencies with NoteFrequency.
 * Finally the rules that depend on the kind of recipe are checked and the echo and reverb are
 * read.
 */
#include "tools/synth/Recipe.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/JsonReader.h"

namespace synth {
namespace {

using nlohmann::json;

// A JSON value that knows its place in the file, so every complaint names
// the file and the field.
class Node {
public:
    Node(const json& v, const std::string& file, std::string path) : _v(v), _file(file), _path(std::move(path)) {}

    [[noreturn]] void Fail(const std::string& msg) const {
        throw RecipeError(_file + ": " + (_path.empty() ? std::string("(top)") : _path) + ": " + msg);
    }
    std::string Sub(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }

    void RequireObject() const {
        if (!_v.is_object()) Fail("expected an object");
    }
    // Rejecting unknown keys turns a misspelt optional field into an error instead of a silent
    // default. It also checks that the value is an object, so a parser that calls it first needs
    // no check of its own.
    void AllowOnly(std::initializer_list<const char*> keys) const {
        RequireObject();
        for (auto it = _v.begin(); it != _v.end(); ++it) {
            bool known = false;
            for (auto k : keys)
                if (it.key() == k) known = true;
            if (!known) Node(it.value(), _file, Sub(it.key())).Fail("unknown field");
        }
    }
    bool Has(const char* key) const { return _v.is_object() && _v.contains(key); }
    // The key must exist: at() throws the JSON library's own exception for an absent one, not a
    // RecipeError with a path.
    Node Field(const char* key) const { return Node(_v.at(key), _file, Sub(key)); }

    // The fallback is not held to the range. That lets callers pass an impossible value such as -1
    // to mean "not given", as slide_time and length do.
    double Number(const char* key, double fallback, double lo, double hi) const {
        if (!Has(key)) return fallback;
        return Field(key).AsNumber(lo, hi);
    }
    double AsNumber(double lo, double hi) const {
        if (!_v.is_number()) Fail("expected a number");
        double d = _v.get<double>();
        // Both ends of the range are allowed.
        if (!std::isfinite(d) || d < lo || d > hi) {
            std::ostringstream s;
            s << "must lie in [" << lo << ", " << hi << "], got " << d;
            Fail(s.str());
        }
        return d;
    }
    std::string Text(const char* key, const std::string& fallback) const {
        if (!Has(key)) return fallback;
        Node n = Field(key);
        if (!n._v.is_string()) n.Fail("expected a text");
        return n._v.get<std::string>();
    }
    // Each item carries its index in its path, so a fault in the third layer is reported under
    // "layers[2]".
    std::vector<Node> Items() const {
        if (!_v.is_array()) Fail("expected a list");
        std::vector<Node> out;
        for (size_t i = 0; i < _v.size(); ++i) out.emplace_back(_v[i], _file, _path + "[" + std::to_string(i) + "]");
        return out;
    }
    const json& value() const { return _v; }
    const std::string& path() const { return _path; }
    std::string where() const { return _file + ": " + _path; }

private:
    // The value and the file name are references, so the JSON document and the string must outlive
    // every Node made from them. Only the path is owned.
    const json& _v;
    const std::string& _file;
    std::string _path;
};

constexpr double kMaxHz = 20000.0;

// Names must match exactly, including case. No return follows Fail because it does not come back.
Wave ParseWave(const Node& n, const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    if (name == "pluck") return Wave::Pluck;
    n.Fail("unknown wave \"" + name + "\" (sine, square, saw, triangle, noise, pluck)");
}

FilterSpec ParseFilter(const Node& n) {
    n.AllowOnly({"cutoff", "cutoff_end", "q"});
    FilterSpec f;
    // The presence of the object is what switches the filter on; its fields only tune it.
    f.enabled = true;
    if (!n.Has("cutoff")) n.Fail("needs \"cutoff\"");
    f.cutoff = n.Number("cutoff", 1000, 10, kMaxHz);
    // Without an end value the cutoff stays where it starts.
    f.cutoffEnd = n.Number("cutoff_end", f.cutoff, 10, kMaxHz);
    f.q = n.Number("q", 0.707, 0.3, 20);
    return f;
}

// The depth defaults to 0, so an object with only a rate has no depth. The caller sets the limit:
// 12 for vibrato, 1 for tremolo.
Lfo ParseLfo(const Node& n, double maxDepth) {
    n.AllowOnly({"rate", "depth"});
    return Lfo{n.Number("rate", 5, 0.01, 200), n.Number("depth", 0, 0, maxDepth)};
}

// Accepts a note name or a number in hertz, so "A4" and 440 mean the same. Names skip the range
// check, but they can only give about 15.4 Hz (Cb0) to 16744 Hz (B#9), which lies inside it.
double PitchField(const Node& n, const char* key, double fallback) {
    if (!n.Has(key)) return fallback;
    Node f = n.Field(key);
    if (f.value().is_string()) return NoteFrequency(f.value().get<std::string>(), f.where());
    return f.AsNumber(10, kMaxHz);
}

// Reads one layer for either use. instrumentLayer decides which fields are legal: an instrument
// layer takes its pitch and timing from notes, while an effect layer states its own.
VoiceSpec ParseVoice(const Node& n, bool instrumentLayer) {
    n.AllowOnly({"wave", "freq", "freq_end", "ratio", "slide_semitones", "slide_time", "slide", "duty", "vibrato",
                 "tremolo", "fm", "unison", "env", "gain", "highpass", "bandpass", "lowpass", "drive", "noise_rate",
                 "damping", "pan", "start", "length", "repeat", "comment"});
    VoiceSpec v;
    if (!n.Has("wave")) n.Fail("needs \"wave\"");
    v.wave = ParseWave(n.Field("wave"), n.Text("wave", ""));
    bool tonal = v.wave != Wave::Noise;
    if (instrumentLayer) {
        // A "freq" on an instrument layer pins its pitch, which is why "ratio" is refused beside
        // it and "freq_end" is refused without it.
        v.fixedFreq = n.Has("freq");
        if (n.Has("ratio") && v.fixedFreq) n.Fail("give either \"freq\" (fixed pitch) or \"ratio\", not both");
        if (n.Has("freq_end") && !v.fixedFreq) n.Fail("\"freq_end\" needs a fixed \"freq\"; use \"slide_semitones\"");
        if (n.Has("start") || n.Has("length") || n.Has("repeat"))
            n.Fail("instrument layers are placed by notes; \"start\", \"length\" and \"repeat\" belong to effect layers");
    } else {
        if (n.Has("ratio") || n.Has("slide_semitones"))
            n.Fail("\"ratio\" and \"slide_semitones\" belong to instrument layers");
        // Noise is the one wave that may leave out its pitch; pluck counts as tonal.
        if (tonal && !n.Has("freq")) n.Fail("a " + n.Text("wave", "") + " layer needs \"freq\"");
    }
    v.freq = PitchField(n, "freq", 440);
    // A value of -1 marks a missing end pitch; real ones are positive.
    v.freqEnd = PitchField(n, "freq_end", -1);
    v.ratio = n.Number("ratio", 1, 0.01, 64);
    v.slideSemitones = n.Number("slide_semitones", 0, -72, 72);
    v.slideTime = n.Number("slide_time", -1, 0.001, 30);
    std::string slide = n.Text("slide", "exp");
    if (slide != "exp" && slide != "linear") n.Field("slide").Fail("expected \"exp\" or \"linear\"");
    v.linearSlide = slide == "linear";
    v.duty = n.Number("duty", 0.5, 0.05, 0.95);
    if (n.Has("vibrato")) v.vibrato = ParseLfo(n.Field("vibrato"), 12);
    if (n.Has("tremolo")) v.tremolo = ParseLfo(n.Field("tremolo"), 1);
    if (n.Has("fm")) {
        Node fm = n.Field("fm");
        fm.AllowOnly({"ratio", "index", "index_end"});
        if (v.wave != Wave::Sine) fm.Fail("frequency modulation works on sine layers only");
        v.fmRatio = fm.Number("ratio", 1, 0.01, 32);
        v.fmIndex = fm.Number("index", 1, 0, 50);
        // Without an end value the index keeps its starting value, like the filter cutoff.
        v.fmIndexEnd = fm.Number("index_end", v.fmIndex, 0, 50);
    }
    if (n.Has("unison")) {
        Node u = n.Field("unison");
        u.AllowOnly({"count", "cents"});
        // The cast drops any fraction, so a count of 2.9 becomes 2.
        v.unison = static_cast<int>(u.Number("count", 2, 1, 8));
        v.detuneCents = u.Number("cents", 8, 0, 100);
    }
    if (n.Has("env")) {
        Node e = n.Field("env");
        e.AllowOnly({"a", "d", "s", "r", "curve"});
        // Each missing field keeps the default already in the envelope, so a recipe may set just
        // one of them.
        v.env.attack = e.Number("a", v.env.attack, 0, 10);
        v.env.decay = e.Number("d", v.env.decay, 0, 30);
        v.env.sustain = e.Number("s", v.env.sustain, 0, 1);
        v.env.release = e.Number("r", v.env.release, 0, 30);
        v.env.curve = e.Number("curve", v.env.curve, 0.2, 8);
    }
    v.gain = n.Number("gain", 1, 0, 4);
    if (n.Has("highpass")) v.highpass = ParseFilter(n.Field("highpass"));
    if (n.Has("bandpass")) v.bandpass = ParseFilter(n.Field("bandpass"));
    if (n.Has("lowpass")) v.lowpass = ParseFilter(n.Field("lowpass"));
    v.drive = n.Number("drive", 0, 0, 50);
    // Refused rather than ignored, so that nobody tunes a field that has no effect on the chosen
    // wave. The same goes for damping below.
    if (n.Has("noise_rate") && v.wave != Wave::Noise) n.Field("noise_rate").Fail("only noise layers have a rate");
    v.noiseRate = n.Number("noise_rate", 0, 1, 22050);
    if (n.Has("damping") && v.wave != Wave::Pluck) n.Field("damping").Fail("only pluck layers have damping");
    v.damping = n.Number("damping", 0.5, 0, 1);
    v.pan = n.Number("pan", 0, -1, 1);
    v.start = n.Number("start", 0, 0, 60);
    v.length = n.Number("length", -1, 0.001, 60);
    // Only effect layers get here with a repeat; instrument layers were turned away above.
    if (n.Has("repeat")) {
        Node r = n.Field("repeat");
        r.AllowOnly({"count", "interval", "gain_mul", "pitch_mul"});
        v.repeat.count = static_cast<int>(r.Number("count", 1, 1, 64));
        v.repeat.interval = r.Number("interval", 0.1, 0.001, 10);
        v.repeat.gainMul = r.Number("gain_mul", 1, 0, 2);
        v.repeat.pitchMul = r.Number("pitch_mul", 1, 0.25, 4);
    }
    return v;
}

void ParseEcho(const Node& n, double secondsPerBeat, EchoSpec& e) {
    n.AllowOnly({"seconds", "beats", "feedback", "mix", "lowpass"});
    e.enabled = true;
    // The two flags are equal when both fields are present or both are missing, so this one test
    // demands exactly one of them.
    if (n.Has("seconds") == n.Has("beats")) n.Fail("give the delay as \"seconds\" or \"beats\"");
    // A delay in beats follows the tempo: at 120 a beat lasts 0.5 s, so 0.75 beats become 0.375 s.
    e.seconds = n.Has("beats") ? n.Number("beats", 1, 0.01, 16) * secondsPerBeat : n.Number("seconds", 0.3, 0.01, 4);
    // The cap stays below 1, the point where a feedback delay stops dying away.
    e.feedback = n.Number("feedback", 0.3, 0, 0.9);
    e.mix = n.Number("mix", 0.25, 0, 1);
    e.lowpass = n.Number("lowpass", 4000, 200, kMaxHz);
}

// An empty object is enough to turn the reverb on with these defaults.
void ParseReverb(const Node& n, ReverbSpec& r) {
    n.AllowOnly({"size", "damping", "mix"});
    r.enabled = true;
    r.size = n.Number("size", 0.5, 0, 1);
    r.damping = n.Number("damping", 0.4, 0, 1);
    r.mix = n.Number("mix", 0.2, 0, 1);
}

}  // namespace

// Equal temperament tuned to A4 = 440 Hz. The form is a capital letter, at most one # or b, then
// an octave from 0 to 9. For Bb2, B gives 11, the flat makes it 10, and octave 2 makes 12 * 3 + 10
// = 46, about 116.5 Hz. The argument where only prefixes the error text.
double NoteFrequency(const std::string& name, const std::string& where) {
    // Semitones above C, because octave numbers change at C: A4 and B4 lie above C4.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    auto bad = [&]() -> double { throw RecipeError(where + ": \"" + name + "\" is not a note name (like C4, F#3, Bb2)"); };
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return bad();
    int semi = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') semi++, i++;
    else if (name[i] == 'b') semi--, i++;
    // A letter with an accidental but no octave, such as "C#", ends here.
    if (i >= name.size()) return bad();
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return bad();
        octave = octave * 10 + (name[i] - '0');
        if (octave > 9) return bad();  // checked per digit: a long number must not wrap round to a real octave
    }
    int midi = 12 * (octave + 1) + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Appends the notes of one text, starting at the given beat, and returns the beat where the text
// ends. Feeding that result into the next call joins several lines into one track. A group must
// close within the text that opened it.
double ParseNotes(const std::string& text, double beat, std::vector<Note>& notes, const std::string& where) {
    // Brackets may touch their notes ("[C4/1 E4/1]*2"): give them room first.
    std::string spaced;
    // A closing bracket gets a space only in front, so that "]*2" stays one token with its count.
    for (char ch : text) {
        if (ch == '[') spaced += " [ ";
        else if (ch == ']') spaced += " ]";
        else spaced += ch;
    }
    std::istringstream in(spaced);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);

    // Expand "[ ... ]*N" groups (nesting allowed) into a flat token list.
    std::vector<std::string> flat;
    // Holds the position in flat where each open group starts. The last entry is the innermost
    // group, which closes first.
    std::vector<size_t> open;
    for (auto& t : tokens) {
        if (t == "|") continue;  // bar line, for the reader only
        if (t == "[") {
            open.push_back(flat.size());
            continue;
        }
        if (t[0] == ']') {
            if (open.empty()) throw RecipeError(where + ": \"" + t + "\" closes no group");
            int times = 1;
            if (t.size() > 1) {
                if (t[1] != '*' || t.size() < 3) throw RecipeError(where + ": write a repeat as \"]*N\", got \"" + t + "\"");
                try {
                    times = std::stoi(t.substr(2));
                } catch (...) {
                    // Zero fails the range test below, so unreadable and out-of-range counts share
                    // one message.
                    times = 0;
                }
                if (times < 1 || times > 256) throw RecipeError(where + ": bad repeat count in \"" + t + "\"");
            }
            size_t from = open.back();
            open.pop_back();
            // The group is copied out first, because inserting a vector's own range into itself is
            // not allowed.
            std::vector<std::string> group(flat.begin() + static_cast<std::ptrdiff_t>(from), flat.end());
            // Nested repeats multiply: check the size before expanding, not after the memory is gone.
            if (flat.size() + group.size() * static_cast<size_t>(times - 1) > kMaxExpandedNotes)
                throw RecipeError(where + ": the repeats expand to more than " + std::to_string(kMaxExpandedNotes) +
                                  " notes");
            // One copy is already in flat, so only times - 1 are added. In "[C4/1 [E4/1]*2]*3" the
            // inner group makes three notes of the outer one, and two more copies make nine.
            for (int k = 1; k < times; ++k) flat.insert(flat.end(), group.begin(), group.end());
            continue;
        }
        flat.push_back(t);
    }
    if (!open.empty()) throw RecipeError(where + ": a \"[\" group is never closed");

    for (auto& t : flat) {
        auto slash = t.find('/');
        if (slash == std::string::npos || slash == 0)
            throw RecipeError(where + ": note \"" + t + "\" needs a length in beats, like C4/1 or r/0.5");
        std::string pitch = t.substr(0, slash);
        std::string rest = t.substr(slash + 1);
        double velocity = 1.0;
        auto at = rest.find('@');
        // Without an @ the position is npos, and substr then takes the whole rest as the length.
        std::string len = rest.substr(0, at);
        double beats = 0;
        try {
            size_t used = 0;
            beats = std::stod(len, &used);
            // stod stops at the first character it cannot use, so "1x" would pass as 1. Zero makes
            // the length check below refuse it.
            if (used != len.size()) beats = 0;
            if (at != std::string::npos) {
                std::string vel = rest.substr(at + 1);
                velocity = std::stod(vel, &used);
                // The empty error never leaves this function: the catch below replaces it with one
                // that names the token.
                if (used != vel.size() || velocity <= 0 || velocity > 2) throw RecipeError("");
            }
        } catch (...) {
            throw RecipeError(where + ": cannot read the length or velocity of \"" + t + "\"");
        }
        // Written as a negated condition so that a NaN length fails too.
        if (!(beats > 0 && beats <= 64)) throw RecipeError(where + ": length of \"" + t + "\" must be in (0, 64] beats");
        // A rest stores no note but still moves the beat on at the end of the loop.
        if (pitch != "r") {
            Note n;
            n.beat = beat;
            n.beats = beats;
            n.velocity = velocity;
            if (pitch == "x") {
                // A hit carries no frequencies.
                n.hit = true;
            } else {
                std::string p;
                // All pitches of a chord go into a single Note, so they share start, length and
                // velocity.
                std::istringstream chord(pitch);
                while (std::getline(chord, p, '+')) n.freqs.push_back(NoteFrequency(p, where));
            }
            notes.push_back(std::move(n));
        }
        beat += beats;
    }
    return beat;
}

Recipe LoadRecipe(const std::string& path) {
    std::string error;
    auto doc = lf::ReadJsonFile(path, error);
    if (!doc) throw RecipeError(error);
    json j = std::move(doc->root);
    Recipe r;
    r.file = path;
    r.name = std::filesystem::path(path).stem().string();
    // root refers to j and r.file, so both must be set before this line and stay in place while
    // parsing runs.
    Node root(j, r.file, "");
    root.AllowOnly({"kind", "description", "level", "seed", "tempo", "beats", "layers", "instruments", "tracks", "echo",
                    "reverb"});
    // The kind comes first because it picks the default and the limits of the level below.
    std::string kind = root.Text("kind", "");
    if (kind != "effect" && kind != "music") root.Fail("\"kind\" must be \"effect\" or \"music\"");
    r.music = kind == "music";
    r.description = root.Text("description", "");
    if (r.description.empty()) root.Fail("needs a \"description\" of what the sound is");
    r.level = r.music ? root.Number("level", kDefaultMusicLevel, kMusicLevelMin, kMusicLevelMax)
                      : root.Number("level", kDefaultEffectLevel, kEffectLevelMin, kEffectLevelMax);
    // The upper limit is the largest 32-bit value, which a double holds exactly.
    r.seed = static_cast<uint64_t>(root.Number("seed", 1, 0, 4294967295.0));
    r.tempo = root.Number("tempo", 120, 20, 400);
    const double spb = 60.0 / r.tempo;

    if (root.Has("layers"))
        for (auto& l : root.Field("layers").Items()) r.layers.push_back(ParseVoice(l, false));

    if (root.Has("instruments")) {
        Node insts = root.Field("instruments");
        // Instrument names are free, so AllowOnly cannot be used here and the object check has to
        // be made separately.
        insts.RequireObject();
        for (auto it = insts.value().begin(); it != insts.value().end(); ++it) {
            Node inst(it.value(), r.file, insts.Sub(it.key()));
            inst.AllowOnly({"layers"});
            Instrument out;
            for (auto& l : inst.Field("layers").Items()) out.layers.push_back(ParseVoice(l, true));
            if (out.layers.empty()) inst.Fail("needs at least one layer");
            r.instruments[it.key()] = std::move(out);
        }
    }
    if (root.Has("tracks")) {
        for (auto& t : root.Field("tracks").Items()) {
            t.AllowOnly({"instrument", "gain", "pan", "gate", "notes", "comment"});
            Track track;
            track.instrument = t.Text("instrument", "");
            // Catches a missing name as well as a wrong one.
            if (!r.instruments.count(track.instrument))
                t.Fail("instrument \"" + track.instrument + "\" is not defined under \"instruments\"");
            track.gain = t.Number("gain", 1, 0, 4);
            track.pan = t.Number("pan", 0, -1, 1);
            track.gate = t.Number("gate", 0.9, 0.05, 4);
            if (!t.Has("notes")) t.Fail("needs \"notes\"");
            Node notes = t.Field("notes");
            double beat = 0;
            if (notes.value().is_string()) {
                beat = ParseNotes(notes.value().get<std::string>(), beat, track.notes, r.file + ": " + notes.path());
            } else {
                // The beat runs on from line to line: after a first line of 4 beats the second
                // starts at beat 4. The path of each line goes along, so errors point to the right
                // one.
                for (auto& line : notes.Items()) {
                    if (!line.value().is_string()) line.Fail("expected a text of notes");
                    beat = ParseNotes(line.value().get<std::string>(), beat, track.notes, r.file + ": " + line.path());
                }
            }
            // Rests count towards the total, so silence at the end of a track has to be written
            // out as rests.
            track.totalBeats = beat;
            r.tracks.push_back(std::move(track));
        }
    }
    // An effect may use layers, tracks or both; music is narrowed to tracks below.
    if (r.layers.empty() && r.tracks.empty()) root.Fail("needs \"layers\" or \"tracks\"");

    if (r.music) {
        if (!root.Has("beats")) root.Fail("a music loop needs its length in \"beats\"");
        r.beats = root.Number("beats", 0, 1, 4096);
        if (!r.layers.empty()) root.Field("layers").Fail("a music loop is made of tracks only");
        // The tolerance absorbs rounding: ten notes of 0.1 beats do not add up to exactly 1 in
        // binary. A real mismatch is refused, because the tracks would no longer line up when the
        // loop restarts.
        for (size_t i = 0; i < r.tracks.size(); ++i)
            if (std::abs(r.tracks[i].totalBeats - r.beats) > 1e-6) {
                std::ostringstream s;
                s << r.file << ": tracks[" << i << "].notes: add up to " << r.tracks[i].totalBeats
                  << " beats, the loop is " << r.beats << "; every track must fill the loop exactly";
                throw RecipeError(s.str());
            }
    } else if (root.Has("beats")) {
        root.Field("beats").Fail("only music loops have a length in beats");
    }
    if (root.Has("echo")) ParseEcho(root.Field("echo"), spb, r.echo);
    if (root.Has("reverb")) ParseReverb(root.Field("reverb"), r.reverb);
    return r;
}

}  // namespace synth
