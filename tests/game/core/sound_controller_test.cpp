/*
 * Covers sound from the catalog file to the played clip. The catalog tests write small JSON files
 * and check how SoundResources::Load reads, resolves or refuses them. The controller tests skip
 * the file: they fill a SoundResources by hand, publish it through ResourcesController::Sound, and
 * let a SoundController play into the null backend, whose record of plays is what they count. The
 * sound and music switches live in Data and are shared state, so they are set just before the play
 * they should affect.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "game/core/CatalogReader.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/core/SoundResources.h"
#include "resources_fixture.h"

namespace lf {
namespace {

using lf::testing::CatalogPath;
using lf::testing::CoreTest;

TEST(SoundTypeTest, NinetyFourCuesInTheirFixedOrder) {
    static_assert(kSoundTypeNames.size() == 94);
    // These values are more than an ordering: a catalog may name a cue by number, and the
    // controller uses the value as an index. Inserting a cue in the middle would shift the ones
    // behind it, and spot checks such as OpenPopup at 6 or Pollaxe at 71 would fail.
    EXPECT_EQ(static_cast<int>(SoundType::BackgroundInGame), 0);
    EXPECT_EQ(static_cast<int>(SoundType::OpenPopup), 6);
    EXPECT_EQ(static_cast<int>(SoundType::DragonGoldAttack), 47);
    EXPECT_EQ(static_cast<int>(SoundType::Pollaxe), 71);
    EXPECT_EQ(static_cast<int>(SoundType::IntroBackground), 85);
    EXPECT_EQ(static_cast<int>(SoundType::Spintick), 93);
    // Name and value must convert both ways. A repeated or misplaced name in the table would bring
    // back another cue than the one that went in, and the streamed index tells which.
    for (int i = 0; i < kSoundTypeCount; ++i)
        EXPECT_EQ(SoundTypeFromName(ToString(static_cast<SoundType>(i))), static_cast<SoundType>(i)) << i;
    int music = 0;
    for (int i = 0; i < kSoundTypeCount; ++i) music += IsMusic(static_cast<SoundType>(i));
    EXPECT_EQ(music, 4);
}

class SoundCatalog : public CoreTest {};

TEST_F(SoundCatalog, ReadsTheListFormatAndTheFirstEntryOfACueWins) {
    // Four entries for three cues: the second ButtonClick loses to the first, an empty clip is
    // accepted, and the number 93 stands for Spintick just as its name would.
    std::string path = WriteTemp("sounds.json", R"([
        {"SoundType": "ButtonClick", "Clip": "sounds/ButtonClick.wav"},
        {"SoundType": "Win", "Clip": ""},
        {"SoundType": "ButtonClick", "Clip": "sounds/Other.wav"},
        {"SoundType": 93, "Clip": "sounds/Spintick.wav"}])");
    auto sounds = SoundResources::Load(path);
    EXPECT_EQ(sounds->ClipOf(SoundType::ButtonClick), "sounds/ButtonClick.wav");
    EXPECT_EQ(sounds->ClipOf(SoundType::Win), "");
    EXPECT_EQ(sounds->ClipOf(SoundType::Lose), "") << "no entry: silent";
    EXPECT_EQ(sounds->ClipOf(SoundType::Spintick), "sounds/Spintick.wav");
}

TEST_F(SoundCatalog, RefusesUnknownCuesAndPathsOutsideTheAssets) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each case pairs a bad file with a fragment the error must contain. The index counts from
    // zero, so the unknown cue in the second entry is reported as [1]. The value 94 is one past
    // the last cue, and the two refused clips are an absolute path and one that climbs out with
    // "..".
    for (auto c : {Case{R"([{"SoundType":"Win","Clip":"a.wav"},{"SoundType":"Trumpet","Clip":"b.wav"}])",
                        "[1].SoundType: unknown value \"Trumpet\""},
                   Case{R"([{"SoundType":94,"Clip":"b.wav"}])", "[0].SoundType: value 94"},
                   Case{R"([{"SoundType":"Win","Clip":"/etc/passwd"}])", "[0].Clip"},
                   Case{R"([{"SoundType":"Win","Clip":"../../secret.wav"}])", "[0].Clip"},
                   Case{R"({"SoundDatas":[]})", "expected a list"}}) {
        std::string path = WriteTemp("bad_sounds.json", c.json);
        try {
            SoundResources::Load(path);
            ADD_FAILURE() << "loaded " << c.json;
        } catch (const CatalogError& e) {
            // The message has to name the file as well as the field, so that someone editing
            // several catalogs can find the entry.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST_F(SoundCatalog, ShippedCatalogNamesEveryCueWhenPresent) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so an
    // unreadable folder also leads to the skip.
    if (!std::filesystem::exists(CatalogPath("sounds.json"), ec))
        GTEST_SKIP() << "assets/catalogs/sounds.json is written by the sound build";
    auto sounds = SoundResources::Load(CatalogPath("sounds.json"));
    for (int i = 0; i < kSoundTypeCount; ++i)
        EXPECT_FALSE(sounds->ClipOf(static_cast<SoundType>(i)).empty()) << ToString(static_cast<SoundType>(i));
}

// The controller over the recording null backend of a headless engine.
class SoundControllerTest : public CoreTest {
protected:
    std::unique_ptr<Engine> engine;
    SoundController* sound = nullptr;
    NullAudioBackend* null = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        // The catalog is published before the engine and the controller exist, because the
        // controller takes its clips from ResourcesController::Sound. Lose is left out on purpose
        // to stand for a cue without an entry, next to Win, which has an entry with an empty clip.
        auto catalog = std::make_shared<SoundResources>();
        for (auto [type, clip] : std::initializer_list<std::pair<SoundType, const char*>>{
                 {SoundType::ButtonClick, "sounds/ButtonClick.wav"},
                 {SoundType::Win, ""},  // an empty clip
                 {SoundType::BackgroundHome, "sounds/BackgroundHome.ogg"},
                 {SoundType::BackgroundInGame, "sounds/BackgroundInGame.ogg"},
                 {SoundType::Spintick, "sounds/Spintick.wav"}})
            catalog->SoundDatas.push_back({type, clip});
        ResourcesController::Sound = catalog;
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
        sound = GameObject::Create("SoundController")->AddComponent<SoundController>();
        // One frame lets the controller start, so that a test body finds audioClips filled.
        engine->StepFrames(1);
        ASSERT_NE(AudioSystem::Current(), nullptr);
        null = AudioSystem::Current()->nullBackend();
        ASSERT_NE(null, nullptr);
    }
    void TearDown() override {
        // The engine goes first, taking the controller with it, while the catalog is still
        // published; only then is the static pointer cleared for the next test.
        engine.reset();
        ResourcesController::Sound = nullptr;
        CoreTest::TearDown();
    }
    int Played(const char* clip) const { return null->CountPlayed(clip); }
};

TEST_F(SoundControllerTest, IndexesEveryCueByValueAndMissingOnesAreSilent) {
    // The size follows the number of cues and not the five catalog entries. Spintick therefore
    // sits at index 93, the last slot, with silent gaps before it.
    ASSERT_EQ(sound->audioClips.size(), 94u);
    EXPECT_TRUE(sound->HasClip(SoundType::ButtonClick));
    EXPECT_TRUE(sound->HasClip(SoundType::Spintick)) << "the last cue keeps its slot";
    EXPECT_FALSE(sound->HasClip(SoundType::Win)) << "empty clip";
    EXPECT_FALSE(sound->HasClip(SoundType::Lose)) << "no entry";
    sound->PlayOnce(SoundType::Win);
    sound->PlayOnce(SoundType::Lose);
    EXPECT_TRUE(null->played().empty());
    EXPECT_EQ(Singleton<SoundController>::Instance(), sound);
}

TEST_F(SoundControllerTest, TwoEffectsInOneFrameBothSound) {
    sound->PlayOnce(SoundType::ButtonClick);
    sound->PlayOnce(SoundType::ButtonClick);
    // Both plays were asked for before any frame passed, so a count of 2 shows that equal effects
    // are neither merged nor cut off by one another.
    engine->StepFrames(1);
    EXPECT_EQ(Played("sounds/ButtonClick.wav"), 2);
}

TEST_F(SoundControllerTest, EffectsSwitchSilencesEffectsButNotMusicAndTheReverse) {
    // Only effects are off here. The counts are read without stepping a frame, since the backend
    // records a play during the call itself.
    Data::SetSoundState(false);
    sound->PlayOnce(SoundType::ButtonClick);
    sound->PlayBackground(SoundType::BackgroundHome);
    EXPECT_EQ(Played("sounds/ButtonClick.wav"), 0);
    EXPECT_EQ(Played("sounds/BackgroundHome.ogg"), 1);

    Data::SetSoundState(true);  // read at the next play, no restart needed
    Data::SetMusicState(false);
    sound->PlayOnce(SoundType::ButtonClick);
    sound->PlayBackground(SoundType::BackgroundInGame);
    EXPECT_EQ(Played("sounds/ButtonClick.wav"), 1);
    EXPECT_EQ(Played("sounds/BackgroundInGame.ogg"), 0);
}

TEST_F(SoundControllerTest, MusicOffLeavesTheCurrentMusicPlaying) {
    sound->PlayBackground(SoundType::BackgroundHome);
    engine->StepFrames(2);
    ASSERT_TRUE(sound->backgroundAudio->isPlaying());
    Data::SetMusicState(false);
    // With music off this request is ignored as a whole: it neither starts the new track nor stops
    // the old one, so clip still names the home music.
    sound->PlayBackground(SoundType::BackgroundInGame);
    engine->StepFrames(2);
    EXPECT_TRUE(sound->backgroundAudio->isPlaying()) << "not stopped";
    EXPECT_EQ(sound->backgroundAudio->clip->name(), "sounds/BackgroundHome.ogg");
    ASSERT_FALSE(null->played().empty());
    EXPECT_TRUE(null->played().back().loop) << "music loops";
}

TEST_F(SoundControllerTest, PausingThenSwitchingMusicOnRestartsHomeMusicFromItsStart) {
    sound->PlayBackground(SoundType::BackgroundHome);
    // Thirty frames at 1/60 put the music half a second in, so resuming and starting over would be
    // different things.
    engine->StepFrames(30);
    sound->PauseBackground();
    engine->StepFrames(1);
    EXPECT_TRUE(sound->backgroundAudio->isPaused());
    sound->PlayBackground(SoundType::BackgroundHome);
    engine->StepFrames(1);
    // A resumed track would leave the count at 1; the second recorded play is what proves the
    // restart.
    EXPECT_EQ(Played("sounds/BackgroundHome.ogg"), 2) << "started afresh, not resumed";
    EXPECT_TRUE(sound->backgroundAudio->isPlaying());
}

TEST_F(SoundControllerTest, ACueBeforeTheControllerStartedStillFindsItsClip) {
    auto* late = GameObject::Create("SecondSound")->AddComponent<SoundController>();
    // No frame is stepped between creation and this call, so the clip must be found without
    // relying on the index that Start prepares.
    late->PlayOnce(SoundType::ButtonClick);  // same frame as its creation, before its Start
    EXPECT_EQ(Played("sounds/ButtonClick.wav"), 1);
    EXPECT_EQ(Singleton<SoundController>::Instance(), late) << "the most recent manager is registered";
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

TEST_F(SoundControllerTest, ControllerSurvivesSceneChanges) {
    engine->world().RegisterScene("HomeScene", 2, [](Scene&) {});
    // A Ref tests false once its object is destroyed, so the check after the scene change is
    // meaningful where the raw pointer would tell nothing.
    Ref<SoundController> kept(sound);
    engine->world().LoadScene("HomeScene");
    engine->StepFrames(2);
    ASSERT_TRUE(kept);
    kept->PlayOnce(SoundType::ButtonClick);
    EXPECT_EQ(Played("sounds/ButtonClick.wav"), 1);
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

TEST_F(SoundCatalog, ToolsCanResolveClipsToFilesAndMissingOnesBecomeSilent) {
    std::string path = WriteTemp("sounds.json", R"([{"SoundType":"Win","Clip":"sounds/Win.wav"},
                                                    {"SoundType":"Lose","Clip":"sounds/Lose.wav"}])");
    // The temporary folder serves as the asset root. Load gets two roots and tries them in turn:
    // "absent" holds nothing, so Win.wav is found under the second one, and Lose.wav under
    // neither.
    std::string root = std::filesystem::path(path).parent_path().string();
    std::filesystem::create_directories(root + "/sounds");
    // The unnamed stream closes at the end of this statement, so the file is on disk before Load
    // looks for it. Four bytes are enough, as the clip is resolved to a path and not decoded.
    std::ofstream(root + "/sounds/Win.wav") << "RIFF";
    auto sounds = SoundResources::Load(path, {root + "/absent", root});
    EXPECT_EQ(sounds->ClipOf(SoundType::Win), root + "/sounds/Win.wav");
    EXPECT_EQ(sounds->ClipOf(SoundType::Lose), "") << "no file: an empty clip";
}

}  // namespace
}  // namespace lf
