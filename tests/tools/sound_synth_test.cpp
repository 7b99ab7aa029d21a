// The synthesiser as the build runs it: it renders a recipe the same way
// every time, and it refuses (non-zero exit, a message naming the file and
// the field or rule, no clip left behind) every recipe that breaks a rule.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/sound_test_support.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

const std::string kSynth = std::string(LF_BINARY_DIR) + "/bin/synth";

// The process id keeps test processes that run side by side out of each other's files. Creating a
// folder that already exists is no error, so every helper can call this freely.
std::string TempDir() {
    fs::path d = fs::temp_directory_path() / ("lf_sound_synth_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d.string();
}

// Removes the scratch folder once all tests have run.
class ScratchCleanup : public ::testing::Environment {
public:
    // The error_code overload reports failure without throwing, and a folder that was never
    // created is fine. The path must stay the same as the one TempDir builds.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(fs::temp_directory_path() / ("lf_sound_synth_" + std::to_string(::getpid())), ec);
    }
};
// Registered during static initialisation, hence before main runs the tests. GoogleTest takes
// ownership of the object, so it must not be deleted here.
const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

// A file that cannot be opened yields an empty string rather than an error, so callers comparing
// contents must rule out empty results themselves.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct SynthRun {
    int exitCode;
    std::string errors;
};

SynthRun Render(const std::string& recipe, const std::string& out) {
    const std::string err = TempDir() + "/stderr.txt";
    const std::string cmd = "'" + kSynth + "' render '" + recipe + "' '" + out + "' 2>'" + err + "'";
    int status = std::system(cmd.c_str());
    // A run that did not exit normally becomes -1, which cannot be mistaken for success.
    return SynthRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(err)};
}

TEST(SoundSynth, RendersARecipeIdenticallyEveryTime) {
    ASSERT_TRUE(fs::exists(kSynth)) << kSynth;
    for (const char* cue : {"HeroCut", "Bomb", "BackgroundHome"}) {
        const std::string a = TempDir() + "/a.wav", b = TempDir() + "/b.wav";
        ASSERT_EQ(Render(soundtest::RecipePath(cue), a).exitCode, 0) << cue;
        ASSERT_EQ(Render(soundtest::RecipePath(cue), b).exitCode, 0) << cue;
        const std::string first = ReadFile(a);
        // A plain WAV header takes 44 bytes, so this demands actual samples and keeps two empty
        // reads from passing as identical.
        EXPECT_GT(first.size(), 44u);
        EXPECT_EQ(first, ReadFile(b)) << cue << " renders differently on a second run";
        EXPECT_EQ(first, ReadFile(soundtest::ClipPath(cue))) << cue << " differs from the clip the build rendered";
    }
}

struct Broken {
    const char* fixture;
    const char* complaint;  // part of the message
};

void PrintTo(const Broken& b, std::ostream* os) { *os << b.fixture; }

class SoundSynthRefuses : public ::testing::TestWithParam<Broken> {};

TEST_P(SoundSynthRefuses, TheBrokenRecipe) {
    const std::string recipe = std::string(LF_FIXTURE_DIR) + "/sounds/" + GetParam().fixture + ".json";
    const std::string out = TempDir() + "/" + GetParam().fixture + ".wav";
    { std::ofstream(out) << "an older clip"; }
    // The output path already holds an older clip, so the last check proves that a refused render
    // removes it, not merely that nothing was written.
    SynthRun run = Render(recipe, out);
    EXPECT_NE(run.exitCode, 0);
    // Checking the message as well as the exit code means a crash, or a refusal for some other
    // reason, does not count as the expected one.
    EXPECT_NE(run.errors.find(recipe), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(GetParam().complaint), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(out)) << "a failed render leaves no clip behind";
}

// Each fixture name serves as recipe file, output file and test name, so it must be unique and
// limited to letters, digits and underscores. The octave 4294967300 is 2^32 + 4, which wrapped to
// 32 bits would become the valid note C4. Likewise 1e400 lies beyond the largest double, about
// 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, SoundSynthRefuses,
    ::testing::Values(Broken{"unknown_field", "layers[0].gian: unknown field"},
                      Broken{"spiky", "exceeds -1.0 dBFS"},
                      Broken{"harsh", "too harsh"},
                      Broken{"too_long", "effects must end within 2.9 s"},
                      Broken{"silent", "silence"},
                      Broken{"loud_level", "level: must lie in [-20, -12]"},
                      Broken{"short_loop", "music loops need at least 20.0 s"},
                      Broken{"gap_loop", "tracks[0].notes: add up to 47 beats, the loop is 48"},
                      Broken{"bad_note", "\"H4\" is not a note name"},
                      Broken{"octave_overflow", "\"C4294967300\" is not a note name"},
                      Broken{"repeat_bomb", "the repeats expand to more than 65536 notes"},
                      Broken{"number_overflow", "the number '1e400' is outside the range of a double"},
                      Broken{"deep_nesting", "nested deeper than 64 levels"}),
    [](const auto& info) { return std::string(info.param.fixture); });

}  // namespace
}  // namespace lf
