/*
 * Checks how the game's catalogs are loaded, cross-checked and published when a run starts. A
 * headless engine gets a holder component whose creation publishes the catalogs through static
 * members and stamps the first start in the store; its Start, one frame later, marks the default
 * skins as owned and sorts the library. The published catalogs, store, clock and asset folder are
 * shared by the whole process, so the fixtures put them back after each test. The failure tests
 * copy the shipped catalogs to a temporary folder, damage files there and compare the collected
 * errors, whose order is part of what is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "game/core/AchievementResources.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/DailyRewardEventResources.h"
#include "game/core/DailyRewardResources.h"
#include "game/core/DateTimeText.h"
#include "game/core/LibraryResources.h"
#include "game/core/ResourcesController.h"
#include "game/core/SkinResources.h"
#include "game/core/SoundResources.h"
#include "game/core/UniverseResources.h"
#include "resources_fixture.h"

namespace lf {
namespace {

namespace fs = std::filesystem;
using lf::testing::CoreTest;

// Holds one engine at a time, while the store installed by CoreTest outlives it. That lets a test
// play several runs in a row against the same saved data.
class ResourcesControllerTest : public CoreTest {
protected:
    // Null until a test starts a run; objects created in a run must not be used after this is
    // reset.
    std::unique_ptr<Engine> engine;
    // Read while the fixture object is being built, before a test body can redirect the folder, so
    // TearDown has the real value to put back.
    std::string savedAssetDir = TextureCache::AssetDir();

    void TearDown() override {
        // The engine goes first, so its objects are destroyed while the catalogs, the store and
        // the asset folder are still in place. The base class replaces the store last.
        engine.reset();
        ResourcesController::Unpublish();
        TextureCache::SetAssetDir(savedAssetDir);
        CoreTest::TearDown();
    }
    // A new run of the game: a fresh engine whose first scene holds the catalog holder.
    ResourcesController* StartRun() {
        // Destroys the old engine before the new one is built. With the assignment below alone,
        // the second engine would be constructed while the first was still alive.
        engine.reset();
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
        // The catalogs are loaded while the component is being added, so the clock, the asset
        // folder and any planted defaults must be set before StartRun is called. The returned
        // pointer must not be used after the next StartRun.
        return GameObject::Create("ResourcesController")->AddComponent<ResourcesController>();
    }
};

TEST_F(ResourcesControllerTest, EveryShippedCatalogLoadsAndPassesTheCrossChecks) {
    std::vector<std::string> errors;
    auto set = CatalogSet::Load(CatalogSet::DefaultDir(), errors);
    // Turns each collected error into a failure of its own, so a bad catalog shows every complaint
    // before the ASSERT below ends the test.
    for (auto& e : errors) ADD_FAILURE() << e;
    ASSERT_TRUE(set.has_value());
    EXPECT_TRUE(set->hero && set->princess && set->sound && set->universe && set->dailyReward && set->quest &&
                set->config && set->achievement && set->dailyQuest && set->library && set->country &&
                set->dailyRewardEvent);
}

TEST_F(ResourcesControllerTest, CreationPublishesEveryCatalogAndStampsTheFirstStartOnce) {
    // Set before the run because creation itself writes the start stamps; the checks below expect
    // this very time.
    Clock::SetNow(*Clock::Make(2024, 3, 10, 9, 30, 0));
    auto* holder = StartRun();
    // The message is built only on failure and guards against an empty error list, where reading
    // element 0 would be undefined.
    ASSERT_TRUE(ResourcesController::IsPublished()) << (ResourcesController::LoadErrors().empty()
                                                            ? std::string("?")
                                                            : ResourcesController::LoadErrors()[0]);
    EXPECT_EQ(ResourcesController::Hero, holder->heroResources);
    // The double negation turns each pointer into a plain bool, so pointers to different catalog
    // types fit in one list.
    for (bool published : {!!ResourcesController::Princess, !!ResourcesController::Sound, !!ResourcesController::Universe,
                           !!ResourcesController::DailyReward, !!ResourcesController::Quest, !!ResourcesController::Config,
                           !!ResourcesController::Achievement, !!ResourcesController::DailyQuest,
                           !!ResourcesController::Library, !!ResourcesController::Country,
                           !!ResourcesController::DailyEventReward})
        EXPECT_TRUE(published);
    // Active() has to give the same object that was published, not an equal copy, or changes made
    // through one would not be seen through the other.
    EXPECT_EQ(AchievementResources::Active(), ResourcesController::Achievement.get());
    EXPECT_EQ(DailyQuestResources::Active(), ResourcesController::DailyQuest.get());
    EXPECT_EQ(Data::DateTimeStart(), "2024-03-10T09:30:00");
    EXPECT_EQ(Data::DateTimeStartRescueParty(), "2024-03-10T09:30:00");
    EXPECT_EQ(Data::TotalDays(), 0);

    // 10 March 09:30 to 12 March 10:00 is two days and half an hour, so the day count becomes 2.
    // The stamp stays because only the engine is replaced, not the store.
    Clock::SetNow(*Clock::Make(2024, 3, 12, 10, 0, 0));
    StartRun();
    EXPECT_EQ(Data::DateTimeStart(), "2024-03-10T09:30:00") << "written only while empty";
    EXPECT_EQ(Data::TotalDays(), 2);
}

TEST_F(ResourcesControllerTest, StartOwnsTheDefaultSkinsAndSortsTheBestiary) {
    StartRun();
    // Creation publishes the catalogs but owns nothing yet; ownership of the default skins waits
    // for Start, which runs in the first stepped frame.
    EXPECT_EQ(ResourcesController::TotalSkinUnlocked(), 0) << "before Start";
    engine->StepFrames(1);
    auto hero = ResourcesController::Hero;
    auto princess = ResourcesController::Princess;
    EXPECT_TRUE(hero->SkinDefault()->IsUnlocked());
    EXPECT_TRUE(princess->SkinDefault()->IsUnlocked());
    // The default skin is left out of this list but is counted in the total, which gives 2 below:
    // one hero default and one princess default.
    EXPECT_TRUE(hero->SkinsIsUnlocked().empty()) << "nothing bought";
    EXPECT_EQ(ResourcesController::TotalSkinUnlocked(), 2);
    auto& lib = ResourcesController::Library->LibraryDatas;
    // Compares neighbours from index 1, so equal levels are allowed and an empty or one-entry list
    // passes.
    for (size_t i = 1; i < lib.size(); ++i) EXPECT_LE(lib[i - 1].LevelUnlock, lib[i].LevelUnlock);
}

TEST_F(ResourcesControllerTest, StoreDefaultsComeFromTheCatalogs) {
    // Wrong values are planted before the run; otherwise values left by an earlier run could hide
    // a start-up that sets nothing.
    Data::DefaultSkinHero = "nothing";
    Data::DefaultWorld = 99;
    StartRun();
    EXPECT_EQ(Data::CurrentSkinHero(), ResourcesController::Hero->skinNameDefault);
    EXPECT_EQ(Data::CurrentSkinPrincess(), ResourcesController::Princess->skinNameDefault);
    ASSERT_NE(ResourcesController::Universe->WorldCurrent(), nullptr);
    EXPECT_EQ(ResourcesController::Universe->WorldCurrent(), ResourcesController::Universe->WorldDefault());
}

TEST_F(ResourcesControllerTest, RescuePartySkinsAreGatheredInTheirOrderOncePerStartUp) {
    StartRun();
    // A reference to the shared list, not a copy. Both this check and the one after the second
    // StartRun expect four entries, which proves that a new start-up refills the list instead of
    // growing it to eight.
    auto& list = ResourcesController::SkinRescuePartys;
    // These are ASSERTs because the lines below index and dereference all four entries.
    ASSERT_EQ(list.size(), 4u);
    ASSERT_TRUE(list[0] && list[1] && list[2] && list[3]);
    EXPECT_EQ(list[0]->RescuePartyType, RescuePartyType::Princess);
    EXPECT_EQ(list[1]->RescuePartyType, RescuePartyType::Hero);
    EXPECT_EQ(list[2]->RescuePartyType, RescuePartyType::Hero2);
    EXPECT_EQ(list[3]->RescuePartyType, RescuePartyType::Top100);
    EXPECT_NE(ResourcesController::Princess->GetSkinDataById(list[0]->Id), nullptr) << "the princess's own catalog";
    EXPECT_NE(ResourcesController::Princess->GetSkinDataById(list[3]->Id), nullptr);
    EXPECT_NE(ResourcesController::Hero->GetSkinDataById(list[1]->Id), nullptr);
    StartRun();
    EXPECT_EQ(ResourcesController::SkinRescuePartys.size(), 4u);

    bool called = false;
    // The store is fresh and no medals have been given, so the callback must not have run by the
    // time the call returns.
    ResourcesController::ReceiveSkinRescueParty([&] { called = true; });
    EXPECT_FALSE(called);
}

TEST_F(ResourcesControllerTest, AuthoredCatalogsSetByTheSceneAreTheOnesPublished) {
    std::vector<std::string> errors;
    auto set = CatalogSet::Load(CatalogSet::DefaultDir(), errors);
    ASSERT_TRUE(set);
    // Makes the set differ from the files on disk. If the holder loaded its own catalogs instead
    // of keeping the assigned ones, both checks at the end would fail. Index 2 needs at least
    // three hero skins.
    set->hero->skinNameDefault = set->hero->SkinDatas[2].SkinName;  // a scene with other data
    engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
    GameObject* go = GameObject::Create("ResourcesController");
    ResourcesController* holder = nullptr;
    {
        // Awake is held back until this scope closes, so Assign comes before it even though
        // AddComponent is called first. The checks must therefore stay after the closing brace.
        World::BuildScope scope;  // fields are set before Awake, as a scene builder does
        holder = go->AddComponent<ResourcesController>();
        holder->Assign(*set);
    }
    EXPECT_EQ(ResourcesController::Hero, set->hero);
    EXPECT_EQ(Data::DefaultSkinHero, set->hero->SkinDatas[2].SkinName);
}

// A copy of the shipped catalogs with one file broken.
class BrokenCatalogFolder : public ResourcesControllerTest {
protected:
    // Laid out like the real asset folder, with catalogs and loc below it, so that SetAssetDir can
    // point straight at it.
    std::string assets;
    void SetUp() override {
        ResourcesControllerTest::SetUp();
        // The process id keeps test processes running side by side apart. Tests within one process
        // run in turn and reuse the name, which is why the folder is emptied first.
        assets = (fs::temp_directory_path() / ("lf_assets_" + std::to_string(::getpid()))).string();
        fs::remove_all(assets);
        fs::create_directories(assets);
        fs::copy(CatalogSet::DefaultDir(), assets + "/catalogs", fs::copy_options::recursive);
        fs::copy(savedAssetDir + "/loc", assets + "/loc", fs::copy_options::recursive);
    }
    void TearDown() override {
        // The base goes first, so the engine is gone and the asset folder setting is restored
        // before the directory is deleted.
        ResourcesControllerTest::TearDown();
        fs::remove_all(assets);
    }
    void Overwrite(const std::string& name, const std::string& text) {
        // Replaces the whole file. The temporary stream closes at the end of the statement, so the
        // text is on disk before a load reads it.
        std::ofstream(assets + "/catalogs/" + name, std::ios::trunc) << text;
    }
};

TEST_F(BrokenCatalogFolder, IsReportedByFileAndFieldAndNothingIsPublished) {
    // The first of two faults: a castle cost of -5, three lists deep, to check that the error
    // spells out the full path to the field. The second is a file that is not there at all.
    Overwrite("universe.json",
              R"({"Worlds":[{"WorldType":"Earth","LevelUnlock":0,"background":"b","Castles":[{"Castles":[{"Id":"x","Sprite":"s","Cost":-5}]}]}]})");
    fs::remove(assets + "/catalogs/countries.json");
    std::vector<std::string> lines;
    // The sink writes into the local list above, so the previous sink must be restored before this
    // test returns; an ASSERT between the two SetSink calls could leave it dangling.
    auto previous = Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) lines.emplace_back(line);
    });
    TextureCache::SetAssetDir(assets);
    StartRun();
    engine->StepFrames(2);  // Start must not trip over the missing catalogs
    Log::SetSink(previous);

    EXPECT_FALSE(ResourcesController::IsPublished());
    auto& errors = ResourcesController::LoadErrors();
    // The count is asserted first since the next lines read errors[0] and errors[1]. The universe
    // error is expected ahead of the countries error.
    ASSERT_EQ(errors.size(), 2u) << "every bad file is reported, not only the first";
    EXPECT_NE(errors[0].find("universe.json: Worlds[0].Castles[0].Castles[0].Cost"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("countries.json"), std::string::npos) << errors[1];
    EXPECT_GE(lines.size(), 2u) << "and logged";
    EXPECT_TRUE(Data::DateTimeStart().empty()) << "no half start-up";
}

TEST_F(BrokenCatalogFolder, CrossCatalogReferencesAreChecked) {
    // The seventh reward, index 6, names skin 500, and the only collect reward names princess skin
    // 77. Each must give its own error with the index in the path.
    Overwrite("daily_reward_event.json",
              R"({"DailyRewards":[{"Coin":1},{"Coin":1},{"Coin":1},{"Coin":1},{"Coin":1},{"Coin":1},{"Coin":1,"SkinId":500}],
                  "EventCollectRewards":[{"Id":"c","SkinId":77,"isSkinPrincess":true}]})");
    Overwrite("daily_reward.json", R"({"DailyRewardsSkin":[1,2,3,4,5,6,7,8,9],"DailyRewardCoins":[10]})");
    std::vector<std::string> errors;
    EXPECT_FALSE(CatalogSet::Load(assets + "/catalogs", errors));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("daily_reward.json: DailyRewardsSkin"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("DailyRewards[6].SkinId"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("EventCollectRewards[0].SkinId"), std::string::npos) << errors[2];
}

// Milestone gifts and the hero catalog's Achievement skins must pair one to one.
struct BadMilestoneGift {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    const char* milestones;  // the AchievementTargetDatas list
    const char* expected;    // part of the one error
};

// The pairing that the rows depart from is SKIN_HERO_14 at 5 claims and SKIN_HERO_15 at 10. Each
// row breaks it in a single way, because the test demands exactly one error; a row with two faults
// would fail.
const BadMilestoneGift kBadMilestoneGifts[] = {
    // The old pairing by position: the skin needing 5 claims given at 2.
    {"SkinAtAnotherMilestone",
     R"([{"Number":2,"Id":"T2","SkinId":"SKIN_HERO_14"},{"Number":10,"Id":"T10","SkinId":"SKIN_HERO_15"}])",
     "AchievementTargetDatas[0].SkinId: SKIN_HERO_14 asks for 5 claims but the milestone is at 2"},
    {"NotAnAchievementSkin",
     R"([{"Number":5,"Id":"T5","SkinId":"SKIN_HERO_14"},{"Number":8,"Id":"T8","SkinId":"SKIN_HERO_13"},)"
     R"({"Number":10,"Id":"T10","SkinId":"SKIN_HERO_15"}])",
     "AchievementTargetDatas[1].SkinId: SKIN_HERO_13 is not an Achievement skin"},
    {"UnknownSkin",
     R"([{"Number":5,"Id":"T5","SkinId":"SKIN_HERO_14"},{"Number":8,"Id":"T8","SkinId":"SKIN_NOPE"},)"
     R"({"Number":10,"Id":"T10","SkinId":"SKIN_HERO_15"}])",
     "AchievementTargetDatas[1].SkinId: SKIN_NOPE"},
    {"SkinNobodyGives", R"([{"Number":5,"Id":"T5","SkinId":"SKIN_HERO_14"},{"Number":10,"Id":"T10","Coins":100}])",
     "hero_skins.json: SKIN_HERO_15: no milestone"},
};

// The base already derives from Test, so only the parameter interface is added. SetUp makes a new
// copy of the catalogs for each row.
class BadMilestoneGiftTest : public BrokenCatalogFolder, public ::testing::WithParamInterface<BadMilestoneGift> {};

TEST_P(BadMilestoneGiftTest, IsRefusedWhenTheCatalogsLoad) {
    // The whole file is read into memory before Overwrite truncates it.
    std::ifstream in(assets + "/catalogs/achievements.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\"AchievementTargetDatas\"");
    ASSERT_NE(at, std::string::npos);
    // Keeps everything before the key, comma included, then writes the row's list and closes the
    // object. Whatever followed the key is dropped, so the list has to stay the last member of the
    // shipped file.
    Overwrite("achievements.json", text.substr(0, at) + "\"AchievementTargetDatas\": " + GetParam().milestones + "}");
    std::vector<std::string> errors;
    EXPECT_FALSE(CatalogSet::Load(assets + "/catalogs", errors));
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_NE(errors[0].find(GetParam().expected), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Faults, BadMilestoneGiftTest, ::testing::ValuesIn(kBadMilestoneGifts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokenCatalogFolder, AMissingSoundCatalogLeavesTheGameSilentNotStopped) {
    // Sounds are the exception among the catalogs: without the file, loading succeeds with an
    // empty list and no error, whereas a lacking countries.json is reported as an error.
    fs::remove(assets + "/catalogs/sounds.json");
    std::vector<std::string> errors;
    auto set = CatalogSet::Load(assets + "/catalogs", errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_TRUE(set);
    EXPECT_TRUE(set->sound->SoundDatas.empty());
    // A file that exists but holds an unknown sound type still fails the whole load, so only
    // absence is forgiven.
    Overwrite("sounds.json", "[{\"SoundType\": \"Nope\"}]");
    EXPECT_FALSE(CatalogSet::Load(assets + "/catalogs", errors)) << "a malformed one is an error";
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

TEST_F(ResourcesControllerTest, HolderSurvivesSceneChanges) {
    engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
    // The holder is created inside the scene's builder, so it starts out as part of LoadingScene
    // and could be lost along with it.
    engine->world().RegisterScene("LoadingScene", 0, [](Scene&) {
        GameObject::Create("ResourcesController")->AddComponent<ResourcesController>();
    });
    engine->world().RegisterScene("HomeScene", 2, [](Scene&) {});
    engine->world().LoadSceneNow("LoadingScene");
    engine->StepFrames(1);
    // A raw pointer would stay non-null even after its object was destroyed, so the survival check
    // goes through Ref.
    Ref<ResourcesController> holder(Singleton<ResourcesController>::Instance());
    ASSERT_TRUE(holder);
    // Unlike LoadSceneNow above, this load is given frames to take effect before the active scene
    // is checked.
    engine->world().LoadScene("HomeScene");
    engine->StepFrames(2);
    EXPECT_EQ(engine->world().activeScene().name(), "HomeScene");
    EXPECT_TRUE(holder) << "kept across the scene load";
    EXPECT_TRUE(ResourcesController::IsPublished());
}

}  // namespace
}  // namespace lf
