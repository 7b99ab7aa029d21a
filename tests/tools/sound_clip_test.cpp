// Every rendered clip: decodes, has a sane length, stays under full scale and
// at the loudness the sound rules set, starts and ends without a click, and
// the music loops join seamlessly.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <map>

#include "game/core/SoundType.h"
#include "tools/sound_test_support.h"

namespace lf {
namespace {

using soundtest::Wav;

// The rules the synthesiser enforces: effects about -16 dB gated loudness
// (10 ms blocks), music about -20 dB (400 ms blocks), peaks at most -1 dBFS.
// The windows here allow for the 16-bit rounding.
constexpr double kEffectLoudnessMin = -20.2, kEffectLoudnessMax = -11.8;
constexpr double kMusicLoudnessMin = -23.2, kMusicLoudnessMax = -16.8;
constexpr double kPeakMaxDbfs = -0.9;

const Wav& Clip(SoundType cue) {
    static std::map<SoundType, Wav> cache;
    auto it = cache.find(cue);
    if (it == cache.end()) {
        Wav w;
        std::string error;
        if (!soundtest::ReadWav(soundtest::ClipPath(ToString(cue)), w, error)) w = Wav{};
        it = cache.emplace(cue, std::move(w)).first;
    }
    return it->second;
}

// Empty when the clip loops cleanly: no jump at the seam bigger than the
// loop's own largest steps, and the tails that ring past the end sound again
// at the start instead of breaking off.
std::string LoopSeamProblem(const Wav& w) {
    const size_t n = w.Frames();
    if (n < 4096) return "too short to loop";
    for (int c = 0; c < w.channels; ++c) {
        std::vector<float> steps;
        steps.reserve(n);
        for (size_t i = 0; i + 1 < n; ++i)
            steps.push_back(std::abs(w.samples[(i + 1) * w.channels + c] - w.samples[i * w.channels + c]));
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000), steps.end());
        const float p999 = steps[steps.size() * 999 / 1000];
        const float seam = std::abs(w.samples[c] - w.samples[(n - 1) * w.channels + c]);
        if (seam > p999)
            return "channel " + std::to_string(c) + " jumps by " + std::to_string(seam) + " at the seam (99.9% of steps are below " +
                   std::to_string(p999) + ")";
    }
    const size_t win = static_cast<size_t>(0.005 * w.sampleRate) * w.channels;
    double head = 0, tail = 0;
    for (size_t i = 0; i < win; ++i) {
        head += double(w.samples[i]) * w.samples[i];
        tail += double(w.samples[w.samples.size() - 1 - i]) * w.samples[w.samples.size() - 1 - i];
    }
    if (soundtest::Db(head) < soundtest::Db(tail) - 10.0) return "the sound breaks off at the seam (the start is much quieter than the end)";
    return {};
}

class SoundClip : public ::testing::TestWithParam<int> {
protected:
    SoundType cue() const { return static_cast<SoundType>(GetParam()); }
    const Wav& wav() const { return Clip(cue()); }
};

TEST_P(SoundClip, DecodesAs16BitPcmAt44100) {
    Wav w;
    std::string error;
    ASSERT_TRUE(soundtest::ReadWav(soundtest::ClipPath(ToString(cue())), w, error))
        << soundtest::ClipPath(ToString(cue())) << ": " << error << " (is the 'sound_clips' target built?)";
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.sampleRate, 44100);
    if (IsMusic(cue()))
        EXPECT_TRUE(w.channels == 1 || w.channels == 2);
    else
        EXPECT_EQ(w.channels, 1) << "effects are mono";
}

TEST_P(SoundClip, LastsASaneTime) {
    ASSERT_GT(wav().Frames(), 0u);
    if (IsMusic(cue())) {
        EXPECT_GE(wav().Seconds(), 20.0);
        EXPECT_LE(wav().Seconds(), 120.0);
    } else {
        EXPECT_GT(wav().Seconds(), 0.015);
        EXPECT_LT(wav().Seconds(), 3.0);
    }
}

