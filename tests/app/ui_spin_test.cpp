/*
 * Plays the coin wheel scene and the home screen's timed wheel in headless runs of the game and
 * checks the JSON report that a run returns. A test writes its starting state into a data
 * directory of its own, hands a list of steps to Ui, and reads coins, texts, buttons, popups,
 * refused steps and stored keys from the report. Progress carries over from one run to the next
 * through that directory, so the order of runs inside a test matters. A changed prize table is
 * brought in by pointing the asset directory at a linked copy, which TearDown undoes.
 */
#include <gtest/gtest.h>

#include "tests/app/CommandOutput.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/UiCommand.h"
#include "engine/app/CommandLine.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "game/ads/AdsController.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"

namespace lf {
namespace {

namespace fs = std::filesystem;
using test::Output;
using test::ReadAll;

// The shipped coin wheel, in wheel order (assets/catalogs/lucky_spin.json).
constexpr int kAmounts[8] = {100, 500, 150, 1000, 200, 50, 300, 250};

// The lucky-spin scene and the timed wheel through `lanternfall ui`, headless,
// with a fixed seed. The simulated ads network keeps the run's game clock: its
// loads are instant here and a rewarded video pays after 1 s of it.
class UiSpin : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id keeps tests that run side by side in separate processes out of one
        // another's folders. The name is cut at the slash because a parameterized test is called
        // something like "Name/3", and the slash would make a nested folder.
        dir = fs::temp_directory_path() / ("lf_ui_spin_" + std::to_string(::getpid()) + "_" +
                                           std::string(name.begin(), std::find(name.begin(), name.end(), '/')));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a run can read it.
        std::ofstream(dir / "ads.json") << R"({"network": {"load_delay": 0, "rewarded_duration": 1.0}})";
        Seed([] {
            Data::SetString(Constants::LEVELAKVAR, "Abcd");
            Data::SetString(AD_KEY::ANDROID_IS_FULL, "0");
            Data::SetString(AD_KEY::ANDROID_IS_BANNER, "0");
        });
    }
    void TearDown() override {
        // Put back before the folder goes, since a test may have left the asset directory pointing
        // inside it.
        TextureCache::SetAssetDir(shippedAssets);
        AdsController::ResetStaticState();
        // Deletes the links made by UsePrizeTable but not what they point to, so the shipped
        // assets stay as they are.
        fs::remove_all(dir);
    }

    // Opens the test's directory as the store, runs write against it, then installs a memory store
    // in its place so the directory is no longer the installed store when a run opens it. If the
    // open fails, Seed returns before write is called.
    void Seed(const std::function<void()>& write) {
        // A name before :: is looked up among types and namespaces, so the fixture's own function
        // called Store does not hide this one.
        ASSERT_TRUE(Store::OpenDataDir(dir.string()));
        write();
        Store::Install(std::make_unique<MemoryStore>());
    }
    void SetCredits(int n) {
        Seed([n] { Data::SetInt(Constants::SPINTIME, n); });
    }

    // The game's assets with another prize table: every folder and catalog
    // linked from the shipped ones, lucky_spin.json written here.
    void UsePrizeTable(const std::string& json) {
        // Works once per test: a second call would throw, because the links it creates are already
        // there.
        const fs::path assets = dir / "assets";
        // This has to be a real folder. If it were a link like the others, writing lucky_spin.json
        // below would change the shipped catalog.
        fs::create_directories(assets / "catalogs");
        for (const auto& e : fs::directory_iterator(shippedAssets))
            if (e.path().filename() != "catalogs") fs::create_directory_symlink(e.path(), assets / e.path().filename());
        for (const auto& e : fs::directory_iterator(fs::path(shippedAssets) / "catalogs"))
            if (e.path().filename() != "lucky_spin.json") fs::create_symlink(e.path(), assets / "catalogs" / e.path().filename());
        std::ofstream(assets / "catalogs" / "lucky_spin.json") << json;
        TextureCache::SetAssetDir(assets.string());
    }

