/*
 * Checks sound length reading, audio sources and the SDL mixer backend with small files built byte
 * by byte in a temporary folder. The length tests write WAV and Ogg headers whose duration is
 * known and compare it with what the reader reports. The source tests run a headless engine whose
 * null backend records the plays, so they can count sounds and voices without a device. The last
 * test uses the real mixer on a dummy driver, and a global environment removes the folder at the
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/scene/GameObject.h"

using namespace lf;

namespace {

// These helpers write the lowest byte first, as WAV and Ogg require, whatever the byte order of
// the machine. For example, 312 is 0x0138 and is written as 38 01.
void Put16(std::string& s, uint16_t v) { s.append({char(v & 0xFF), char(v >> 8)}); }
void Put32(std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF)); }
void Put64(std::string& s, uint64_t v) { for (int i = 0; i < 8; ++i) s.push_back(char((v >> (8 * i)) & 0xFF)); }

// The process id keeps test processes running at the same time apart. Repeated calls are fine,
// since create_directories accepts a folder that already exists.
std::string TempDir() {
    auto dir = std::filesystem::temp_directory_path() / ("lf_audio_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A mono 16-bit tone of `seconds`.
std::string WriteWav(const std::string& name, double seconds, uint32_t rate = 22050) {
    // Rounds to whole frames: 0.25 s at 22050 gives 5512.5, so 5513 frames, or about 0.25002 s.
    // The tests' tolerance of 1e-4 allows for this.
    uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
    std::string s = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
    // data header make 36, plus two bytes per frame.
    Put32(s, 36 + frames * 2);
    s += "WAVEfmt ";
    // The 16-byte format chunk: PCM, one channel, the sample rate, bytes per second, bytes per
    // frame and bits per sample. The rate times 2 and the 2 after it follow from mono 16-bit
    // samples and must change with them.
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, 1);
    Put32(s, rate);
    Put32(s, rate * 2);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, frames * 2);
    // The sine goes through int16_t first because converting a negative floating-point value
    // straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < frames; ++i) Put16(s, static_cast<uint16_t>(int16_t(8000 * std::sin(i * 0.05))));
    std::string path = TempDir() + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // caller reads it.
    std::ofstream(path, std::ios::binary) << s;
    return path;
}

// An Ogg page with one packet.
std::string OggPage(uint64_t granule, const std::string& packet, uint8_t flags) {
    std::string s = "OggS";
    s.push_back(0);
    s.push_back(char(flags));
    Put64(s, granule);
    Put32(s, 1);  // serial
    Put32(s, 0);  // sequence
    Put32(s, 0);  // checksum (not checked by the length reader)
    // One segment, whose length is the next byte. The packet must stay under 255 bytes, because a
    // segment of 255 means that the packet continues in another one.
    s.push_back(1);
    s.push_back(char(packet.size()));
    return s + packet;
}

std::string WriteOgg(const std::string& name, const std::string& idPacket, uint64_t lastGranule) {
    // Flag 2 marks the first page of the stream and 4 the last. The middle page's granule of 1000
    // differs from the last one, so taking the length from the wrong page would show.
    std::string s = OggPage(0, idPacket, 2) + OggPage(1000, std::string(40, 'x'), 0) +
                    OggPage(lastGranule, std::string(30, 'y'), 4);
    std::string path = TempDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << s;
    return path;
}

// Removes the files the tests wrote.
class TempFiles : public ::testing::Environment {
public:
    void TearDown() override {
        // With an error code passed in, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(TempDir(), ec);
    }
};
// Registration happens while globals are initialised, before the tests run. GoogleTest takes
// ownership of the object, so nothing here deletes it.
const auto* const kTempFiles = ::testing::AddGlobalTestEnvironment(new TempFiles);

TEST(SoundFileLength, WavAndOggHeaders) {
    EXPECT_NEAR(ReadSoundFileLength(WriteWav("quarter.wav", 0.25)), 0.25, 1e-4);
    // The escape ends at "v", which is not a hex digit, so this is byte 1 followed by "vorbis".
    std::string vorbis = "\x01vorbis";
    Put32(vorbis, 0);   // version
    vorbis.push_back(2);  // channels
    Put32(vorbis, 44100);
    vorbis += std::string(16, '\0');
    // The last granule counts samples: 132300 at 44100 a second is 3 s.
    EXPECT_NEAR(ReadSoundFileLength(WriteOgg("music.ogg", vorbis, 44100 * 3)), 3.0, 1e-6);
    std::string opus = "OpusHead";
    opus.push_back(1);
    opus.push_back(2);
    // Opus granules count at 48 kHz and include the pre-skip, so the length is (96312 - 312) /
    // 48000 = 2 s.
    Put16(opus, 312);  // pre-skip
    Put32(opus, 48000);
    opus += std::string(4, '\0');
    EXPECT_NEAR(ReadSoundFileLength(WriteOgg("voice.ogg", opus, 48000 * 2 + 312)), 2.0, 1e-6);
    std::string junk = TempDir() + "/junk.wav";
    std::ofstream(junk) << "not a sound";
    // Unrecognised content and a missing file both give a length of 0.
    EXPECT_EQ(ReadSoundFileLength(junk), 0);
    EXPECT_EQ(ReadSoundFileLength(TempDir() + "/missing.ogg"), 0);
}

// Clips longer than the part of a file the reader looks at first: the length still comes from the
// header (and the last Ogg page), also when a chunk ahead of the samples pushes them far in or the
// file is cut short.
TEST(SoundFileLength, LargeFilesReadOnlyWhereTheLengthLies) {
    EXPECT_NEAR(ReadSoundFileLength(WriteWav("long.wav", 3.0)), 3.0, 1e-4);

    std::ifstream in(WriteWav("tagged_src.wav", 2.0), std::ios::binary);
    const std::string wav((std::istreambuf_iterator<char>(in)), {});
    std::string list = "LIST";
    Put32(list, 100000);
    list += std::string(100000, 't');
    // Offset 36 is the end of the format chunk (12 + 24 bytes), so the extra chunk pushes the data
    // header 100008 bytes further in. Its even size needs no padding byte.
    std::string tagged = wav.substr(0, 36) + list + wav.substr(36);
    const std::string taggedPath = TempDir() + "/tagged.wav";
    std::ofstream(taggedPath, std::ios::binary) << tagged;
    EXPECT_NEAR(ReadSoundFileLength(taggedPath), 2.0, 1e-4);

    const std::string cutPath = TempDir() + "/cut.wav";
    // Keeps the 44-byte header and one second of samples. The data chunk still claims two seconds,
    // so the result of 1 s has to come from the bytes present.
    std::ofstream(cutPath, std::ios::binary) << wav.substr(0, 44 + 22050 * 2);  // one of its two seconds
    EXPECT_NEAR(ReadSoundFileLength(cutPath), 1.0, 1e-4);

    std::string vorbis = "\x01vorbis";
    Put32(vorbis, 0);
    vorbis.push_back(2);
    Put32(vorbis, 44100);
    vorbis += std::string(16, '\0');
    std::string ogg = OggPage(0, vorbis, 2);
    // Each page takes 28 bytes of header and 200 of packet, so 2000 of them make 456000 bytes,
    // well over the 256 KiB asserted below.
    for (int i = 0; i < 2000; ++i) ogg += OggPage(1000 + i, std::string(200, 'm'), 0);
    ogg += OggPage(44100 * 7, std::string(30, 'y'), 4);
    const std::string oggPath = TempDir() + "/long.ogg";
    std::ofstream(oggPath, std::ios::binary) << ogg;
    ASSERT_GT(ogg.size(), 256u * 1024);
    EXPECT_NEAR(ReadSoundFileLength(oggPath), 7.0, 1e-6);
}

class AudioTest : public ::testing::Test {
protected:
    // The order of these members matters: audio is made from engine and null from audio, and
    // members are initialised in the order they are declared.
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
    AudioSystem* audio = AudioSystem::Install(engine);
    NullAudioBackend* null = audio->nullBackend();

    AudioSource* Source(const std::string& name, bool loop) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->loop = loop;
        return s;
    }
};

TEST_F(AudioTest, HeadlessEngineUsesTheRecordingNullBackend) {
    ASSERT_NE(null, nullptr);
    EXPECT_STREQ(audio->backend().name(), "null");
}

TEST_F(AudioTest, TwoOneShotsInTheSameFrameBothPlay) {
    auto* fx = Source("onceAudio", false);
    auto hit = audio->LoadClip(WriteWav("hit.wav", 0.3));
    auto cut = audio->LoadClip(WriteWav("cut.wav", 0.3));
    fx->PlayOneShot(hit);
    fx->PlayOneShot(cut);
    fx->PlayOneShot(hit);
    engine.StepFrames(1);
    // The count is of sounds started, so it stays at 2 after they end, unlike PlayingOneShots.
    EXPECT_EQ(null->CountPlayed(hit->name()), 2);
    EXPECT_EQ(null->CountPlayed(cut->name()), 1);
    EXPECT_EQ(fx->PlayingOneShots(), 3) << "one-shots overlap instead of cutting each other off";
    engine.RunFor(0.4);
    EXPECT_EQ(fx->PlayingOneShots(), 0) << "each ends after its clip's length";
}

TEST_F(AudioTest, MusicLoopsPausesResumesAndRestartsFromTheBeginning) {
    auto* music = Source("backgroundAudio", true);
    music->clip = audio->LoadClip(WriteWav("theme.wav", 0.5));
    music->Play();
    engine.RunFor(2);
    EXPECT_TRUE(music->isPlaying()) << "a looping clip outlasts its length";
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(music->isPaused());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());
    music->Play();
    // The two starts are the two Play calls. UnPause carries on with the old voice and adds none.
    EXPECT_EQ(null->CountPlayed(music->clip->name()), 2);
    EXPECT_EQ(null->ActiveVoices(), 1) << "restarting replaces the voice, it does not add one";
    // A non-looping main voice ends.
    music->loop = false;
    music->Play();
    engine.RunFor(0.6);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, MuteVolumeAndMissingFilesAreRecordedSilently) {
    auto* fx = Source("fx", false);
    fx->SetVolume(0.5f);
    auto clip = audio->LoadClip("sounds/NotGenerated.wav");
    EXPECT_TRUE(clip->file().empty());
    fx->PlayOneShot(clip, 0.5f);
    ASSERT_EQ(null->played().size(), 1u);
    // The source's volume multiplies the one-shot's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(null->played()[0].volume, 0.25f);
    fx->SetMute(true);
    fx->PlayOneShot(clip);
    // A muted sound is still started and recorded, but at volume 0.
    EXPECT_FLOAT_EQ(null->played()[1].volume, 0);
    EXPECT_EQ(audio->LoadClip("sounds/NotGenerated.wav"), clip) << "clips load once";
}

TEST_F(AudioTest, DisablingTheSourceStopsItsSounds) {
    auto* music = Source("music", true);
    music->clip = audio->LoadClip(WriteWav("bgm.wav", 1.0));
    music->Play();
    // One source can hold its main voice and one-shots together, so there are two voices for the
    // deactivation to stop.
    music->PlayOneShot(music->clip);
    EXPECT_EQ(null->ActiveVoices(), 2);
    music->gameObject().SetActive(false);
    EXPECT_EQ(null->ActiveVoices(), 0);
}

// The real mixer on SDL's dummy driver: no speakers needed.
TEST(SdlMixerBackend, OverlappingEffectsOnTheDummyDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable is set before Open because SDL reads it when audio is initialised.
    SdlMixerBackend mixer;
    std::string error;
    if (!mixer.Open(2, &error)) GTEST_SKIP() << "no dummy audio driver: " << error;
    AudioClip clip("tone", WriteWav("tone.wav", 0.5));
    ASSERT_TRUE(mixer.Load(clip));
    EXPECT_NEAR(clip.length(), 0.5, 0.01);
    auto a = mixer.Play(clip, 1, false);
    auto b = mixer.Play(clip, 1, false);
    auto c = mixer.Play(clip, 1, true);  // more than the two channels asked for: the pool grows
    EXPECT_TRUE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
    EXPECT_TRUE(mixer.IsPlaying(c));
    mixer.Pause(c);
    EXPECT_TRUE(mixer.IsPaused(c));
    mixer.Stop(a);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
    // Voice b is still playing here, so this shows that unloading a clip also ends its voices.
    mixer.Unload(clip);
    EXPECT_FALSE(mixer.IsPlaying(b));
    AudioClip missing("missing", TempDir() + "/none.ogg");
    EXPECT_FALSE(mixer.Load(missing));
}

}  // namespace