TEST_P(SoundClip, NeverClipsAndSitsAtItsLoudness) {
    ASSERT_GT(wav().Frames(), 0u);
    EXPECT_LE(soundtest::PeakDbfs(wav()), kPeakMaxDbfs);
    int fullScale = 0;
    for (float s : wav().samples) fullScale += std::abs(s) >= 32767.0f / 32768.0f;
    EXPECT_EQ(fullScale, 0);
    if (IsMusic(cue())) {
        double l = soundtest::GatedLoudness(wav(), 0.4);
        EXPECT_GE(l, kMusicLoudnessMin);
        EXPECT_LE(l, kMusicLoudnessMax);
    } else {
        double l = soundtest::GatedLoudness(wav(), 0.01);
        EXPECT_GE(l, kEffectLoudnessMin);
        EXPECT_LE(l, kEffectLoudnessMax);
    }
    double mean = 0;
    for (float s : wav().samples) mean += s;
    EXPECT_LT(std::abs(mean / static_cast<double>(wav().samples.size())), 0.002) << "DC offset";
}

TEST_P(SoundClip, JoinsWithoutAClick) {
    const Wav& w = wav();
    ASSERT_GT(w.Frames(), 2u);
    if (IsMusic(cue())) {
        EXPECT_EQ(LoopSeamProblem(w), "");
    } else {
        // An effect starts from silence and dies away to it.
        EXPECT_LT(std::abs(w.samples.front()), 0.01f);
        EXPECT_LT(std::abs(w.samples.back()), 0.001f);
        float tailPeak = 0;
        for (size_t i = w.samples.size() - std::min<size_t>(w.samples.size(), 88); i < w.samples.size(); ++i)
            tailPeak = std::max(tailPeak, std::abs(w.samples[i]));
        EXPECT_LT(tailPeak, 0.02f) << "the sound is cut off instead of dying away";
    }
}

INSTANTIATE_TEST_SUITE_P(AllCues, SoundClip, ::testing::Range(0, kSoundTypeCount),
                         [](const auto& info) { return std::string(ToString(static_cast<SoundType>(info.param))); });

// The seam check itself must catch the faults it is there for.
TEST(LoopSeamCheck, CatchesAJumpAndATailThatBreaksOff) {
    Wav w;
    w.channels = 1;
    w.sampleRate = 44100;
    w.format = 1;
    w.bits = 16;
    const size_t n = 2 * 44100;
    // Bursts of a 440.5 Hz tone every 0.5 s that ring for 0.8 s, rendered
    // without wrapping: the last one is cut off at the end.
    w.samples.assign(n, 0.0f);
    for (size_t start = 0; start < n; start += n / 4)
        for (size_t i = 0; i < static_cast<size_t>(0.8 * 44100) && start + i < n; ++i)
            w.samples[start + i] += 0.3f * std::sin(2 * M_PI * 440.5 * i / 44100.0) * std::exp(-3.0 * i / 44100.0);
    EXPECT_NE(LoopSeamProblem(w), "");

    // The same bursts with the tails wrapped onto the start loop cleanly.
    Wav wrapped = w;
    wrapped.samples.assign(n, 0.0f);
    for (size_t start = 0; start < n; start += n / 4)
        for (size_t i = 0; i < static_cast<size_t>(0.8 * 44100); ++i)
            wrapped.samples[(start + i) % n] += 0.3f * std::sin(2 * M_PI * 440.5 * i / 44100.0) * std::exp(-3.0 * i / 44100.0);
    EXPECT_EQ(LoopSeamProblem(wrapped), "");

    // A loop that fades to silence and starts loud breaks off too.
    Wav faded = wrapped;
    for (size_t i = 0; i < 2000; ++i) faded.samples[i] = 0.0f;
    EXPECT_NE(LoopSeamProblem(faded), "");
}

// The game plays the clips through SDL_mixer; on SDL's dummy driver that
// needs no sound card.
TEST(SoundClips, EveryClipDecodesThroughSdlMixer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no SDL audio: " << SDL_GetError();
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_Quit();
        GTEST_SKIP() << "no dummy audio device: " << Mix_GetError();
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
    const double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    for (int i = 0; i < kSoundTypeCount; ++i) {
        auto cue = static_cast<SoundType>(i);
        Mix_Chunk* chunk = Mix_LoadWAV(soundtest::ClipPath(ToString(cue)).c_str());
        ASSERT_NE(chunk, nullptr) << ToString(cue) << ": " << Mix_GetError();
        EXPECT_NEAR(chunk->alen / bytesPerSecond, Clip(cue).Seconds(), 0.01) << ToString(cue);
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_Quit();
}

}  // namespace
}  // namespace lf
