// The game scene with the simulated ads network: the rewarded skip and the
// pacing of interstitials at the level's navigation points.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/ads/SimulatedAdsNetwork.h"
#include "engine/render/TextureCache.h"
#include "game/ads/AdData.h"
#include "game/board/LevelFile.h"
#include "game/board/LevelSelection.h"
#include "tests/game/levelflow/flow_fixture.h"

namespace lf::test {
namespace {

// Runs the flow tests against a simulated ads network that this fixture owns and registers as the
// current one.
class FlowAdsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        ads::SimulatedAdsSettings s;
        // Zero delays and automatic closing let an ad load, play and end without input. The 0.02 s
        // rewarded video still leaves PumpUntil a short real wait.
        s.loadDelay = 0;
        s.interstitialCountdown = 0;
        s.rewardedDuration = 0.02;
        s.appOpenCountdown = 0;
        s.autoClose = true;
        network = std::make_unique<ads::SimulatedAdsNetwork>(s);
        ads::AdsNetwork::SetCurrent(network.get());
    }
    void TearDown() override {
        // The order matters: SetCurrent was given a raw pointer, so the engine goes first, then
        // the registration, and only then the network itself.
        engine.reset();
        ads::AdsNetwork::SetCurrent(nullptr);
        network.reset();
        FlowTest::TearDown();
    }
    // Steps single frames until `pred` holds and returns false once `seconds` of real time have
    // passed. The short sleep lets the wall clock advance between frames. `pred` is tested before
    // the first step, so a condition already met costs no frame.
    template <class Pred>
    bool PumpUntil(Pred pred, double seconds = 5) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine->StepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    int Shown(ads::AdFormat f) { return network->Stats().shown[static_cast<int>(f)]; }
    std::unique_ptr<ads::SimulatedAdsNetwork> network;
};

TEST_F(FlowAdsTest, TwoQuickVideoSkipPressesMakeOneRequestAndTheRewardSkipsWithoutAPass) {
    SetLevel(6, 5);
    Data::SetInt(Constants::CURRENT_LEVEL, 5);
    OpenAndSettle();
    // The presses below need a rewarded ad that is ready, so wait for the load first.
    ASSERT_TRUE(PumpUntil([&] { return network->Stats().loaded[static_cast<int>(ads::AdFormat::Rewarded)] > 0; }));
    gc()->OnvideoFreeSkip();
    gc()->OnvideoFreeSkip();
    ASSERT_TRUE(PumpUntil([&] { return gc()->LoadedAssetNumber() == 7; }));
    EXPECT_EQ(Shown(ads::AdFormat::Rewarded), 1);
    // The pass counter stays at 5 while the level text moves from 5 to 6, which is what sets a
    // video skip apart from a pass.
    EXPECT_EQ(Data::CurrentLevel(), 5);
    EXPECT_EQ(Key(Constants::LEVELTEXT), 6);
}

TEST_F(FlowAdsTest, ABrokenLevelFileIsReportedAndTheNextPlayableLevelIsPlayed) {
    // An asset folder like the shipped one whose level 5 is damaged.
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("lf-assets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    const fs::path shipped = TextureCache::AssetDir();
    for (auto& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "levels") fs::create_directory_symlink(e.path(), root / e.path().filename());
    for (int n : {4, 6}) fs::copy_file(shipped / "levels" / LevelFileName(n), root / "levels" / LevelFileName(n));
    // The JSON stops after a key, so the file exists but cannot be parsed.
    std::ofstream(root / "levels" / LevelFileName(5)) << "{\"format\": 1, \"homeTower\": ";
    const std::string saved = TextureCache::AssetDir();
    TextureCache::SetAssetDir(root.string());
    // Levels already read from the shipped folder would otherwise hide the damaged one. The same
    // clearing follows the switch back.
    LevelSelection::ClearAssetCache();

    SetLevel(5, 4);
    OpenAndSettle();
    bool named = false;
    for (auto& l : log) named = named || l.find("Level5.json") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_TRUE(Logged("Can not instantiate level!"));
    EXPECT_EQ(gc()->LoadedAssetNumber(), 6);
    EXPECT_EQ(Key(Constants::LEVELNUMBER), 6);
    EXPECT_NE(map(), nullptr);

    TextureCache::SetAssetDir(saved);
    LevelSelection::ClearAssetCache();
    fs::remove_all(root);
}

}  // namespace
}  // namespace lf::test
