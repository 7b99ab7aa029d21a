#include <gtest/gtest.h>

#include "tests/app/CommandOutput.h"

#include <algorithm>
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
#include "engine/storage/KeyValueStore.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"

namespace lf {
namespace {

using test::Output;
using test::ReadAll;

// The skins screen driven through the real home screen, headless, as a player's
// clicks reach it. The ads come from the simulated network on the run's game
// clock: its loads are instant here and a rewarded video pays after 1 s of it.
class UiSkins : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::FreshTestDir("lf_ui_skins_");
        std::ofstream(dir / "ads.json") << R"({"network": {"load_delay": 0, "rewarded_duration": 1.0}})";
        // A player past the first start, with interstitials off so none covers the screen.
        Seed([] {
            Data::SetString(Constants::LEVELAKVAR, "Abcd");
            Data::SetString(AD_KEY::ANDROID_IS_FULL, "0");
            Data::SetString(AD_KEY::ANDROID_IS_BANNER, "0");
        });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes to the folder's store, then lets it go.
    void Seed(const std::function<void()>& write) {
        ASSERT_TRUE(Store::OpenDataDir(dir.string()));
        write();
        Store::Install(std::make_unique<MemoryStore>());
    }

    nlohmann::json Ui(std::vector<std::string> args) {
        args.insert(args.end(), {"--scene", "HomeScene", "--data-dir", dir.string()});
        return test::UiReport(std::move(args));
    }
    static std::vector<std::string> OpenSkins(std::vector<std::string> then) {
        std::vector<std::string> steps{"wait:0.5", "click:SkinButton", "until:SkinPopup"};
        steps.insert(steps.end(), then.begin(), then.end());
        return steps;
    }
    static int Count(const nlohmann::json& list, const std::string& s) {
        return static_cast<int>(std::count(list.begin(), list.end(), s));
    }
    static nlohmann::json Store(const nlohmann::json& j, const std::string& key) {
        return j["store"].contains(key) ? j["store"][key] : nlohmann::json();
    }