    // Adds the options shared by the runs behind the given steps. The fixed seed makes random
    // choices repeat, and the shared data directory lets a later call see what an earlier one
    // saved.
    nlohmann::json Ui(std::vector<std::string> args, const std::string& scene = "LuckySpinScene") {
        args.insert(args.end(), {"--scene", scene, "--data-dir", dir.string(), "--seed", "11"});
        return test::UiReport(std::move(args));
    }
    // Compares whole entries, so looking for "1" does not match a text such as "100".
    static bool Has(const nlohmann::json& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    // A key missing from the report reads as the number 0. A check against 0 therefore holds both
    // for a counter that was stored as 0 and for one that was not stored.
    static nlohmann::json Store(const nlohmann::json& j, const std::string& key) {
        return j["store"].contains(key) ? j["store"][key] : nlohmann::json(0);
    }

    // Read when the fixture is built, before a test can switch assets, so it holds the folder that
    // UsePrizeTable links from and TearDown restores.
    std::string shippedAssets = TextureCache::AssetDir();
    fs::path dir;
};

TEST_F(UiSpin, WithoutACreditTheSpinButtonIsOffAndAPressDoesNothing) {
    // A press on a button that is off ends up in "refused" and the run goes on. The last wait
    // outlasts a spin, so a wheel that turned anyway would have paid by the time the coins are
    // read.
    const auto j = Ui({"wait:0.5", "click:uiSpinButton", "wait:4"});
    EXPECT_EQ(j["scene"], "LuckySpinScene");
    EXPECT_EQ(j["refused"], nlohmann::json::array({"click:uiSpinButton"}));
    EXPECT_FALSE(Has(j["buttons"], "uiSpinButton"));
    EXPECT_TRUE(Has(j["buttons"], "AdSpin"));
    EXPECT_TRUE(Has(j["buttons"], "gooBack"));
    EXPECT_EQ(j["coins"], 0);
    EXPECT_TRUE(Has(j["texts"], "Spin"));
}

TEST_F(UiSpin, TheHomeSpinButtonOpensTheSceneAndItsBackButtonGoesHome) {
    auto j = Ui({"wait:0.5", "click:OpneSpin", "until:LuckySpinScene"}, "HomeScene");
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(j["scene"], "LuckySpinScene");
    j = Ui({"wait:0.5", "click:gooBack", "until:HomeScene"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(j["scene"], "HomeScene");
    j = Ui({"wait:0.5", "key:Escape", "until:HomeScene"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
}

// The shipped prize table with one change: only `piece` of the coin wheel has a chance.
std::string OnlyPiece(int piece) {
    std::ifstream shipped(fs::path(TextureCache::AssetDir()) / "catalogs" / "lucky_spin.json");
    auto table = nlohmann::json::parse(shipped);
    for (int i = 0; i < 8; ++i) {
        // Amounts are written from kAmounts, so the table in play and the payout a test expects
        // come from the same numbers.
        table["Pieces"][i]["Amount"] = kAmounts[i];
        // With the other seven chances at 0 there is one piece left to stop at, and the result
        // does not depend on the seed.
        table["Pieces"][i]["Chance"] = i == piece ? 7 : 0;
    }
    return table.dump();
}

// Runs the same test for one wheel index at a time; GetParam gives the index.
class UiSpinPiece : public UiSpin, public ::testing::WithParamInterface<int> {};

TEST_P(UiSpinPiece, ASpinShowsSpinningThenPaysItsPieceForOneCredit) {
    const int piece = GetParam();
    SetCredits(2);
    Seed([] { Data::SetCoinTotal(40); });
    UsePrizeTable(OnlyPiece(piece));
    // The first run ends while the wheel still turns, to look at the state in between. The second
    // one below goes on past the payout.
    const auto mid = Ui({"wait:0.5", "click:uiSpinButton", "wait:1.5"});
    EXPECT_TRUE(mid["refused"].empty()) << mid["refused"];
    EXPECT_TRUE(Has(mid["texts"], "Spinning...")) << mid["texts"];
    EXPECT_FALSE(Has(mid["buttons"], "uiSpinButton")) << "no second spin while the wheel turns";
    EXPECT_EQ(Store(mid, Constants::SPINTIME), 2) << "the credit is spent at the stop";

    // Credits and coins are seeded again so the second run starts from the same numbers whatever
    // the first one saved. The prize table stays in place.
    SetCredits(2);
    Seed([] { Data::SetCoinTotal(40); });
    const auto end = Ui({"wait:0.5", "click:uiSpinButton", "wait:3.2", "wait:3"});
    EXPECT_TRUE(end["refused"].empty()) << end["refused"];
    // For piece 3 this is 40 + 1000 = 1040, with the credits going from 2 to 1.
    EXPECT_EQ(end["coins"], 40 + kAmounts[piece]);
    EXPECT_EQ(Store(end, Constants::SPINTIME), 1);
    EXPECT_TRUE(Has(end["texts"], "Spin"));
    EXPECT_FALSE(Has(end["texts"], "Spinning..."));
    EXPECT_TRUE(Has(end["texts"], std::to_string(40 + kAmounts[piece]))) << end["texts"];
    EXPECT_TRUE(Has(end["buttons"], "uiSpinButton")) << "a credit is left";
}

// The end of Range is excluded, so the indexes are 0 to 7, matching kAmounts.
INSTANTIATE_TEST_SUITE_P(Pieces, UiSpinPiece, ::testing::Range(0, 8));

TEST_F(UiSpin, LeavingWhileTheWheelTurnsOrTheCoinsFlyKeepsThePrize) {
    SetCredits(1);
    UsePrizeTable(OnlyPiece(3));
    // Mid-spin: the piece chosen at the start is paid as the scene goes.
    auto j = Ui({"wait:0.5", "click:uiSpinButton", "wait:1", "click:gooBack", "until:HomeScene"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(j["coins"], kAmounts[3]);
    EXPECT_EQ(Store(j, Constants::SPINTIME), 0);
    // Within the coin flight, before the counter caught up.
    SetCredits(1);
    j = Ui({"wait:0.5", "click:uiSpinButton", "wait:3.1", "click:gooBack", "until:HomeScene"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    // The 1000 from the first run is still saved, so one more payment gives 2000. A total of 3000
    // would mean the second prize was paid both at the stop and on leaving.
    EXPECT_EQ(j["coins"], 2 * kAmounts[3]);
    EXPECT_EQ(Store(j, Constants::SPINTIME), 0);
}

// One earned video gives one credit; one closed at once gives none and leaves the button usable.
TEST_F(UiSpin, ARewardedVideoWatchedToItsEndGivesACreditAndOneClosedEarlyNone) {
    // The first video is closed after 0.05 s, well short of the 1 s it needs. The second gets 1.8
    // s and earns its reward. That the second click on AdSpin is not refused shows the button came
    // back after the early close.
    auto j = Ui({"wait:0.3", "click:AdSpin", "wait:0.05", "click:Close", "wait:0.3", "wait:0.5",
                 "click:AdSpin", "wait:1.8", "click:Close", "wait:0.3", "wait:2.5"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(Store(j, Constants::SPINTIME), 1);
    EXPECT_TRUE(Has(j["buttons"], "uiSpinButton"));
    EXPECT_TRUE(Has(j["texts"], "1")) << j["texts"];

    // This run starts with the credit saved by the one above, so the expected value is still 1 and
    // not 0.
    j = Ui({"wait:0.3", "click:AdSpin", "wait:0.05", "click:Close", "wait:0.3", "wait:0.5"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(Store(j, Constants::SPINTIME), 1) << "closed early: no credit";
}

TEST_F(UiSpin, WithNoAdToShowTheAdButtonIsFreeAgainAtOnce) {
    // A fill of 0 leaves the network without an ad to give. The second click is the real check: it
    // would be refused if the button were still waiting for the first request.
    auto args = std::vector<std::string>{"wait:0.3", "click:AdSpin", "wait:0.2", "click:AdSpin", "wait:0.2",
                                         "--ads-fill", "0"};
    const auto j = Ui(args);
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(Store(j, Constants::SPINTIME), 0);
    EXPECT_TRUE(Has(j["buttons"], "AdSpin"));
}

// The timed wheel of the home screen, inside the event window (the rescue party ends on 15 November 2021).
class UiLuckySpinPopup : public UiSpin {
protected:
    // Puts the clock option and a short settling wait in front of the steps, so the runs begin at
    // the same moment inside the event window.
    nlohmann::json Home(std::vector<std::string> steps) {
        steps.insert(steps.begin(), {"--clock", "2021-11-01T10:00:00", "wait:0.5"});
        return Ui(steps, "HomeScene");
    }
};

TEST_F(UiLuckySpinPopup, TheButtonShowsOnlyWhileTheEventWindowIsOpen) {
    // This run has to come first. It saves the first start in the data directory, and the run
    // below measures the 28 days from it: 1 November 10:00:00 plus 28 days is 29 November
    // 10:00:00, one second before its clock.
    EXPECT_TRUE(Has(Home({})["buttons"], "LuckySpinButton"));
    // The rescue party's window: 28 days from the first start (2021-11-01T10:00:00 here).
    const auto after = Ui({"--clock", "2021-11-29T10:00:01", "wait:0.5"}, "HomeScene");
    EXPECT_FALSE(Has(after["buttons"], "LuckySpinButton"));
}

// The countdown on screen, in seconds, or -1 when none shows.
int CountdownShown(const nlohmann::json& texts) {
    // Looks for the first text shaped like MM:SS and turns it into seconds, so "09:58" gives 9 *
    // 60 + 58 = 598.
    for (const auto& t : texts) {
        const std::string s = t;
        // The casts matter because isdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII text.
        if (s.size() == 5 && s[2] == ':' && std::isdigit(static_cast<unsigned char>(s[0])) &&
            std::isdigit(static_cast<unsigned char>(s[4])))
            return std::stoi(s.substr(0, 2)) * 60 + std::stoi(s.substr(3, 2));
    }
    return -1;
}

TEST_F(UiLuckySpinPopup, TheTimedSpinPaysAndStartsTenMinutesOfCountdown) {
    const auto j = Home({"click:LuckySpinButton", "until:LuckySpinPopup", "click:SpinNowBtn", "wait:1",
                         "click:SpinNowBtn", "wait:6"});
    EXPECT_EQ(j["popups"], nlohmann::json::array({"LuckySpinPopup"}));
    EXPECT_EQ(j["refused"], nlohmann::json::array({"click:SpinNowBtn"})) << "the wheel turns under an overlay";
    // Stored when the prize has landed, a few seconds into the run (the clock runs on from --clock).
    const std::string last = Store(j, Constants::LUCKY_SPIN_TIME_START);
    // The fields have fixed width and run from year to second, so comparing these strings also
    // compares the times.
    EXPECT_GE(last, "2021-11-01T10:00:03");
    EXPECT_LE(last, "2021-11-01T10:00:09");
    const int coins = j["coins"];
    const int candies = Store(j, Constants::TOTAL_GOLD_MEDAL);
    // Comparing the two conditions with != acts as an exclusive or: it fails when both prizes were
    // paid and also when neither was.
    EXPECT_TRUE((coins > 0) != (candies > 0)) << "exactly one prize: " << coins << " coins, " << candies << " candies";
    EXPECT_FALSE(Has(j["buttons"], "SpinNowBtn")) << "once per countdown";
    const int shown = CountdownShown(j["texts"]);
    // The countdown starts at 600 s once the prize has landed. If that takes 3 of the 7 s waited
    // after the click, about 596 is showing at the end.
    EXPECT_GE(shown, 590) << j["texts"];
    EXPECT_LE(shown, 600) << j["texts"];
}

// 9 min 30 s after a spin (and a little more: the run's steps take under half
// a second) the countdown reads 00:30, rounded up; half a minute on, the spin is back.
TEST_F(UiLuckySpinPopup, NineAndAHalfMinutesAfterASpinTheCountdownReadsHalfAMinute) {
    // 570 of the 600 seconds are skipped by the clock step, which leaves 30 less the moments the
    // run itself takes.
    Seed([] { Data::SetString(Constants::LUCKY_SPIN_TIME_START, "2021-11-01T10:00:00"); });
    auto later = Home({"clock:+570", "click:LuckySpinButton", "until:LuckySpinPopup", "click:SpinNowBtn"});
    EXPECT_TRUE(Has(later["texts"], "00:30")) << later["texts"];
    EXPECT_EQ(later["refused"], nlohmann::json::array({"click:SpinNowBtn"}));
    // Waiting 31 s passes the rest of the countdown, so the click is accepted this time. The
    // refused click of the first run left the stored start time unchanged.
    later = Home({"clock:+570", "click:LuckySpinButton", "until:LuckySpinPopup", "wait:31", "click:SpinNowBtn"});
    EXPECT_TRUE(later["refused"].empty()) << later["refused"];
    // The new spin has only just begun, and its countdown does not start before the prize lands.
    EXPECT_EQ(CountdownShown(later["texts"]), -1) << later["texts"];
}

TEST_F(UiLuckySpinPopup, DuringTheCountdownASpinCostsACreditAndDoesNotRestartIt) {
    SetCredits(1);
    // Two of the ten minutes are gone when the run starts at 10:00:00, so the timed spin stays
    // locked for the whole run and the credit has to pay.
    Seed([] { Data::SetString(Constants::LUCKY_SPIN_TIME_START, "2021-11-01T09:58:00"); });
    const auto j = Home({"click:LuckySpinButton", "until:LuckySpinPopup", "click:Free", "wait:6", "click:Free"});
    EXPECT_EQ(j["refused"], nlohmann::json::array({"click:Free"})) << "no credit left: no second spin";
    EXPECT_EQ(Store(j, Constants::SPINTIME), 0);
    // The exact seeded string must survive; a restart would have stored a time after 10:00.
    EXPECT_EQ(Store(j, Constants::LUCKY_SPIN_TIME_START), "2021-11-01T09:58:00");
    const int coins = j["coins"];
    const int candies = Store(j, Constants::TOTAL_GOLD_MEDAL);
    EXPECT_TRUE((coins > 0) != (candies > 0));
}

TEST_F(UiLuckySpinPopup, ACandyPrizeRaisesTheMedalTotalByItsValueEvenWhenClosedInFlight) {
    std::string prizes;
    // Neighbouring edges become inclusive ranges, 0-9, 10-19 and so on up to 70-99. They cover 0
    // to 99 without gap or overlap, and since the eight prizes are equal, any roll gives 5
    // candies.
    const int edges[9] = {0, 10, 20, 30, 40, 50, 60, 70, 100};
    for (int i = 0; i < 8; ++i)
        prizes += std::string(i ? "," : "") + R"({"LuckySpinType":"Candy","Value":5,"ProbabilityRange":[)" +
                  std::to_string(edges[i]) + "," + std::to_string(edges[i + 1] - 1) + "]}";
    std::ifstream shipped(fs::path(TextureCache::AssetDir()) / "catalogs" / "lucky_spin.json");
    auto table = nlohmann::json::parse(shipped);
    table["Prizes"] = nlohmann::json::parse("[" + prizes + "]");
    UsePrizeTable(table.dump());
    Seed([] { Data::SetTotalGoldMedal(2); });
    auto j = Home({"click:LuckySpinButton", "until:LuckySpinPopup", "click:SpinNowBtn", "wait:6"});
    // 2 medals seeded plus a prize of 5.
    EXPECT_EQ(Store(j, Constants::TOTAL_GOLD_MEDAL), 7);
    EXPECT_EQ(j["coins"], 0);
    EXPECT_TRUE(Has(j["texts"], "+5")) << j["texts"];
    // Closed (Esc) at once after the stop, while the candies fly.
    Seed([] {
        // Back to 2, so this run is also expected to end at 7. A prize paid twice would give 12,
        // and one lost with the popup would leave 2.
        Data::SetTotalGoldMedal(2);
        Data::SetString(Constants::LUCKY_SPIN_TIME_START, "");
    });
    j = Home({"click:LuckySpinButton", "until:LuckySpinPopup", "click:SpinNowBtn", "wait:3.1", "key:Escape", "wait:2"});
    EXPECT_TRUE(j["popups"].empty()) << j["popups"];
    EXPECT_EQ(Store(j, Constants::TOTAL_GOLD_MEDAL), 7);
    EXPECT_NE(Store(j, Constants::LUCKY_SPIN_TIME_START), "") << "the countdown still starts";
}

}  // namespace
}  // namespace lf
