/*
 * Tests the ranking from its JSON text to a fetch over HTTP: the parser and its limits, the URL
 * encoding, the choice of address, and HttpRankingSource against a local server. The parser and
 * settings tests need no network. In the source tests Fetch returns first and the answer arrives
 * through MainThread, so the test thread has to keep draining that queue, which PumpUntil does.
 * Server handlers run on other threads, so the lists they share with the test are guarded by a
 * mutex.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/MainThread.h"
#include "engine/base/Log.h"
#include "engine/net/local_http_server.h"
#include "game/core/RankingSource.h"

namespace lf {
namespace {

using namespace std::chrono_literals;
using Status = RankingResult::Status;

// Joins the fields as raw text without JSON escaping. The refusal cases rely on that to put
// escapes and broken UTF-8 straight into the document.
std::string EntryJson(int rank, const std::string& id, const std::string& country = "US", int stat = 100,
                      const std::string& name = "Ann") {
    return R"({"rank": )" + std::to_string(rank) + R"(, "id": ")" + id + R"(", "name": ")" + name +
           R"(", "country": ")" + country + R"(", "stat": )" + std::to_string(stat) + "}";
}

TEST(RankingDocument, ReadsEveryBoardWithTheOwnEntryAndSharedPlaces) {
    // Mixes several allowed forms: two players sharing place 2, an own entry at 17 that is not in
    // the list, a board without "me", no country board at all, and an unknown key that is ignored.
    std::string text = R"({"world": {"entries": [)" + EntryJson(1, "p-1", "US", 228) + "," +
                       EntryJson(2, "p-2", "FR", 200, "Zoë") + "," + EntryJson(2, "p-3", "DE", 200) +
                       R"(], "me": )" + EntryJson(17, "p-9", "VN", 40) +
                       R"(}, "rescue_party": {"entries": [)" + EntryJson(1, "p-4", "JP", 12) +
                       R"(]}, "served_by": "tomorrow's server"})";
    std::string error;
    auto doc = RankingDocument::Parse(text, error);
    ASSERT_TRUE(doc) << error;
    ASSERT_EQ(doc->world.entries.size(), 3u);
    EXPECT_EQ(doc->world.entries[1].Name, "Zoë");
    EXPECT_EQ(doc->world.entries[1].CountryCode, "FR");
    EXPECT_EQ(doc->world.entries[2].Index, 2);
    EXPECT_EQ(doc->world.entries[0].Stat, 228);
    ASSERT_TRUE(doc->world.me);
    EXPECT_EQ(doc->world.me->PlayerId, "p-9");
    EXPECT_EQ(doc->world.me->Index, 17);
    // A board that is absent reads as empty rather than as an error.
    EXPECT_TRUE(doc->country.entries.empty());
    EXPECT_FALSE(doc->country.me);
    ASSERT_EQ(doc->rescueParty.entries.size(), 1u);
    EXPECT_EQ(doc->rescueParty.entries[0].Stat, 12);
}

struct Refusal {
    const char* name;
    std::string text;
    const char* because;  // part of the message
};

std::string Board(const std::string& entries) { return R"({"world": {"entries": [)" + entries + "]}}"; }

// Ranks and ids rise from 1, so the length of the list is the only thing wrong with Many(501).
std::string Many(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? "," : "") + EntryJson(i, "p" + std::to_string(i));
    return s;
}

class RankingRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(RankingRefusal, RefusesTheWholeDocumentNamingTheField) {
    std::string error;
    // A single bad field leaves no document at all, not a partly filled one.
    EXPECT_FALSE(RankingDocument::Parse(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().because), std::string::npos) << error;
}

// The size cases sit one step past a limit: 65 characters for an id, 49 for a name, 501 entries,
// and 2147483648, one above the largest 32-bit integer. The control character is written as a JSON
// escape, so it appears only after decoding. C0 AF is an overlong UTF-8 form. Faults in the text
// as a whole are expected with the prefix "the ranking:", while faults in a value name its path,
// such as world.entries[2].rank for places 1, 3, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankingRefusal,
    ::testing::Values(
        Refusal{"NotJson", "{", "the ranking:"},
        Refusal{"NotAnObject", "[]", "not a JSON object"},
        Refusal{"BoardNotAnObject", R"({"world": []})", "world: expected an object"},
        Refusal{"EntriesNotAList", R"({"country": {"entries": {}}})", "country.entries: expected a list"},
        Refusal{"RankMissing", Board(R"({"id": "a", "country": "US", "stat": 1})"), "world.entries[0].rank: is missing"},
        Refusal{"RankZero", Board(EntryJson(0, "a")), "ranks start at 1"},
        Refusal{"RankGoingBack", Board(EntryJson(1, "a") + "," + EntryJson(3, "b") + "," + EntryJson(2, "c")),
                "world.entries[2].rank: is above"},
        Refusal{"IdEmpty", Board(EntryJson(1, "")), "world.entries[0].id: is empty"},
        Refusal{"IdTooLong", Board(EntryJson(1, std::string(65, 'x'))), "longer than 64"},
        Refusal{"NameTooLong", Board(EntryJson(1, "a", "US", 1, std::string(49, 'n'))), ".name: is longer than 48"},
        Refusal{"NameWithAControlCharacter", Board(EntryJson(1, "a", "US", 1, "a\\u0007b")), "not printable"},
        Refusal{"NameOverlongUtf8", Board(EntryJson(1, "a", "US", 1, "\xc0\xaf")), "the ranking:"},
        Refusal{"CountryLowerCase", Board(EntryJson(1, "a", "us")), "two-letter country code"},
        Refusal{"CountryTooLong", Board(EntryJson(1, "a", "USA")), ".country: is longer than 2"},
        Refusal{"StatPast32Bits", Board(R"({"rank": 1, "id": "a", "country": "US", "stat": 2147483648})"),
                "outside the 32-bit range"},
        Refusal{"StatFraction", Board(R"({"rank": 1, "id": "a", "country": "US", "stat": 1.5})"),
                "expected a whole number"},
        Refusal{"StatBeyondDouble", Board(R"({"rank": 1, "id": "a", "country": "US", "stat": 1e400})"),
                "the ranking:"},
        Refusal{"MeNotAnEntry", R"({"world": {"me": 3}})", "world.me: expected an object"},
        Refusal{"TooManyEntries", Board(Many(501)), "more than 500"},
        Refusal{"TooDeep", std::string(9, '[') + std::string(9, ']'), "the ranking:"},
        Refusal{"TooLarge", R"({"pad": ")" + std::string(RankingDocument::kMaxBytes, ' ') + R"("})", "the ranking:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RankingEncoding, KeepsUnreservedCharactersAndEscapesTheRest) {
    EXPECT_EQ(UrlEncode("Ann-B_c.d~9"), "Ann-B_c.d~9");
    // A space becomes %20 and not a plus sign.
    EXPECT_EQ(UrlEncode("a b&c=d?"), "a%20b%26c%3Dd%3F");
    // The letter ë is two bytes in UTF-8, C3 AB, and each byte is escaped by itself.
    EXPECT_EQ(UrlEncode("Zoë"), "Zo%C3%AB");
}

// --- the settings ------------------------------------------------------------

class RankingSettingsTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process; removing the variable here also covers a test
    // that ends early on an ASSERT.
    void TearDown() override { unsetenv(RankingSettings::kUrlVariable); }
    // Returns a value, so ASSERT cannot be used in it; on a parse failure it records the error and
    // hands back an empty command line instead of reading an empty optional.
    static CommandLine Args(std::vector<std::string> args) {
        std::string error;
        auto cl = CommandLine::Parse(args, error);
        EXPECT_TRUE(cl) << error;
        return cl.value_or(CommandLine{});
    }
};

TEST_F(RankingSettingsTest, TheFlagBeatsTheEnvironmentWhichBeatsTheCatalog) {
    std::string error;
    auto s = RankingSettings::Resolve(Args({}), "https://catalog.example/r", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->url, "https://catalog.example/r");
    // The last argument 1 overwrites a value that is already set.
    setenv(RankingSettings::kUrlVariable, "https://env.example/r", 1);
    s = RankingSettings::Resolve(Args({}), "https://catalog.example/r", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->url, "https://env.example/r");
    s = RankingSettings::Resolve(Args({"--ranking-url", "http://127.0.0.1:9/r"}), "https://catalog.example/r", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->url, "http://127.0.0.1:9/r");
    // An empty flag switches the source off.
    s = RankingSettings::Resolve(Args({"--ranking-url", ""}), "https://catalog.example/r", error);
    ASSERT_TRUE(s) << error;
    // The environment variable is still set at this point, so an empty flag taken for a missing
    // one would give its address instead.
    EXPECT_TRUE(s->url.empty());
}

TEST_F(RankingSettingsTest, RefusesAnAddressThatIsNotHttp) {
    // Covers another scheme, a local file, a missing scheme and a missing host; the message has to
    // name the flag the address came from.
    for (const char* bad : {"ftp://x.example/r", "file:///etc/passwd", "x.example/r", "http://"}) {
        std::string error;
        EXPECT_FALSE(RankingSettings::Resolve(Args({"--ranking-url", bad}), "", error)) << bad;
        EXPECT_NE(error.find("--ranking-url"), std::string::npos) << error;
    }
}

// --- the real source over a local server ---------------------------------------

template <class Pred>
bool PumpUntil(Pred pred, std::chrono::milliseconds timeout = 5000ms) {
    // A steady clock keeps the deadline right when the system time is changed.
    auto until = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        // Queued callbacks run here, on the test's own thread; without this call an answer would
        // stay in the queue until the timeout.
        MainThread::Drain();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class RankingSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs what an earlier test may have left in the queue before this test starts to collect
        // log lines.
        MainThread::Drain();
        // Keeps the lines above Info for the tests to inspect. The lock is there because a line
        // may be logged from another thread.
        _previousSink = Log::SetSink([this](Log::Level level, std::string_view line) {
            std::lock_guard lock(_mutex);
            if (level != Log::Level::Info) warnings.emplace_back(line);
        });
        // Runs on a server thread. The inner block releases the lock before the reply is built,
        // and the parameters are stored after decoding, so tests compare them with the plain text.
        server.server().Get("/ask", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(_mutex);
                asked = {req.get_param_value("player"), req.get_param_value("name"),
                         req.get_param_value("country")};
            }
            res.set_content(R"({"world": {"entries": [)" + EntryJson(1, "p-1") + "]}}", "application/json");
        });
        server.Serve("/good", R"({"country": {"entries": [)" + EntryJson(1, "p-1", "VN") + "," +
                                  EntryJson(2, "p-2", "VN") + R"(], "me": )" + EntryJson(2, "p-2", "VN") + "}}");
        server.Serve("/bad", R"({"world": {"entries": [{"rank": -1}]}})");
        server.Serve("/missing", "no", 404, "text/plain");
        // Ten bytes past what the parser accepts.
        server.Serve("/huge", std::string(RankingDocument::kMaxBytes + 10, ' '));
        // Waits longer than the two-second total timeout in FetchFrom, so a request to it ends in
        // a timeout.
        server.ServeSlow("/slow", "{}", 3000ms);
        server.Start();
    }
    void TearDown() override {
        // The order matters: handlers and the log sink use this fixture's members, so the server
        // stops first, queued work runs while the sink is still in place, and the old sink returns
        // last.
        server.Stop();
        MainThread::Drain();
        Log::SetSink(_previousSink);
    }

    // Runs one request to its end on a source of its own. The source must stay alive while
    // pumping, since a destroyed one drops its answer.
    RankingResult FetchFrom(const std::string& url, RankingQuery query = {"p-2", "Ann", "VN"}) {
        RankingSettings settings;
        settings.url = url;
        settings.connectTimeoutMs = 1000;
        settings.totalTimeoutMs = 2000;
        HttpRankingSource source(settings);
        std::optional<RankingResult> got;
        source.Fetch(query, [&](RankingResult r) { got = std::move(r); });
        // The callback must not run inside Fetch, not even when the address is empty and no
        // request is made.
        EXPECT_FALSE(got) << "answered before Fetch returned";
        // The default wait of 5 seconds is longer than the total timeout of 2, so a timed-out
        // request still has time to answer.
        EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
        return got.value_or(RankingResult{});
    }
    // Copies under the lock, so the caller can read the result while the server is still running.
    std::vector<std::string> Asked() {
        std::lock_guard lock(_mutex);
        return asked;
    }
    std::vector<std::string> Warnings() {
        std::lock_guard lock(_mutex);
        return warnings;
    }

    test::LocalHttpServer server;
    std::vector<std::string> warnings;
    std::vector<std::string> asked;

private:
    std::mutex _mutex;
    Log::Sink _previousSink;
};

TEST_F(RankingSourceTest, AGoodDocumentComesBackWithTheOwnEntry) {
    RankingResult r = FetchFrom(server.Url("/good"));
    ASSERT_EQ(r.status, Status::Ok) << r.error;
    ASSERT_EQ(r.document.country.entries.size(), 2u);
    ASSERT_TRUE(r.document.country.me);
    EXPECT_EQ(r.document.country.me->Index, 2);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(RankingSourceTest, TheQueryTravelsEncodedAsParameters) {
    RankingResult r = FetchFrom(server.Url("/ask"), {"p 7&x", "Zoë B", "FR"});
    ASSERT_EQ(r.status, Status::Ok) << r.error;
    auto asked = Asked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], "p 7&x");
    EXPECT_EQ(asked[1], "Zoë B");
    EXPECT_EQ(asked[2], "FR");
}

struct Failure {
    const char* path;
    Status status;
};

class RankingSourceFailure : public RankingSourceTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(RankingSourceFailure, IsLoggedOnceWithoutCredentialsOrQuery) {
    // Credentials in the address must never reach the log.
    std::string url = server.Url(GetParam().path);
    url.insert(url.find("//") + 2, "player:secret@");
    RankingResult r = FetchFrom(url);
    EXPECT_EQ(r.status, GetParam().status) << r.error;
    EXPECT_FALSE(r.error.empty());
    auto lines = Warnings();
    // Exactly one line: a failure is neither silent nor reported twice.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Ranking from"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("secret"), std::string::npos) << lines[0];
    // With the equals sign this matches the query parameter, not the user name placed in the
    // address.
    EXPECT_EQ(lines[0].find("player="), std::string::npos) << lines[0];
}

// Only /bad delivers a document, which the parser then refuses. An error code, a body over the
// size limit and a timeout all count as Unreachable. The name skips the leading slash because a
// test name may not contain one.
INSTANTIATE_TEST_SUITE_P(Replies, RankingSourceFailure,
                         ::testing::Values(Failure{"/bad", Status::Refused}, Failure{"/missing", Status::Unreachable},
                                           Failure{"/huge", Status::Unreachable},
                                           Failure{"/slow", Status::Unreachable}),
                         [](const auto& info) { return std::string(info.param.path + 1); });

TEST_F(RankingSourceTest, NoAddressAnswersNoSourceWithoutANetworkCall) {
    RankingResult r = FetchFrom("");
    EXPECT_EQ(r.status, Status::NoSource);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(RankingSourceTest, ADestroyedSourceDropsItsAnswer) {
    // Declared outside the block because the callback refers to it and must not find it gone if it
    // runs late.
    bool called = false;
    {
        RankingSettings settings;
        settings.url = server.Url("/slow");
        HttpRankingSource source(settings);
        source.Fetch({}, [&](RankingResult) { called = true; });
        // Gives the request time to get under way, so the source is destroyed while the slow reply
        // is still outstanding.
        std::this_thread::sleep_for(50ms);
    }
    // An answer that had been queued in spite of the destruction would run here and set the flag.
    MainThread::Drain();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace lf
