// What the clips sound like, measured: we cannot listen in a test, but a coin
// must ring bright and die fast, a bear's death must be long, low and noisy,
// a power-up must rise. Each row states the character its recipe is after.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

#include "game/core/SoundType.h"
#include "tools/sound_test_support.h"

namespace lf {
namespace {

using soundtest::Profile;

// Default for upper limits: every finite measurement is below infinity, so a row that leaves a
// maximum out sets no limit there, yet a NaN still fails the comparison.
constexpr double kNone = std::numeric_limits<double>::infinity();

// One row of the table below. The defaults make each check pass or be skipped, so a row states
// only what matters for its cue. Designated initialisers must follow the declaration order, so a
// new field has to be placed where the existing rows still name their fields in sequence.
struct Expect {
    std::string_view cue;
    std::string_view character;
    double secondsMin = 0, secondsMax = kNone;
    double centroidMin = 0, centroidMax = kNone;  // Hz
    double noiseMin = 0, noiseMax = kNone;        // ~0 pure tones .. ~0.5 noise
    // Only the sign is used. Zero skips the check, and a non-zero value asks for a change of more
    // than a factor of 1.1 between the start and the end.
    int pitch = 0;                                // +1 ends higher, -1 ends lower
    int brightness = 0;                           // +1 second half brighter, -1 darker
    double tailMaxDb = kNone;                     // last tenth relative to the loudest moment
    double peakBySeconds = kNone;                 // loudest moment no later than this
};

// GoogleTest finds this overload by argument-dependent lookup and prints the cue name for the
// parameter instead of a raw dump of the struct's bytes.
void PrintTo(const Expect& e, std::ostream* os) { *os << e.cue; }

// The cue string does double duty: it selects the clip to read and becomes the suffix of the test
// name. It must therefore match a rendered clip, appear only once and hold only characters
// GoogleTest accepts in names. Read a row as a set of limits that must all hold: HeroCut may last
// at most 0.8 s, needs a centroid from 2000 to 6500 Hz and a noisiness of at least 0.15, and must
// end both lower and darker than it began.
const Expect kExpectations[] = {
    {.cue = "ButtonClick", .character = "a click: over at once", .secondsMax = 0.1, .tailMaxDb = -30},
    {.cue = "Spintick", .character = "a tiny tick", .secondsMax = 0.06, .tailMaxDb = -30},
    {.cue = "CoinCollect", .character = "coin: bright pitched bling rising, fast decay", .secondsMax = 0.6,
     .centroidMin = 1200, .noiseMax = 0.1, .pitch = +1, .tailMaxDb = -25},
    {.cue = "CoinMove", .character = "coin flying: a high ding", .secondsMax = 0.5, .centroidMin = 2000, .noiseMax = 0.1,
     .tailMaxDb = -25},
    {.cue = "OpenPopup", .character = "popup: a short pop gliding up", .secondsMax = 0.4, .pitch = +1},
    {.cue = "HeroDrag", .character = "lifted: a rising whoosh", .secondsMax = 0.4, .pitch = +1},
    {.cue = "HeroCut", .character = "sword cut: a bright whoosh sweeping down", .secondsMax = 0.8, .centroidMin = 2000,
     .centroidMax = 6500, .noiseMin = 0.15, .pitch = -1, .brightness = -1},
    {.cue = "HeroCut2", .character = "sword cut: a bright whoosh sweeping down", .secondsMax = 0.8, .centroidMin = 2000,
     .centroidMax = 6500, .noiseMin = 0.15, .pitch = -1, .brightness = -1},
    {.cue = "HeroCut3", .character = "big sword slash", .secondsMax = 0.9, .centroidMin = 2000, .centroidMax = 6500,
     .noiseMin = 0.15},
    {.cue = "EnemyCut", .character = "enemy sword: a duller whoosh down", .secondsMax = 0.8, .centroidMin = 1500,
     .centroidMax = 5000, .noiseMin = 0.15, .pitch = -1},
    {.cue = "HeroHit", .character = "blunt blow: short, noisy, not bright", .secondsMax = 0.5, .centroidMax = 2000,
     .noiseMin = 0.25, .peakBySeconds = 0.15},
    {.cue = "HeroHit2", .character = "blunt blow", .secondsMax = 0.5, .centroidMax = 2000, .noiseMin = 0.25},
    {.cue = "HeroHit3", .character = "blunt blow", .secondsMax = 0.5, .centroidMax = 2000, .noiseMin = 0.25},
    {.cue = "EnemyHit", .character = "blunt blow", .secondsMax = 0.5, .centroidMax = 2000, .noiseMin = 0.25},
    {.cue = "Gloves", .character = "padded punch: dull", .secondsMax = 0.5, .centroidMax = 1200, .noiseMin = 0.2},
    {.cue = "BearDie", .character = "bear's death: long, low, noisy, sinking", .secondsMin = 1.0, .centroidMax = 900,
     .noiseMin = 0.4, .brightness = -1},
    {.cue = "BearStart", .character = "bear's roar: low and rough", .secondsMin = 0.6, .centroidMax = 1500, .noiseMin = 0.25},
    {.cue = "DragonDie", .character = "dragon's death: a long falling roar", .secondsMin = 1.2, .centroidMax = 1500,
     .noiseMin = 0.4, .brightness = -1},
    {.cue = "DragonStart", .character = "dragon: wing beats and a roar", .secondsMin = 1.0, .centroidMax = 1500,
     .noiseMin = 0.4},
    {.cue = "YetiDie", .character = "yeti's death: long, low, noisy", .secondsMin = 1.0, .centroidMax = 900, .noiseMin = 0.4},
    {.cue = "Bomb", .character = "explosion: at once, low, noisy, rumbling away", .secondsMin = 0.7, .centroidMax = 1300,
     .noiseMin = 0.4, .brightness = -1, .peakBySeconds = 0.1},
    {.cue = "BombGoblin", .character = "fuse then blast", .secondsMin = 0.8, .noiseMin = 0.4},
    {.cue = "BlockWallBreak", .character = "stone crash: noisy and low", .centroidMax = 1300, .noiseMin = 0.4,
     .peakBySeconds = 0.1},
    {.cue = "OpenChest", .character = "chest: creak, then a sparkle", .secondsMin = 0.8, .secondsMax = 2.5, .brightness = +1},
    {.cue = "Win", .character = "win: tonal fanfare ending bright", .secondsMin = 1.0, .noiseMax = 0.15, .brightness = +1},
    {.cue = "Lose", .character = "lose: dark falling trombone", .secondsMin = 1.0, .centroidMax = 800, .pitch = -1},
    {.cue = "HeroUpLevel", .character = "power up: rising", .pitch = +1, .brightness = +1},
    {.cue = "HeroDownLevel", .character = "power down: falling", .pitch = -1, .brightness = -1},
    {.cue = "TowerLevelUp", .character = "tower grows: rising", .pitch = +1, .brightness = +1},
    {.cue = "IntroHeroJump", .character = "jump: gliding up", .secondsMax = 0.5, .pitch = +1},
    {.cue = "IntroHeroFall", .character = "fall: a long whistle down", .secondsMin = 1.0, .noiseMax = 0.1, .pitch = -1},
    {.cue = "LuckySpinHit", .character = "prize: a bell", .centroidMin = 1500, .noiseMax = 0.05},
    {.cue = "BuildItemDone", .character = "built: chiming arpeggio", .centroidMin = 1500, .noiseMax = 0.05, .pitch = +1},
    {.cue = "PickShield", .character = "shield: a ringing metal clang", .noiseMax = 0.05},
    {.cue = "PickKey", .character = "keys: high metallic clinks", .secondsMax = 0.6, .centroidMin = 2500, .noiseMax = 0.1},
    {.cue = "HeroPickSword", .character = "sword drawn: a steel ring", .centroidMin = 2000, .noiseMax = 0.1},
    {.cue = "FireDie", .character = "flame out: a steam hiss", .centroidMin = 2000, .noiseMin = 0.35},
    {.cue = "HeroDie", .character = "hero falls: a groan sinking", .secondsMin = 0.8, .pitch = -1},
    {.cue = "EnemyDogDie", .character = "dog: high yelps", .centroidMin = 600, .pitch = -1},
    {.cue = "EnemyGoblinDie", .character = "goblin: a squeal falling", .pitch = -1},
    {.cue = "IntroPrincessScare", .character = "scream: high, voiced, rising", .centroidMin = 800, .noiseMax = 0.1, .pitch = +1},
    {.cue = "IntroWolfStart", .character = "howl: long and tonal", .secondsMin = 1.2, .noiseMax = 0.1},
};

class SoundCharacter : public ::testing::TestWithParam<Expect> {};

// Reads one clip, reduces it to a profile of measurements and holds that against the row. The
// limits use EXPECT, so a single run reports every trait that is off, which helps when tuning a
// recipe.
TEST_P(SoundCharacter, SoundsLikeItsName) {
    const Expect& e = GetParam();
    soundtest::Wav w;
    std::string error;
    // An unreadable clip stops the test here, since measuring an empty one would only bury the
    // real error under misleading failures.
    ASSERT_TRUE(soundtest::ReadWav(soundtest::ClipPath(e.cue), w, error)) << error;
    const Profile p = soundtest::Analyse(w);
    // Adds the cue and its described character to each failure below, so a bare number can be read
    // against the sound that was wanted.
    SCOPED_TRACE(std::string(e.cue) + ": " + std::string(e.character));
    EXPECT_GE(p.seconds, e.secondsMin);
    EXPECT_LE(p.seconds, e.secondsMax);
    EXPECT_GE(p.centroidHz, e.centroidMin);
    EXPECT_LE(p.centroidHz, e.centroidMax);
    EXPECT_GE(p.noisiness, e.noiseMin);
    EXPECT_LE(p.noisiness, e.noiseMax);
    // The 10% margin keeps small measuring wobble from counting as a glide: a sound starting at
    // 400 Hz must end above 440 Hz to rise.
    if (e.pitch > 0) {
        EXPECT_GT(p.endPitchHz, p.startPitchHz * 1.1) << "should rise";
    }
    // Dividing mirrors the rising case, so the same interval is asked for in both directions: from
    // 440 Hz the end must lie below 400 Hz.
    if (e.pitch < 0) {
        EXPECT_LT(p.endPitchHz, p.startPitchHz / 1.1) << "should fall";
    }
    // Brightness compares the early and late centroids with the same 1.1 factor, independently of
    // pitch, because a noisy sound can darken without having a clear note that falls.
    if (e.brightness > 0) {
        EXPECT_GT(p.lateCentroidHz, p.earlyCentroidHz * 1.1) << "should end brighter";
    }
    if (e.brightness < 0) {
        EXPECT_LT(p.lateCentroidHz, p.earlyCentroidHz / 1.1) << "should end darker";
    }
    // The tail is in decibels relative to the loudest moment, so a limit of -30 demands that the
    // end be at least 30 dB below it. Lower values mean a faster decay.
    EXPECT_LE(p.tailDb, e.tailMaxDb);
    EXPECT_LE(p.peakTime, e.peakBySeconds);
}

INSTANTIATE_TEST_SUITE_P(Cues, SoundCharacter, ::testing::ValuesIn(kExpectations),
                         [](const auto& info) { return std::string(info.param.cue); });

// Note starts per second: a rise of 6 dB within 20 ms of the high-passed
// energy, at most one per 50 ms.
double OnsetsPerSecond(const soundtest::Wav& w) {
    const std::vector<float> x = w.Mono();
    // Blocks of 10 ms: 441 samples at 44100 Hz. The block counts used further down, 2 for 20 ms
    // and 5 for 50 ms, depend on this length.
    const size_t blk = static_cast<size_t>(w.sampleRate / 100);
    std::vector<double> env;
    // Starts at sample 1 because each step looks back one sample. A last partial block is dropped,
    // so every envelope value averages the same number of samples.
    for (size_t i = 1; i + blk <= x.size(); i += blk) {
        double s = 0;
        // The difference between neighbouring samples acts as a simple high-pass: slow bass waves
        // barely change from one sample to the next, while the sharp attack of a note stands out.
        for (size_t k = i; k < i + blk; ++k) s += double(x[k] - x[k - 1]) * (x[k] - x[k - 1]);
        env.push_back(soundtest::Db(s / double(blk)));
    }
    int onsets = 0;
    size_t last = 0;
    // A rise is measured across two blocks so that an attack straddling a block border is still
    // seen. The first onset is exempt from the spacing rule, as last is still 0 and would
    // otherwise block a note in blocks 2 to 4. With rises at blocks 10, 11 and 16, the one at 11
    // is too close to 10 and is skipped, so two are counted.
    for (size_t i = 2; i < env.size(); ++i)
        if (env[i] - env[i - 2] > 6 && (onsets == 0 || i - last >= 5)) ++onsets, last = i;
    // Dividing by the clip's length lets loops of different durations be compared.
    return onsets / w.Seconds();
}

TEST(MusicMood, EachLoopHasItsOwnCharacter) {
    // The in-game loop must stay first, because the pace check below compares index 0 with all the
    // others.
    const std::array<SoundType, 4> loops{SoundType::BackgroundInGame, SoundType::BackgroundHome,
                                         SoundType::BackgroundCastle, SoundType::IntroBackground};
    // Both vectors are filled in the order of the loops array, so one index addresses a loop, its
    // pace and its profile.
    std::vector<double> onsets;
    std::vector<Profile> profiles;
    for (auto cue : loops) {
        soundtest::Wav w;
        std::string error;
        ASSERT_TRUE(soundtest::ReadWav(soundtest::ClipPath(ToString(cue)), w, error)) << error;
        onsets.push_back(OnsetsPerSecond(w));
        profiles.push_back(soundtest::Analyse(w));
    }
    // The level is the busiest: drums and an eighth-note bass drive it.
    for (size_t i = 1; i < loops.size(); ++i)
        EXPECT_GT(onsets[0], onsets[i] * 1.15) << "in-game vs " << ToString(loops[i]);
    // No two loops are alike: each pair differs clearly in pace, brightness or weight.
    auto apart = [](double a, double b, double ratio) { return std::max(a, b) > std::min(a, b) * ratio; };
    // Visits each unordered pair once, and one clear difference is enough. Paces of 4.0 and 4.5
    // onsets per second are not apart, since 4.5 is below 4.0 * 1.15 = 4.6, so that pair must
    // differ in centroid or in low share. The low share is compared by absolute gap, not by ratio.
    for (size_t i = 0; i < loops.size(); ++i)
        for (size_t j = i + 1; j < loops.size(); ++j)
            EXPECT_TRUE(apart(onsets[i], onsets[j], 1.15) ||
                        apart(profiles[i].centroidHz, profiles[j].centroidHz, 1.15) ||
                        std::abs(profiles[i].lowShare - profiles[j].lowShare) > 0.1)
                << ToString(loops[i]) << " and " << ToString(loops[j]) << " sound alike";
}

}  // namespace
}  // namespace lf
