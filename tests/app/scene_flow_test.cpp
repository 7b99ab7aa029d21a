/*
 * Drives the loading, intro, home and game scenes frame by frame and checks which scene follows
 * which, what each start leaves in the store, and that the game scene is not built twice. The
 * SceneFlow fixture owns the engine and a build counter; a test seeds the store, calls Start on
 * one scene, then steps frames until a condition holds or a time limit runs out. State passes from
 * one start to the next through the store and static flags, so Open gives an empty store while
 * Restart keeps it. Seeding therefore belongs after Open and before Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "app/GameScenes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/Skin.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Transposer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdsController.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/AchievementResources.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundResources.h"
#include "game/core/UniverseResources.h"
#include "game/home/HomeController.h"
#include "game/core/SceneNames.h"
#include "game/home/LoadingController.h"
#include "game/intro/DragonIntro.h"
#include "game/intro/HeroIntro.h"
#include "game/intro/IntroController.h"
#include "game/intro/PrincessIntro.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "tests/HeadlessGameEngine.h"

namespace lf {
namespace {

// The game's real scenes in a headless engine at a fixed frame time, with the
// game scene's builds counted, on a store in memory.
class SceneFlow : public ::testing::Test {
protected:
    void SetUp() override { Open(540, 960); }
    // The engine goes first, while the store and the recorder are still in place for whatever its
    // objects do as they end. The rest is process-wide state that outlives the fixture: a fresh
    // store, reset ad flags and normal link opening keep one test's leftovers out of the next.
    void TearDown() override {
        engine.reset();
        Store::Install(std::make_unique<MemoryStore>());
        AdsController::ResetStaticState();
        OpenUrl::ClearRecorded();
        OpenUrl::SetRecordOnly(false);
    }
    // Begins with a store that holds nothing. Record-only mode is set before a scene can run, so
    // that a store link lands in OpenUrl::Recorded(). SetUp has already called this once at 540 x
    // 960; a test that calls it again for another screen size loses whatever it had seeded before.
    void Open(int width, int height) {
        engine.reset();
        Store::Install(std::make_unique<MemoryStore>());
        OpenUrl::SetRecordOnly(true);
        OpenUrl::ClearRecorded();
        Restart(width, height);
    }
    // A new start of the game on the same store.
    void Restart(int width = 540, int height = 960) {
        // The old engine is torn down before the new one is made, so that two never stand at once
        // behind static accessors such as AudioSystem::Current().
        engine.reset();
        engine = test::MakeHeadlessGameEngine(width, height);
        RegisterGameScenes(engine->world());
        gameBuilds = 0;
        // Registered after RegisterGameScenes, under the same name and build index, so that this
        // builder is the one used: it counts, then builds the real scene. Since the count starts
        // from 0 at each Restart, it speaks for the current start alone.
        engine->world().RegisterScene(kGameSceneName, kGameSceneBuildIndex, [this](Scene& s) {
            ++gameBuilds;
            BuildGameScene(s);
        });
    }
    // A failed ASSERT in here leaves this helper, not the calling test.
    void Start(const std::string& scene) {
        ASSERT_TRUE(engine->world().LoadSceneNow(scene));
        engine->StepFrames(1);
    }
    std::string SceneName() { return engine->world().activeScene().name(); }
    // Checks before each frame and once more after the last, so a condition that already holds
    // costs no frame. With 0.5 s the loop runs at most 0.5 * 60 + 1 = 31 times. Some callers raise
    // a time counter inside the condition; as the first check comes before any stepping, such a
    // counter reads one frame (1/60 s) more than was stepped.
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
            if (done()) return true;
            engine->StepFrames(1);
        }
        return done();
    }
    bool RunUntilScene(const std::string& name, double seconds = 60) {
        return RunUntil([&] { return SceneName() == name; }, seconds);
    }
    void Run(double seconds) { engine->RunFor(seconds); }
    // How often the null audio backend played the clip of this cue. If the sound resources, the
    // audio system or that backend is absent the result is -1, so a test expecting 0 or 1 fails
    // instead of passing on silence.
    int Cues(SoundType cue) {
        auto* sounds = ResourcesController::Sound.get();
        auto* audio = AudioSystem::Current();
        return sounds && audio && audio->nullBackend() ? audio->nullBackend()->CountPlayed(sounds->ClipOf(cue)) : -1;
    }

    std::unique_ptr<Engine> engine;
    int gameBuilds = 0;
};

TEST_F(SceneFlow, AFreshInstallGoesFromLoadingThroughTheIntroToLevelOneAndLaterStartsGoHome) {
    Start(kLoadingSceneName);
    double loadingSeconds = 0;
    ASSERT_TRUE(RunUntil([&] { loadingSeconds += 1.0 / 60; return SceneName() == "IntroScene"; }, 30));
    EXPECT_GT(loadingSeconds, 6) << "the bar takes about ten seconds to fill";
    EXPECT_LT(loadingSeconds, 16);
    EXPECT_EQ(Data::GetInt(Constants::GFGGFG, 0), 1);
    ASSERT_TRUE(RunUntilScene(kGameSceneName, 40));
    engine->StepFrames(2);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(Data::GetInt(Constants::IS_INTRO, 1), 0);
    EXPECT_EQ(Data::GetInt(Constants::LEVELNUMBER, 0), 1);
    ASSERT_TRUE(GameController::Instance());

    // Restart keeps the store, so what the first run wrote decides where this start goes. It also
    // sets gameBuilds back to 0, which is why the last check can ask for 0 after a run that did
    // build the game scene.
    Restart();
    Start(kLoadingSceneName);
    std::set<std::string> seen;
    // The scene's name is gathered at each check, so an intro shown for a single frame on the way
    // home would be caught.
    ASSERT_TRUE(RunUntil([&] { seen.insert(SceneName()); return SceneName() == "HomeScene"; }, 30));
    EXPECT_FALSE(seen.count("IntroScene")) << "the intro plays once per install";
    EXPECT_EQ(gameBuilds, 0);
}

// Store contents before a start, and what the loading scene must leave.
struct StartCase {
    const char* name;
    bool installed;  // "LevelAkvar" already written
    // Skin worn before the start; null leaves the key unwritten.
    const char* skin;
    // Skin expected after it; null skips that check.
    const char* skinAfter;
    // Whether CurrentSkinHeroChanged must be raised during the start; how many times is not
    // compared.
    bool skinEvent;
    bool owned = false;  // the player owns the worn skin (the seasonal gift claimed)
};

class LoadingStart : public SceneFlow, public ::testing::WithParamInterface<StartCase> {};

// An installed case seeds values unlike the first-run defaults (7 against 1, 12 against 1, "5"
// against "2"), so a default written over them would show. The ad counter is seeded with 9 in both
// kinds of case and must come out as 0. One frame after loading, all of this must already have
// happened.
TEST_P(LoadingStart, DefaultsOnceAdCounterEveryTimeABorrowedAngelBecomesHero1) {
    const StartCase& c = GetParam();
    if (c.installed) {
        Data::SetString(Constants::LEVELAKVAR, "Abcd");
        Data::SetInt(Constants::RATEUSCOUNTER, 7);
        Data::SetInt(Constants::LEVELNUMBER, 12);
        Data::SetString(AD_KEY::ANDROID_COUNTER, "5");
    }
    Data::SetInt(Constants::ADCOUNTER, 9);
    if (c.skin) Data::SetString(Constants::CURRENT_SKIN_HERO, c.skin);
    if (c.owned) {
        Data::SetString(Constants::CURRENT_SKIN_HERO_ID, "SKIN_HERO_ANGEL");
        Data::SetInt("SKIN_HERO_ANGEL", 1);
    }
    int skinEvents = 0;
    // Added before the start, so that an event raised while the scene loads is counted, and
    // removed right after it, since the callback holds a reference to a local.
    auto sub = EventController::CurrentSkinHeroChanged.Add([&] { ++skinEvents; });
    Start(kLoadingSceneName);
    EventController::CurrentSkinHeroChanged.Remove(sub);
    EXPECT_EQ(Data::GetInt(Constants::ADCOUNTER, -1), 0);
    EXPECT_EQ(Data::GetString(Constants::LEVELAKVAR, ""), "Abcd");
    EXPECT_EQ(Data::GetInt(Constants::RATEUSCOUNTER, 0), c.installed ? 7 : 1);
    EXPECT_EQ(Data::GetInt(Constants::LEVELNUMBER, 0), c.installed ? 12 : 1);
    EXPECT_EQ(Data::GetString(AD_KEY::ANDROID_COUNTER, ""), c.installed ? "5" : "2");
    // This key and the next are not seeded, so in an installed case the empty string and the 0 are
    // the read's own fallbacks: they show that the defaults were left unwritten.
    EXPECT_EQ(Data::GetString(AD_KEY::IOS_IS_FULL, ""), c.installed ? "" : "1");
    EXPECT_EQ(Data::GetInt(Constants::SOUNDOIKOPKOPOPL, 0), c.installed ? 0 : 1);
    if (c.skinAfter) {
        EXPECT_EQ(Data::CurrentSkinHero(), c.skinAfter);
    }
    EXPECT_EQ(skinEvents > 0, c.skinEvent);
    EXPECT_EQ(SceneName(), kLoadingSceneName) << "the bar has only begun";
}

// "angel" and "ownedAngel" differ in ownership: the borrowed skin turns into Hero1 and raises the
// event, the owned one stays and raises none. "freshAngel" shows that the swap does not depend on
// an earlier install.
INSTANTIATE_TEST_SUITE_P(Cases, LoadingStart,
                         ::testing::Values(StartCase{"fresh", false, nullptr, nullptr, false},
                                           StartCase{"installed", true, nullptr, nullptr, false},
                                           StartCase{"angel", true, "Angel", "Hero1", true},
                                           StartCase{"freshAngel", false, "Angel", "Hero1", true},
                                           StartCase{"ownedAngel", true, "Angel", "Angel", false, true},
                                           StartCase{"other", true, "Hero7", "Hero7", false},
                                           StartCase{"hero1", true, "Hero1", "Hero1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFlow, TheBarNeverPassesOneAndTheSceneChangeIsScheduledOnce) {
    // With this flag at 1 the bar leads to the home scene and not to the intro.
    Data::SetInt(Constants::GFGGFG, 1);
    Start(kLoadingSceneName);
    auto* loading = engine->world().FindObjectOfType<LoadingController>();
    ASSERT_TRUE(loading);
    loading->incrFloat = 5;  // far beyond full
    int homeBuilds = 0;
    // An empty home scene that counts its builds. It takes the place of the real one and has to be
    // registered before the bar is full, or the real scene would be built uncounted.
    engine->world().RegisterScene(kHomeSceneName, kHomeSceneBuildIndex, [&](Scene&) { ++homeBuilds; });
    for (int i = 0; i < 180 && SceneName() != "HomeScene"; ++i) {
        engine->StepFrames(1);
        // Looked up afresh each frame, because the controller goes away with its scene; the
        // pointer taken before the loop must not be used once the scene may have changed.
        if (auto* l = engine->world().FindObjectOfType<LoadingController>()) {
            ASSERT_LE(l->fillImg->fillAmount, 1.0f);
        }
    }
    EXPECT_EQ(SceneName(), "HomeScene");
    // One more second gives a change scheduled twice the time to come through and raise the count
    // to 2.
    Run(1);
    EXPECT_EQ(homeBuilds, 1);
}

struct AspectCase {
    int width, height;
    // CanvasScaler's blend: 0 scales by the width, 1 by the height.
    float match;
};
class HomeCanvasMatch : public SceneFlow, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(HomeCanvasMatch, TabletsMatchHeightPhonesMatchWidth) {
    // Replaces the 540 x 960 engine from SetUp before the home scene exists, so that the
    // controller chooses its match for this case's shape.
    Open(GetParam().width, GetParam().height);
    Start("HomeScene");
    HomeController* home = HomeController::Instance();
    ASSERT_TRUE(home && home->canvasScaler);
    EXPECT_EQ(home->canvasScaler->matchWidthOrHeight, GetParam().match);
}

INSTANTIATE_TEST_SUITE_P(Aspects, HomeCanvasMatch,
                         ::testing::Values(AspectCase{720, 960, 1.0f},   // 0.75, a 3:4 tablet
                                           AspectCase{540, 960, 0.0f},   // 0.5625, a 9:16 phone
                                           AspectCase{540, 1200, 0.0f}));

// ADCOUNTER is the witness here: an arrival that asks for an interstitial raises it by one. With
// the skip flag set the first arrival leaves it at 0 and clears the flag; the second, on the same
// store, brings it to 1.
TEST_F(SceneFlow, NoInterstitialOnTheArrivalAfterASkinOrSpinRewardOnly) {
    Data::SetString(AD_KEY::ANDROID_IS_FULL, "1");
    Data::SetString(AD_KEY::ANDROID_COUNTER, "2");
    Data::SetInt(Constants::ADCOUNTER, 0);
    AdsController::SpinAndShopGoHome = true;
    Start("HomeScene");
    EXPECT_EQ(Data::GetInt(Constants::ADCOUNTER, -1), 0) << "no interstitial was asked for";
    EXPECT_FALSE(AdsController::SpinAndShopGoHome) << "the skip is used up";
    // The skip flag is static and outlives the engine, so the second arrival asks again because
    // the first one cleared the flag, not because of the restart.
    Restart();
    Start("HomeScene");
    EXPECT_EQ(Data::GetInt(Constants::ADCOUNTER, -1), 1) << "the next arrival asks again";
}

// Each call of RatePromptDue answers for the counter's present value and then raises it by one, so
// arrival n sees the value n. Running on to 130, past the last listed 101, and comparing whole
// sets finds extra prompts as well as missing ones.
TEST(RatePrompt, ShowsOnExactlyTheSeventeenListedArrivals) {
    Store::Install(std::make_unique<MemoryStore>());
    const std::set<int> listed{3, 5, 8, 12, 18, 26, 35, 42, 48, 55, 62, 68, 75, 83, 89, 95, 101};
    Data::SetInt(Constants::RATEUSCOUNTER, 1);  // the first-run default
    std::set<int> shown;
    for (int arrival = 1; arrival <= 130; ++arrival) {
        const int n = Data::GetInt(Constants::RATEUSCOUNTER, 0);
        if (HomeController::RatePromptDue()) shown.insert(n);
        EXPECT_EQ(Data::GetInt(Constants::RATEUSCOUNTER, 0), n + 1);
    }
    EXPECT_EQ(shown, listed);
    Data::SetInt(Constants::RATEUSCOMPLATE, 1);
    // 3 is a listed value, so it must be the rated flag that holds the prompt back.
    Data::SetInt(Constants::RATEUSCOUNTER, 3);
    EXPECT_FALSE(HomeController::RatePromptDue());
    EXPECT_EQ(Data::GetInt(Constants::RATEUSCOUNTER, 0), 3) << "the counter stops once the player rated";
    Store::Install(std::make_unique<MemoryStore>());
}

TEST_F(SceneFlow, RateNowOpensTheStorePageOnceAndThePanelNeverReturns) {
    Data::SetString(Constants::LEVELAKVAR, "Abcd");  // installed: no first-run defaults over the counter
    Data::SetInt(Constants::RATEUSCOUNTER, 3);
    Start("HomeScene");
    HomeController* home = HomeController::Instance();
    ASSERT_TRUE(home && home->ratepenal);
    EXPECT_TRUE(home->ratepenal->activeSelf());
    home->onrateus();
    EXPECT_FALSE(home->ratepenal->activeSelf());
    EXPECT_EQ(Data::GetInt(Constants::RATEUSCOMPLATE, 0), 1);
    ASSERT_EQ(OpenUrl::Recorded().size(), 1u);
    EXPECT_EQ(OpenUrl::Recorded()[0], "https://play.google.com/store/apps/details?id=com.quorvel.lanternfall");
    // These are listed arrivals, on which the panel would be due. The rated flag is in the store,
    // which Restart keeps, so it has to hold in a newly started game too.
    for (int counter : {5, 8, 12}) {
        Data::SetInt(Constants::RATEUSCOUNTER, counter);
        Restart();
        Start("HomeScene");
        EXPECT_FALSE(HomeController::Instance()->ratepenal->activeSelf()) << counter;
    }
}

// The taps fall 0, 0.1 and 0.2 s into the fade. The start cue tells whether a later tap began the
// fade again; the build count, read a second after the game scene came up, tells whether one
// queued another load.
TEST_F(SceneFlow, ASecondTapOnPlayDuringTheFadeLoadsTheGameOnce) {
    Start("HomeScene");
    Run(0.5);
    HomeController* home = HomeController::Instance();
    home->TapToStart();
    Run(0.1);
    home->TapToStart();
    Run(0.1);
    home->TapToStart();
    EXPECT_EQ(Cues(SoundType::ButtonStart), 1) << "the later taps are ignored, not started again";
    ASSERT_TRUE(RunUntilScene(kGameSceneName, 5));
    Run(1);
    EXPECT_EQ(gameBuilds, 1);
}

TEST_F(SceneFlow, TheWorldCompletionCountsOnceNotOnEveryArrival) {
    // Every building of the current world built: the world is complete.
    Start("HomeScene");
    auto* universe = ResourcesController::Universe.get();
    ASSERT_TRUE(universe && universe->WorldCurrent());
    WorldResources* world = universe->WorldCurrent();
    // One BuildOrUpgrade call for each entry of a castle's list takes that castle to its last
    // stage; the check of IsComplete below confirms it.
    for (auto& castle : world->Castles)
        for (size_t i = 0; i < castle.Castles.size(); ++i) castle.BuildOrUpgrade();
    ASSERT_TRUE(world->IsComplete());
    auto kind = static_cast<DailyQuestType>(CompletionKindOfWorld(world->WorldType));
    auto* quests = DailyQuestResources::Active();
    ASSERT_TRUE(quests);
    // The day's quests may lack this kind. Then `item` is null and the quest checks are skipped,
    // while the achievement is checked regardless.
    DailyQuestDayItem* item = quests->GetItemByType(kind);
    const int before = item ? item->NumberCurrent() : 0;
    // The world stays complete through three arrivals: the first counts it, the other two must
    // find it already counted.
    for (int arrival = 0; arrival < 3; ++arrival) HomeController::AchievementAndQuestUpkeep();
    if (item) {
        EXPECT_EQ(item->NumberCurrent(), before + 1) << "one count for one finished world";
    }
    auto* achievement = AchievementResources::Active()->GetDataByType(
        static_cast<AchievementType>(CompletionKindOfWorld(world->WorldType)));
    ASSERT_TRUE(achievement);
    EXPECT_EQ(achievement->NumberCurrent(), 1);
    // Upkeep may raise the number but must not lower it: with one finished world and a stored 4,
    // it stays 4.
    achievement->SetNumberCurrent(4);  // an older install counted more: kept
    HomeController::AchievementAndQuestUpkeep();
    EXPECT_EQ(achievement->NumberCurrent(), 4);
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// The intro as a player meets it, its stages, and its guards.
class IntroFlow : public SceneFlow {
protected:
    IntroController* Intro() { return IntroController::Instance(); }
    // Seconds until the game scene is built, or -1.
    double RunToGame(double limit = 40) {
        // The -1 of a time-out lies below the lower bounds its callers test, so they need no check
        // of their own for it. The count starts when this is called, not when the intro does.
        double t = 0;
        if (!RunUntil([&] { t += 1.0 / 60; return gameBuilds > 0; }, limit)) return -1;
        return t;
    }
};

TEST_F(IntroFlow, TheStoryEndsByItselfInTheGameSceneOnceWithTheIntroMarkedSeen) {
    Data::SetInt(Constants::IS_INTRO, 1);
    Start("IntroScene");
    ASSERT_TRUE(Intro());
    const double t = RunToGame();
    // About 6 s to the fall, the fall, then 1.5 + 0.5 + 1 + 1.5 + 1 s.
    EXPECT_GT(t, 11.5);
    // The waits after the fall add up to 5.5 s, so 6 + 5.5 = 11.5 s is the floor for a fall that
    // takes no time. The ceiling of 18 leaves 6.5 s for the fall itself.
    EXPECT_LT(t, 18);
    Run(2);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(Data::GetInt(Constants::IS_INTRO, 1), 0);
    EXPECT_EQ(SceneName(), kGameSceneName);
}

TEST_F(IntroFlow, TheHeroWearsThePollaxeOverHero1WhateverThePlayerWears) {
    Data::SetString(Constants::CURRENT_SKIN_HERO, "Hero7");
    Start("IntroScene");
    // The store says "Hero7", yet the skeleton must wear the skin named "skin", so the intro does
    // not take the player's choice.
    auto* skeleton = Intro()->HeroIntro->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(skeleton && skeleton->skeleton() && skeleton->skeleton()->skin());
    EXPECT_EQ(skeleton->skeleton()->skin()->name(), "skin");
    EXPECT_EQ(Intro()->HeroIntro->CurrentAnimation(), "Run") << "he starts running";
}

TEST_F(IntroFlow, TheCameraTurnsToTheFireBreathingDragonWithTheStoryOffsetsAndSize) {
    Start("IntroScene");
    IntroController* intro = Intro();
    ASSERT_TRUE(RunUntil([&] { return intro->DragonIntro2->gameObject().activeSelf(); }, 25));
    EXPECT_FALSE(intro->DragonIntro->gameObject().activeSelf());
    EXPECT_FALSE(intro->PrincessIntro->gameObject().activeSelf());
    EXPECT_TRUE(intro->PrincessIntro2->gameObject().activeSelf());
    EXPECT_EQ(intro->VirtualCamera->Follow.Get(), &intro->DragonIntro2->gameObject());
    Run(1.6);  // the 0.5 s wait, the 1 s tweens
    const Vec3 off = intro->transposer()->followOffset;
    EXPECT_NEAR(off.x, -3, 1e-3);
    EXPECT_NEAR(off.y, -12, 1e-3);
    EXPECT_NEAR(intro->VirtualCamera->orthographicSize, 18, 1e-3);
    EXPECT_EQ(intro->DragonIntro2->CurrentAnimation(), "Attack");
    // The checks above read the virtual camera's settings. These read the camera that draws, which
    // must have followed: the dragon's position plus (-3, -12), at the same size.
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    const Vec3 d = intro->DragonIntro2->transform().position();
    EXPECT_NEAR(cam->transform().position().x, d.x - 3, 1e-3);
    EXPECT_NEAR(cam->transform().position().y, d.y - 12, 1e-3);
    EXPECT_NEAR(cam->orthographicSize, 18, 1e-3);
}

// Reduced motion: the zoom onto the dragon glides for a moment and then holds,
// but the story goes on (its cues, the fade) when the zoom would have ended.
TEST_F(IntroFlow, WithReducedMotionTheZoomArrivesEarlyAndTheStoryGoesOnOnTime) {
    struct Seen {
        float sizeAt;       // the camera's distance from the zoom's end size 0.5 s into the zoom
        float offsetAt;     // the follow offset's distance from its end then
        int cuesBefore;     // the princess's end cue 0.95 s into the zoom
        int cuesAfter;      // and 1.05 s in
        double gameAfter;   // seconds from the zoom's start to the game scene
    };
    // Plays the intro on a new engine and an empty store, so the two runs share nothing but the
    // code. EXPECT is used inside, because the bare return in ASSERT does not fit a lambda that
    // returns a value.
    auto run = [&](bool reduced) {
        Open(540, 960);
        Data::SetReducedMotion(reduced);
        Start("IntroScene");
        IntroController* intro = Intro();
        Seen s{};
        EXPECT_TRUE(RunUntil([&] { return intro->DragonIntro2->gameObject().activeSelf(); }, 25));
        Run(0.5);  // the wait before the fire; the zoom starts now
        Run(0.5);
        Camera* cam = Camera::main();
        EXPECT_TRUE(cam);
        s.sizeAt = cam ? std::fabs(cam->orthographicSize - 18) : -1;
        const Vec3 off = intro->transposer()->followOffset;
        // The distances from the end offset (-3, -12) added over both axes; 0 means the offset has
        // arrived.
        s.offsetAt = std::fabs(off.x + 3) + std::fabs(off.y + 12);
        Run(0.45);
        s.cuesBefore = Cues(SoundType::IntroPrincessEnd);
        Run(0.1);
        s.cuesAfter = Cues(SoundType::IntroPrincessEnd);
        // By now 0.5 + 0.45 + 0.1 = 1.05 s of the zoom have run. If the game scene never comes,
        // RunToGame gives -1 and the sum is 0.05, which the last check of this test refuses.
        s.gameAfter = 1.05 + RunToGame();
        return s;
    };
    const Seen usual = run(false);
    const Seen reduced = run(true);
    EXPECT_GT(usual.sizeAt, 0.5f) << "the usual zoom is still on its way";
    EXPECT_GT(usual.offsetAt, 0.5f);
    EXPECT_LT(reduced.sizeAt, 1e-3f) << "the short glide is over";
    EXPECT_LT(reduced.offsetAt, 1e-3f);
    for (const Seen& s : {usual, reduced}) {
        EXPECT_EQ(s.cuesBefore, 0);
        EXPECT_EQ(s.cuesAfter, 1) << "the story goes on when the zoom ends, 1 s in";
    }
    // The hold and the fade after it: 1.5 + 1 s after the zoom's end, either way.
    EXPECT_NEAR(reduced.gameAfter, usual.gameAfter, 0.1);
    // 1 s of zoom and 2.5 s of hold and fade make 3.5 s; the bound allows 0.1 s less.
    EXPECT_GT(reduced.gameAfter, 3.4);
}

TEST_F(IntroFlow, SkipAtTheEndOfTheFadeStillLoadsTheGameOnce) {
    Start("IntroScene");
    IntroController* intro = Intro();
    ASSERT_TRUE(RunUntil([&] { return intro->Overlay->color.a > 0.9f; }, 30));
    intro->Done();  // the skip button, pressed as the fade ends by itself
    // Long enough for the fade's own ending to come as well, so a single build means that the
    // later of the two did nothing.
    Run(3);
    EXPECT_EQ(gameBuilds, 1);
}

TEST_F(IntroFlow, ASecondContactOfTheLandingHeroChangesNothing) {
    Start("IntroScene");
    IntroController* intro = Intro();
    double t = 0;
    ASSERT_TRUE(RunUntil([&] { t += 1.0 / 60; return intro->landed(); }, 20));
    // A time-out would land him about 6 + kLandingTimeout seconds in. Coming a full second before
    // that shows that the contact with the ground did it.
    EXPECT_LT(t, 6 + IntroController::kLandingTimeout - 1) << "he lands on the ground, not by the time-out";
    // Taken after the real landing, so that the two extra contacts are measured against a story
    // already under way.
    const int cues = Cues(SoundType::IntroHeroFallInLove);
    intro->HeroLanded();  // a bounce
    Run(0.2);
    intro->HeroLanded();
    EXPECT_EQ(Cues(SoundType::IntroHeroFallInLove), cues);
    EXPECT_GT(RunToGame(), 0);
    Run(2);
    EXPECT_EQ(gameBuilds, 1);
}

TEST_F(IntroFlow, AHeroWhoNeverLandsStillEndsTheStory) {
    Start("IntroScene");
    // No ground: the falling hero touches nothing.
    GameObject* ground = engine->world().Find("Ground");
    ASSERT_TRUE(ground);
    // With no contact to report, the landing time-out has to carry the story on, and soon enough
    // for the 40 s limit of RunToGame.
    GameObject::Destroy(ground);
    EXPECT_GT(RunToGame(), 0);
    EXPECT_EQ(gameBuilds, 1);
}

}  // namespace
}  // namespace lf
