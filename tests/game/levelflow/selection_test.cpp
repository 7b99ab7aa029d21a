/*
 * These tests check how the next level is chosen and how that choice survives in the key-value
 * store. LevelSelection walks the designed levels in order, then draws from a stored pool without
 * repeats until it is used up; DataBridge instead maps levels past the designed range onto a
 * stored shuffle. Each test runs on a fresh in-memory store and its own config, so it first writes
 * the keys or limits it needs and then calls the code. BridgeTest adds a headless engine, because
 * the preload answers across frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ConfigResources.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/ResourcesController.h"
#include "game/board/DataBridge.h"
#include "game/board/LevelFile.h"
#include "game/board/LevelSelection.h"

namespace lf {
namespace {

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A new memory store means no key from an earlier test can be read.
        Store::Install(std::make_unique<MemoryStore>());
        EventController::ClearAll();
        // The fixed seed makes the random draws the same on every run.
        Random::Seed(7);
        // The sink captures this fixture, so TearDown has to put the old one back before the
        // fixture is destroyed; otherwise later log lines would reach a dead object.
        _oldSink = Log::SetSink([this](Log::Level, std::string_view line) { log.emplace_back(line); });
        Log::SetConsoleLevel(Log::Level::Error);
        // Config is shared static state, so it is kept here and restored in TearDown.
        _saved = ResourcesController::Config;
        config = std::make_shared<ConfigResources>();
        config->MaxLevelCanReach = 228;
        config->MaxLevelWithOutTutorial = 223;
        config->LevelSkips = {0, 1, 2, 3, 4};
        ResourcesController::Config = config;
    }
    void TearDown() override {
        ResourcesController::Config = _saved;
        Log::SetSink(_oldSink);
        Log::SetConsoleLevel(Log::Level::Info);
    }
    static void SetLevel(int32_t number, int32_t text, int32_t nmy) {
        Data::SetInt(Constants::LEVELNUMBER, number);
        Data::SetInt(Constants::LEVELTEXT, text);
        Data::SetInt(Constants::NMY, nmy);
    }
    // The default of -1 tells a key that was never stored from one stored as 0.
    static int32_t Number() { return Data::GetInt(Constants::LEVELNUMBER, -1); }
    static int32_t Text() { return Data::GetInt(Constants::LEVELTEXT, -1); }
    static int32_t Nmy() { return Data::GetInt(Constants::NMY, -1); }
    // rfind with position 0 can only match at the start of the key, which makes it a prefix test.
    static std::vector<std::string> KeysStartingWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (auto& [k, v] : Store::Current().All())
            if (k.rfind(prefix, 0) == 0) out.push_back(k);
        return out;
    }

    std::shared_ptr<ConfigResources> config;
    std::vector<std::string> log;

private:
    Log::Sink _oldSink;
    std::shared_ptr<ConfigResources> _saved;
};

TEST_F(SelectionTest, TheDesignedLevelsComeInOrderAndTheLastOneStartsTheRandomCycle) {
    SetLevel(1, 0, 0);
    std::vector<int32_t> pool;
    LevelSelection::Advance(pool);
    EXPECT_EQ(Number(), 2);
    EXPECT_EQ(Text(), 1);
    EXPECT_EQ(Nmy(), 0);
    // 228 is MaxLevelCanReach, so the step from 227 still follows the designed order but also sets
    // NMY to 1, and the next Advance draws from the pool.
    SetLevel(227, 226, 0);
    LevelSelection::Advance(pool);
    EXPECT_EQ(Number(), 228);
    EXPECT_EQ(Text(), 227);
    EXPECT_EQ(Nmy(), 1);
    EXPECT_TRUE(pool.empty());  // the designed order does not touch the pool
    LevelSelection::Advance(pool);  // refilled, then drawn from
    EXPECT_GE(Number(), 50);
    EXPECT_LE(Number(), 228);
    EXPECT_EQ(Text(), 228);
    // The pool covers 50 to 228, which is 228 - 50 + 1 = 179 levels; one draw leaves 178, and that
    // count is stored.
    EXPECT_EQ(pool.size(), 178u);
    EXPECT_EQ(Data::GetInt(Constants::COUNT, -1), 178);
}

TEST_F(SelectionTest, TheRandomCycleNeverRepeatsUntilAllAreDrawnAndSurvivesRestarts) {
    SetLevel(228, 227, 1);
    std::vector<int32_t> pool = LevelSelection::LoadPool();
    ASSERT_TRUE(pool.empty());
    LevelSelection::RefillPool(pool);  // the first frame of a fresh pool
    ASSERT_EQ(pool.size(), 179u);
    EXPECT_EQ(Data::GetInt(Constants::COUNT, -1), -1);  // a refill alone is not stored
    std::set<int32_t> drawn;
    for (int i = 0; i < 179; ++i) {
        // The reload happens at draws 5, 42, 79, 116 and 153. By then earlier draws have stored
        // the pool, so nothing already drawn may come back.
        if (i % 37 == 5) pool = LevelSelection::LoadPool();  // the game restarts now and then
        LevelSelection::Advance(pool);
        int32_t n = Number();
        EXPECT_GE(n, 50);
        EXPECT_LE(n, 228);
        EXPECT_TRUE(drawn.insert(n).second) << "asset " << n << " repeated at draw " << i;
        // Draw i starts with 179 - i entries and removes one. The stored pool must then equal the
        // one in memory, order included, or a restart would change the cycle.
        EXPECT_EQ(static_cast<int>(pool.size()), 178 - i);
        EXPECT_EQ(LevelSelection::LoadPool(), pool);
    }
    EXPECT_EQ(drawn.size(), 179u);
    // The display text goes up by one per draw, whichever level number was drawn.
    EXPECT_EQ(Text(), 227 + 179);
    LevelSelection::RefillPool(pool);  // used up: the next cycle starts
    EXPECT_EQ(pool.size(), 179u);
}

TEST_F(SelectionTest, ADrawWithAnEmptyPoolRefillsInsteadOfFailing) {
    // The cycle is on but no pool is at hand, so Advance must fill it to 179 and draw one in the
    // same call.
    SetLevel(100, 300, 1);
    std::vector<int32_t> pool;
    LevelSelection::Advance(pool);
    EXPECT_EQ(pool.size(), 178u);
    EXPECT_GE(Number(), 50);
}

// A stored count, the entries stored from index 0, and what LoadPool should return for them.
struct BrokenPool {
    int32_t count;
    std::vector<int32_t> entries;
    std::vector<int32_t> expected;
};
class BrokenPoolTest : public SelectionTest, public ::testing::WithParamInterface<BrokenPool> {};

TEST_P(BrokenPoolTest, ABrokenStoredPoolLoadsWhatIsUsableAndSaysWhy) {
    const BrokenPool& p = GetParam();
    Data::SetInt(Constants::COUNT, p.count);
    for (size_t i = 0; i < p.entries.size(); ++i)
        Data::SetInt(std::string(Constants::PLAYER) + std::to_string(i), p.entries[i]);
    EXPECT_EQ(LevelSelection::LoadPool(), p.expected);
    EXPECT_FALSE(log.empty());
}
// A negative count gives an empty pool even though entries exist; 0 and 9999 are dropped while 60
// stays; a count of 1000000000 with one stored entry gives just that entry.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenPoolTest,
                         ::testing::Values(BrokenPool{-3, {60, 61}, {}}, BrokenPool{3, {60, 0, 9999}, {60}},
                                           BrokenPool{1000000000, {70}, {70}}));

TEST_F(SelectionTest, AStoredLevelWithoutAnAssetIsReplacedByAPlayableOne) {
    // This stands for the asset check: levels 1 to 228 load, except 57 and 58. The search from 57
    // therefore has to pass both and stop at 59, while numbers below or above the range go to 1
    // and 228.
    auto loads = [](int32_t n) { return n >= 1 && n <= 228 && n != 57 && n != 58; };
    SetLevel(0, 0, 0);
    EXPECT_EQ(LevelSelection::Replacement(0, loads), 1);
    EXPECT_EQ(LevelSelection::Replacement(-40, loads), 1);
    EXPECT_EQ(LevelSelection::Replacement(57, loads), 59);
    EXPECT_EQ(LevelSelection::Replacement(9999, loads), 228);
    // Storing the last designed level also sets NMY to 1, which puts the next check in the random
    // cycle.
    LevelSelection::StoreReplacement(228);
    EXPECT_EQ(Number(), 228);
    EXPECT_EQ(Nmy(), 1);
    // In the random cycle a missing last level wraps to the cycle's start.
    EXPECT_EQ(LevelSelection::Replacement(228, [](int32_t n) { return n == 50; }), 50);
    // Zero means that no level loads at all.
    EXPECT_EQ(LevelSelection::Replacement(12, [](int32_t) { return false; }), 0);
}

TEST_F(SelectionTest, BeyondTheLastDesignedLevelTheRandomCycleBegins) {
    // The number is past 228 while NMY is still 0, so Advance has to switch to the random cycle by
    // itself.
    SetLevel(9999, 12, 0);
    std::vector<int32_t> pool;
    LevelSelection::Advance(pool);
    EXPECT_EQ(Nmy(), 1);
}

TEST_F(SelectionTest, ANegativeDisplayCounterReadsZero) {
    SetLevel(5, -8, 0);
    EXPECT_EQ(LevelSelection::DisplayCounter(), 0);
}

TEST_F(SelectionTest, LevelResourcesAreNamedByPlainDecimalNumbers) {
    std::string error;
    LevelAsset a = LevelSelection::LoadAsset("Levels/Level7", error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a.number, 7);
    EXPECT_EQ(a.file->Name(), "Level7");
    EXPECT_EQ(LevelSelection::LoadAsset(7, error).file, a.file);  // parsed once
    // In turn: leading zeros, no number, a sign, no path prefix, and trailing text.
    for (const char* bad : {"Levels/Level007", "Levels/Level", "Levels/Level-1", "7", "Levels/Level7x"}) {
        // Clearing the text first proves that each rejected name writes its own error.
        error.clear();
        EXPECT_FALSE(LevelSelection::LoadAsset(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    error.clear();
    EXPECT_FALSE(LevelSelection::LoadAsset(9999, error));
    EXPECT_NE(error.find("Level9999.json"), std::string::npos) << error;
}

class BridgeTest : public SelectionTest {
protected:
    void SetUp() override {
        // The base runs first so that the store and config are in place before the engine and the
        // bridge exist.
        SelectionTest::SetUp();
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
        bridge = &DataBridge::Ensure();
    }
    void TearDown() override {
        // The engine goes first, then the work still queued for the main thread is run, and only
        // then does the base restore the shared config and log.
        engine.reset();
        MainThread::Drain();
        SelectionTest::TearDown();
    }
    std::unique_ptr<Engine> engine;
    DataBridge* bridge = nullptr;
};

TEST_F(BridgeTest, MakeCacheLevelWritesAShuffleOfTheUnskippedIndicesAndNoMoreKeys) {
    // Indices 0 to 9 without 0 leave nine candidates, of which five are cached. Five distinct
    // values in the set show that none was picked twice.
    config->MaxLevelCanReach = 10;
    config->LevelSkips = {0};
    config->MaxLevelWithOutTutorial = 5;
    bridge->MakeCacheLevel();
    std::set<int32_t> values;
    for (int i = 0; i < 5; ++i) {
        int32_t v = Data::GetCacheLevelIndex(i);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 9);
        values.insert(v);
    }
    EXPECT_EQ(values.size(), 5u);
    EXPECT_EQ(KeysStartingWith(Constants::CACHE_LEVEL_INDEX).size(), 5u);
    EXPECT_EQ(bridge->CacheLevels().size(), 5u);
}

TEST_F(BridgeTest, AShortListLeavesTheRestOfTheCacheZeroAndUnstored) {
    // Indices 0 to 3 without 1 leave three candidates for six places, so places 3 to 5 stay 0 and
    // get no key.
    config->MaxLevelCanReach = 4;
    config->LevelSkips = {1};
    config->MaxLevelWithOutTutorial = 6;
    bridge->MakeCacheLevel();
    const auto& cache = bridge->CacheLevels();
    ASSERT_EQ(cache.size(), 6u);
    EXPECT_EQ(std::vector<int32_t>(cache.begin() + 3, cache.end()), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(KeysStartingWith(Constants::CACHE_LEVEL_INDEX).size(), 3u);
}

TEST_F(BridgeTest, GetLevelInsideTheDesignedRangeAnswersItselfAndTouchesNoKey) {
    // The whole store is compared before and after, so a write to any key would show.
    auto before = Store::Current().All();
    DataBridge::LevelAnswer a = bridge->GetLevel(2);
    EXPECT_EQ(a.realIndex, 2);
    EXPECT_EQ(a.fakeIndex, 2);
    EXPECT_FALSE(a.level);
    EXPECT_EQ(Store::Current().All(), before);
}

TEST_F(BridgeTest, GetLevelBeyondTheDesignedRangeReadsTheCacheAndRefreshesItWhenStale) {
    config->MaxLevelCanReach = 10;
    config->LevelSkips = {};
    config->MaxLevelWithOutTutorial = 4;
    DataBridge::LevelAnswer a = bridge->GetLevel(13);  // position (13 - 10) mod 4 = 3
    std::vector<int32_t> cache = bridge->CacheLevels();
    ASSERT_EQ(cache.size(), 4u);
    EXPECT_EQ(a.realIndex, cache[3]);
    EXPECT_EQ(a.fakeIndex, 13);
    EXPECT_EQ(bridge->GetLevel(17).realIndex, cache[3]);  // same position, same cache
    EXPECT_EQ(bridge->CacheLevels(), cache);
    // The count equals MaxLevelWithOutTutorial, 4, which is what makes the cache stale. Level 11
    // then triggers the refresh.
    Data::SetCountPlayLevel(4);  // a whole cycle played: a new shuffle, and the count starts again
    bridge->GetLevel(11);
    EXPECT_EQ(Data::CountPlayLevel(), 0);
}

TEST_F(BridgeTest, CheckCacheLevelRebuildsAStoredCacheHoldingAnIndexOutOfRange) {
    config->MaxLevelCanReach = 10;
    config->LevelSkips = {};
    config->MaxLevelWithOutTutorial = 3;
    // Valid indices here are 0 to 9, so the 44 in the middle spoils the cache. It must stay while
    // the current level is 10 and be replaced once that is 11.
    Data::SetCacheLevelIndex(0, 4);
    Data::SetCacheLevelIndex(1, 44);
    Data::SetCacheLevelIndex(2, 5);
    Data::SetInt(Constants::CURRENT_LEVEL, 10);  // not past the designed range: nothing
    bridge->CheckCacheLevel();
    EXPECT_EQ(Data::GetCacheLevelIndex(1), 44);
    Data::SetInt(Constants::CURRENT_LEVEL, 11);
    bridge->CheckCacheLevel();
    for (int i = 0; i < 3; ++i) EXPECT_LT(Data::GetCacheLevelIndex(i), 10);
}

TEST_F(BridgeTest, ThePreloadAnswersOnALaterFrameAndChangesNothingWithoutALevelObject) {
    bridge->PreloadNext();
    engine->StepFrames(2);
    EXPECT_FALSE(bridge->NextLevelLoaded);
    // The preload only takes effect when an object with this exact name exists.
    GameObject::Create("edr");
    bridge->PreloadNext();
    // Still false in the frame of the request; one stepped frame later the answer is there.
    EXPECT_FALSE(bridge->NextLevelLoaded);
    engine->StepFrames(1);
    EXPECT_TRUE(bridge->NextLevelLoaded);
    EXPECT_EQ(bridge->NextLevelRealIndex, 2);
    EXPECT_EQ(bridge->NextLevelFakeIndex, 2);
}

TEST_F(BridgeTest, AtStartNoLevelIsHeldBecauseNoResourceIsNamedByAPlainNumber) {
    // The level is stored before the first frame runs, and even so neither neighbour is reported
    // as loaded.
    Data::SetInt(Constants::LEVEL, 7);
    engine->StepFrames(1);
    EXPECT_FALSE(bridge->PreviousLevelLoaded);
    EXPECT_FALSE(bridge->NextLevelLoaded);
}

}  // namespace
}  // namespace lf