    std::filesystem::path dir;
};

TEST_F(UiSkins, TheHomeSkinButtonOpensTheScreenWithEveryHeroSkinAndThePrincessOne) {
    const auto j = Ui(OpenSkins({"click:ShowPrincessPopup", "until:SkinPrincessPopup"}));
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(j["popups"], nlohmann::json::array({"SkinPopup", "SkinPrincessPopup"}));
    // The princess screen's own cells, with the worn one marked.
    for (const char* name : {"Rose", "Snow Flower", "Moonlight", "Snow Angel"})
        EXPECT_GE(Count(j["texts"], name), 1) << name << " in " << j["texts"];
    EXPECT_EQ(Count(j["texts"], "In use"), 1);
    EXPECT_GE(Count(j["texts"], "Watch Ads 0/4"), 1);
}

TEST_F(UiSkins, BuyingAtExactlyThePriceLeavesNoCoinsAndWearsTheSkin) {
    Seed([] { Data::SetCoinTotal(1000); });
    const auto j = Ui(OpenSkins({"click:SKIN_HERO_2/buttonBuy", "wait:1", "click:SKIN_HERO_2/buttonBuy"}));
    EXPECT_EQ(j["refused"], nlohmann::json::array({"click:SKIN_HERO_2/buttonBuy"}));  // owned: no second buy
    EXPECT_EQ(j["coins"], 0);
    EXPECT_EQ(Store(j, "SKIN_HERO_2"), 1);
    EXPECT_EQ(Store(j, Constants::CURRENT_SKIN_HERO), "Hero2");
    EXPECT_EQ(Store(j, Constants::CURRENT_SKIN_HERO_ID), "SKIN_HERO_2");
    EXPECT_GE(Count(j["texts"], "0"), 1);  // the popup's counter has counted down
}

TEST_F(UiSkins, OneCoinShortOffersNoBuyAndKeepsTheCoins) {
    Seed([] { Data::SetCoinTotal(999); });
    const auto j = Ui(OpenSkins({"click:SKIN_HERO_2/buttonBuy", "click:SKIN_HERO_2/buttonDisableBuy"}));
    EXPECT_EQ(j["refused"].size(), 2u) << j["refused"];
    EXPECT_EQ(j["coins"], 999);
    EXPECT_NE(Store(j, "SKIN_HERO_2"), 1);
    EXPECT_GE(Count(j["texts"], "1,000"), 1);  // the price still reads on the disabled button
}

TEST_F(UiSkins, ALockedSkinPreviewsButIsNotWornAndAnOwnedOneIsWornOnTap) {
    const auto j = Ui(OpenSkins({"click:SKIN_HERO_3"}));
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_EQ(Count(j["texts"], "Ranger"), 2);  // its cell and the preview's name
    EXPECT_NE(Store(j, Constants::CURRENT_SKIN_HERO), "Hero3");
    EXPECT_EQ(Count(j["texts"], "In use"), 1);
}

// The daily-reward skin "Lantern Bearer" (DayDaily 6, 4000 coins): the pointer
// to the daily reward while the days played are at most 6, its price after.
struct DailyCase {
    int days;
    bool pointer;
};

class UiSkinsDaily : public UiSkins, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(UiSkinsDaily, TheDailySkinPointsToTheDailyRewardUntilItsDayAndIsSoldAfter) {
    Seed([] { Data::SetCoinTotal(5000); });
    const std::string clock = "clock:+" + std::to_string(GetParam().days * 86400);
    const auto j = Ui({"--clock", "2026-12-01T10:00:00", "wait:0.5", clock, "click:SkinButton", "until:SkinPopup",
                       "scroll:SKIN_HERO_10", "click:SKIN_HERO_10/buttonDailyReward", "click:SKIN_HERO_10/buttonBuy"});
    ASSERT_TRUE(j.contains("refused"));
    const nlohmann::json refused = j["refused"];
    if (GetParam().pointer) {
        EXPECT_EQ(refused, nlohmann::json::array({"click:SKIN_HERO_10/buttonBuy"}));
        EXPECT_EQ(j["coins"], 5000);
    } else {
        EXPECT_EQ(refused, nlohmann::json::array({"click:SKIN_HERO_10/buttonDailyReward"}));
        EXPECT_EQ(j["coins"], 1000);
        EXPECT_EQ(Store(j, Constants::CURRENT_SKIN_HERO), "Hero10");
    }
}

INSTANTIATE_TEST_SUITE_P(Days, UiSkinsDaily,
                         ::testing::Values(DailyCase{0, true}, DailyCase{6, true}, DailyCase{7, false}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.days); });

// "Ninja" needs three rewarded ads. One watched to its end counts; one closed
// early counts nothing and leaves the button usable; the third earned unlocks it.
std::vector<std::string> WatchToTheEnd() {
    return {"click:SKIN_HERO_8/buttonAds", "wait:1.8", "click:Close", "wait:0.3", "wait:2.5"};
}

