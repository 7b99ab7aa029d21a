// The leaderboards through the real `ui` command, against a ranking served on 127.0.0.1.
#include <gtest/gtest.h>

#include "tests/app/CommandOutput.h"

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/UiCommand.h"
#include "engine/app/CommandLine.h"
#include "engine/net/local_http_server.h"

namespace lf {
namespace {

// Runs leaderboard sessions on the home scene and checks the JSON report that each one leaves. The
// fixture gives every test a fresh data folder and a local server with two replies, a full ranking
// and a malformed one, and the path handed to Ui picks between them. Each Ui call is a session of
// its own, so popups and pages don't carry over and a later run has to replay the opening steps.
// The data folder does carry over within a test, which is how a stored flag can be checked across
// starts.
class UiLeaderboard : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::FreshTestDir("lf_uilb_");
        nlohmann::json entries = nlohmann::json::array();
        // Ranks 1 to 25 with the stat falling from 299 to 275, so rank order and score order
        // agree.
        for (int i = 1; i <= 25; ++i)
            entries.push_back({{"rank", i}, {"id", "p-" + std::to_string(i)}, {"name", "Player" + std::to_string(i)},
                               {"country", i % 2 ? "FR" : "VN"}, {"stat", 300 - i}});
        // Both boards get the same entries, so a player's name can't tell which one is on screen;
        // the popup's name has to.
        server.Serve("/ranking", nlohmann::json{{"world", {{"entries", entries}}}, {"rescue_party", {{"entries", entries}}}}.dump());
        // This still parses as JSON, but its entry has no name, and its country is three small
        // letters where the good reply has two capitals.
        server.Serve("/broken", R"({"world": {"entries": [{"rank": 1, "id": "a", "country": "usa", "stat": 1}]}})");
        server.Start();
    }
    void TearDown() override {
        server.Stop();
        std::filesystem::remove_all(dir);
    }
    nlohmann::json Ui(const std::string& path, std::vector<std::string> steps) {
        std::vector<std::string> args{"--scene", "HomeScene", "--data-dir", dir.string(), "--ranking-url",
                                      server.Url(path)};
        args.insert(args.end(), steps.begin(), steps.end());
        return test::UiReport(std::move(args));
    }
    // Compares whole strings, so "Player1" is not found in a list that holds only "Player10". The
    // checks that a name is absent rely on this.
    static bool Has(const nlohmann::json& list, const std::string& name) {
        for (auto& v : list)
            if (v == name) return true;
        return false;
    }

    std::filesystem::path dir;
    test::LocalHttpServer server;
};

TEST_F(UiLeaderboard, TwentyFiveEntriesPageOverThreePages) {
    // The reply comes on the wall clock: the run waits until the list holds it, however slow the machine.
    const std::vector<std::string> open{"wait:0.3", "open:LeaderboardPopup", "until-text:Player1", "wait:0.5"};
    auto j = Ui("/ranking", open);
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_TRUE(Has(j["texts"], "Player1"));
    // Ten entries to a page: the first ends at Player10, and with no page before it only the next
    // button is offered.
    EXPECT_TRUE(Has(j["texts"], "Player10"));
    EXPECT_FALSE(Has(j["texts"], "Player11"));
    EXPECT_TRUE(Has(j["buttons"], "NextButton"));
    EXPECT_FALSE(Has(j["buttons"], "PreviousButton"));

    // Two presses from page one reach page three, which holds the remaining five, 21 to 25.
    auto steps = open;
    steps.insert(steps.end(), {"click:NextButton", "wait:0.1", "click:NextButton", "wait:0.1"});
    j = Ui("/ranking", steps);
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_TRUE(Has(j["texts"], "Player21"));
    EXPECT_TRUE(Has(j["texts"], "Player25"));
    EXPECT_FALSE(Has(j["texts"], "Player20"));
    EXPECT_TRUE(Has(j["buttons"], "PreviousButton"));
    EXPECT_FALSE(Has(j["buttons"], "NextButton"));
}

TEST_F(UiLeaderboard, ABrokenRankingShowsTheNetworkNotice) {
    auto j = Ui("/broken",
                {"wait:0.3", "open:LeaderboardPopup", "until-text:Check your network connection again!", "wait:0.5"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_TRUE(Has(j["texts"], "Check your network connection again!")) << j["texts"];
    EXPECT_FALSE(Has(j["buttons"], "NextButton"));
}

TEST_F(UiLeaderboard, TheHomeButtonAsksForANameFirst) {
    // OK is pressed with nothing typed, so the login popup must stay up alone, with no ranking
    // opened over it.
    auto j = Ui("/ranking", {"wait:0.5", "click:LeaderboardButton", "wait:0.5", "click:OKButton", "wait:0.2"});
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    ASSERT_EQ(j["popups"].size(), 1u);
    EXPECT_EQ(j["popups"][0], "LeaderboardLoginPopup");
    EXPECT_TRUE(Has(j["texts"], "Name can't be empty!")) << j["texts"];
}

// The seasonal popup's gift tab leads to the rescue party's ranking: its badge
// shows until the first press, which opens the ranking and is remembered.
TEST_F(UiLeaderboard, TheGiftTabsRankingButtonOpensTheRescuePartyRankingAndItsBadgeGoesForGood) {
    const std::vector<std::string> gifts{"wait:0.5", "open:DailyRewardPopupEvent", "wait:0.6", "click:BtnGift",
                                         "wait:0.6"};
    auto j = Ui("/ranking", gifts);
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    EXPECT_TRUE(Has(j["buttons"], "RankingButton")) << j["buttons"];
    EXPECT_TRUE(Has(j["badges"], "RankingButton")) << j["badges"];
    // In a fresh folder the key may not be stored at all, so a missing key passes as well as any
    // value but 1.
    EXPECT_FALSE(j["store"].contains("CLICKED_TOP_100_BUTTON") && j["store"]["CLICKED_TOP_100_BUTTON"] == 1);

    auto press = gifts;
    press.insert(press.end(), {"click:RankingButton", "until:LeaderboardRescuePartyPopup", "until-text:Player1"});
    j = Ui("/ranking", press);
    EXPECT_TRUE(j["refused"].empty()) << j["refused"];
    // The ranking opens over the gift popup, which stays beneath it in the list.
    EXPECT_EQ(j["popups"], nlohmann::json::array({"DailyRewardPopupEvent", "LeaderboardRescuePartyPopup"}));
    EXPECT_TRUE(Has(j["texts"], "Player10")) << j["texts"];
    EXPECT_FALSE(Has(j["badges"], "RankingButton")) << j["badges"];
    EXPECT_EQ(j["store"]["CLICKED_TOP_100_BUTTON"], 1);

    // A new start: the gift tab's badge stays off, and so does the rescue popup's (one flag for both).
    j = Ui("/ranking", gifts);
    // The button must be present, or a tab that failed to open would pass the badge check too.
    EXPECT_TRUE(Has(j["buttons"], "RankingButton")) << j["buttons"];
    EXPECT_FALSE(Has(j["badges"], "RankingButton")) << j["badges"];
    j = Ui("/ranking", {"wait:0.5", "open:RescuePartyPopup", "wait:0.6"});
    EXPECT_TRUE(Has(j["buttons"], "RankingButton")) << j["buttons"];
    EXPECT_FALSE(Has(j["badges"], "RankingButton")) << j["badges"];
}

}  // namespace
}  // namespace lf