TEST_F(UiSkins, ThreeEarnedAdsUnlockTheAdsSkinAndOneClosedEarlyCountsNothing) {
    std::vector<std::string> steps = OpenSkins({"wait:0.3", "scroll:SKIN_HERO_8/buttonAds"});
    for (auto& s : WatchToTheEnd()) steps.push_back(s);
    // Closed at once: no reward.
    for (auto s : {"click:SKIN_HERO_8/buttonAds", "wait:0.05", "click:Close", "wait:0.3", "wait:0.5"})
        steps.push_back(s);
    steps.push_back("screenshot:" + (dir / "after_two.png").string());
    const auto mid = Ui(steps);
    EXPECT_TRUE(mid["refused"].empty()) << mid["refused"];
    EXPECT_EQ(Store(mid, "ADS_COUNTER_SKIN_HERO_8"), 1);
    EXPECT_GE(Count(mid["texts"], "Watch Ads 1/3"), 1) << mid["texts"];
    EXPECT_NE(Store(mid, "SKIN_HERO_8"), 1);

    std::vector<std::string> more = OpenSkins({"wait:0.3", "scroll:SKIN_HERO_8/buttonAds"});
    for (int i = 0; i < 2; ++i)
        for (auto& s : WatchToTheEnd()) more.push_back(s);
    const auto end = Ui(more);
    EXPECT_TRUE(end["refused"].empty()) << end["refused"];
    EXPECT_EQ(Store(end, "ADS_COUNTER_SKIN_HERO_8"), 3);
    EXPECT_EQ(Store(end, "SKIN_HERO_8"), 1);
    EXPECT_EQ(Store(end, Constants::CURRENT_SKIN_HERO), "Hero8");
    EXPECT_EQ(Count(end["texts"], "Watch Ads 3/3"), 0);  // owned: the ads button is gone
    EXPECT_EQ(end["coins"], 0);  // the ads route never pays coins
}

// The first seasonal gift is the "Angel" skin: claimed and worn, it is the
// player's and stays on through the next start's loading scene.
TEST_F(UiSkins, TheClaimedAngelGiftIsStillWornAfterTheNextStart) {
    Seed([] { Data::SetSeasonalCandyTotal(30); });
    const auto claim = Ui({"wait:0.5", "click:DailyEvent", "until:DailyRewardPopupEvent", "click:BtnGift", "wait:0.2",
                           "click:ItemEventNoel1/ClaimButton", "wait:0.3"});
    EXPECT_TRUE(claim["refused"].empty()) << claim["refused"];
    ASSERT_EQ(Store(claim, Constants::CURRENT_SKIN_HERO), "Angel");
    EXPECT_EQ(Store(claim, "SKIN_HERO_ANGEL"), 1);

    auto args = std::vector<std::string>{"wait:1"};
    args.insert(args.end(), {"--scene", "LoadingScene", "--data-dir", dir.string()});
    const auto next = test::UiReport(std::move(args));
    EXPECT_EQ(next["scene"], "LoadingScene");
    EXPECT_EQ(Store(next, Constants::CURRENT_SKIN_HERO), "Angel");
}

TEST_F(UiSkins, WithAnEmptyStoredIdTheCellOfTheWornNameIsMarked) {
    Seed([] {
        Data::SetString(Constants::CURRENT_SKIN_HERO, "Hero5");
        Data::SetString(Constants::CURRENT_SKIN_HERO_ID, "");
    });
    const auto j = Ui(OpenSkins({}));
    EXPECT_EQ(Count(j["texts"], "In use"), 1);
    EXPECT_EQ(Count(j["texts"], "Viking"), 2);  // the worn one is previewed too
}

// The cells' own words follow the player's language: the ads count and the plate
// of an event skin.
struct LanguageCase {
    const char* language;
    const char* ads;
    const char* eventReward;
};

class UiSkinsLanguage : public UiSkins, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(UiSkinsLanguage, TheAdsCountAndTheEventPlateReadInThePlayersLanguage) {
    const LanguageCase c = GetParam();
    Seed([&] { Data::SetString("CURRENT_LANGUAGE", c.language); });
    const auto j = Ui(OpenSkins({}));
    EXPECT_GE(Count(j["texts"], c.ads), 1) << j["texts"];
    EXPECT_GE(Count(j["texts"], c.eventReward), 1) << j["texts"];
}

INSTANTIATE_TEST_SUITE_P(Languages, UiSkinsLanguage,
                         ::testing::Values(LanguageCase{"en", "Watch Ads 0/3", "Event reward"},
                                           LanguageCase{"de", "Werbung ansehen 0/3", "Event-Belohnung"},
                                           LanguageCase{"tr", "Video izle 0/3", "Etkinlik \u00f6d\u00fcl\u00fc"}),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace lf
