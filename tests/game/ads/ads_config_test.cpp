/*
 * Checks how the ads controller fetches its configuration document from a local HTTP server,
 * stores it, and requests ads with the result. Each test seeds an older configuration in a
 * recording store, sets up a reply, creates the controller and steps frames until the interstitial
 * ad exists, which marks the end of the fetch whether it worked or not. A good document must
 * replace the stored keys in one ordered batch. A bad one must leave the store untouched, log a
 * single warning and still let the ads load with the older ids.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/net/local_http_server.h"
#include "game/ads/ads_fixture.h"

namespace lf {
namespace {

using ads::AdFormat;
using namespace std::chrono_literals;

// Remembers the order of writes, over a memory store.
class RecordingStore final : public KeyValueStore {
public:
    std::optional<Value> Get(std::string_view key) const override { return _inner.Get(key); }
    bool Set(std::string_view key, const Value& value) override {
        // The key is noted before the write is passed on, and repeats are kept, so a key written
        // twice shows up twice.
        writes.emplace_back(key);
        return _inner.Set(key, value);
    }
    std::vector<std::pair<std::string, Value>> All() const override { return _inner.All(); }
    // Batches are counted and not passed to the inner store; the writes inside one still reach it
    // directly through Set.
    void BeginBatch() override { ++batches; }
    std::vector<std::string> writes;
    int batches = 0;

private:
    MemoryStore _inner;
};

// The fourteen stored keys in the table's order, with the document field each comes from.
const std::vector<std::pair<const char*, const char*>> kStored = {
    {AD_KEY::ANDROID_BANNER_ID, "android_banner"},  {AD_KEY::ANDROID_INITERSTIAL_ID, "android_full"},
    {AD_KEY::ANDROID_Open_ID, "android_open"},      {AD_KEY::ANDROID_Reward_ID, "android_reward"},
    {AD_KEY::IOS_BANNER_ID, "ios_banner"},          {AD_KEY::IOS_INITERSTIAL_ID, "ios_full"},
    {AD_KEY::IOS_Open_ID, "ios_open"},              {AD_KEY::IOS_Reward_ID, "ios_reward"},
    {AD_KEY::ANDROID_COUNTER, "android_counter"},   {AD_KEY::IOS_COUNTER, "ios_counter"},
    {AD_KEY::ANDROID_IS_BANNER, "android_is_banner"}, {AD_KEY::IOS_IS_BANNER, "ios_is_banner"},
    {AD_KEY::ANDROID_IS_FULL, "android_is_full"},   {AD_KEY::IOS_IS_FULL, "ios_is_full"},
};

// Holds the fourteen stored fields and the two native ones. Counters and switches are texts too,
// "3" and not 3, because a field of another JSON type makes the document refused.
nlohmann::json GoodDocument() {
    return {{"android_banner", "ban-A"},   {"android_full", "full-A"},   {"android_native", "nat-A"},
            {"android_open", "open-A"},    {"android_reward", "rew-A"},  {"ios_banner", "ban-I"},
            {"ios_full", "full-I"},        {"ios_native", "nat-I"},      {"ios_open", "open-I"},
            {"ios_reward", "rew-I"},       {"android_counter", "3"},     {"ios_counter", "4"},
            {"android_is_banner", "1"},    {"ios_is_banner", "0"},       {"android_is_full", "1"},
            {"ios_is_full", "0"}};
}

class ConfigFetchTest : public test::AdsFixture {
protected:
    // Prepares the store as a previous run would leave it, then empties the record, so that writes
    // and batches hold what the controller does and not this seeding.
    void SetUp() override {
        test::AdsFixture::SetUp();
        auto store = std::make_unique<RecordingStore>();
        // The raw pointer is taken before ownership moves to Store::Install; it is good for as
        // long as that store stays installed.
        recording = store.get();
        Store::Install(std::move(store));
        // What an earlier run stored.
        AdData::WriteFirstRunDefaults();
        // Keys that already got a default keep it, and the empty ones get a recognisable text such
        // as "old-android_full", which the tests later look for in the requested ad ids.
        for (auto& [key, field] : kStored)
            if (Data::GetString(key, "").empty()) Data::SetString(key, std::string("old-") + field);
        recording->writes.clear();
        recording->batches = 0;
        // Half a second keeps the failing cases short, and the slow reply of three seconds is sure
        // to run over it.
        AdsSettings::Current().totalTimeoutMs = 500;
        AdsSettings::Current().connectTimeoutMs = 500;
    }

    std::map<std::string, std::string> StoredConfig() {
        std::map<std::string, std::string> out;
        // A missing key reads as "<absent>", so it differs from a key that holds an empty text
        // when two snapshots are compared.
        for (auto& [key, field] : kStored) out[key] = Data::GetString(key, "<absent>");
        return out;
    }
    // Starts a controller against `path` of the server and steps until the ads are requested.
    AdsController* StartAgainst(const std::string& url) {
        // The address has to be set before the controller is made, because the controller starts
        // the fetch from it.
        AdsSettings::Current().configUrl = url;
        AdsController* c = MakeController();
        // The interstitial ad is created after the fetch has ended, in success or failure, so its
        // presence is the signal to stop. EXPECT is used because ASSERT cannot leave a function
        // that returns a value.
        EXPECT_TRUE(PumpUntil([&] { return c->interstitialAd != nullptr; }, 10));
        Settle();
        return c;
    }
    std::vector<std::string> ConfigWarnings() {
        std::vector<std::string> out;
        // Keeps the warnings that begin with "Ads configuration", so that other warnings do not
        // upset the counts.
        for (auto& l : LogLines(Log::Level::Warning))
            if (l.rfind("Ads configuration", 0) == 0) out.push_back(l);
        return out;
    }

    test::LocalHttpServer server;
    RecordingStore* recording = nullptr;
};

TEST_F(ConfigFetchTest, GoodDocumentIsStoredInTableOrderAndUsedForTheRequests) {
    server.Serve("/ads", GoodDocument().dump());
    server.Start();
    AdsController* c = StartAgainst(server.Url("/ads"));
    nlohmann::json doc = GoodDocument();
    for (auto& [key, field] : kStored) EXPECT_EQ(Data::GetString(key, ""), doc[field].get<std::string>()) << key;
    // The writes came in the table's order, in one batch, and nothing else was written for them.
    std::vector<std::string> expected;
    for (auto& [key, field] : kStored) expected.push_back(key);
    // Comparing the whole list checks the order, and also that no key was written twice and no
    // other key was written.
    EXPECT_EQ(recording->writes, expected);
    EXPECT_EQ(recording->batches, 1);
    // The native ids are read and not kept.
    for (auto& [key, value] : Store::Current().All()) EXPECT_EQ(key.find("native"), std::string::npos) << key;
    EXPECT_TRUE(ConfigWarnings().empty());
    // The ads were requested with the new ids.
    EXPECT_EQ(c->interstitialAd->AdUnitId(), "full-A");
    // The id comes from the screen when a banner is showing, and otherwise from the view that is
    // still waiting.
    EXPECT_EQ(network->Screen().bannerVisible ? network->Screen().bannerUnitId : c->bannerView->AdUnitId(), "ban-A");
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        EXPECT_EQ(Loads(f), 1);
}

TEST_F(ConfigFetchTest, FetchedAtEveryStartWithoutBlockingFrames) {
    // Atomic because the handler counts on the server's thread while the test reads on its own.
    std::atomic<int> hits{0};
    server.server().Get("/ads", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        // The reply takes 150 ms, so a frame that waited for it would go past the 100 ms limit
        // below, while frames about a millisecond apart easily number more than 20.
        std::this_thread::sleep_for(150ms);
        res.set_content(GoodDocument().dump(), "application/json");
    });
    server.Start();
    AdsSettings::Current().configUrl = server.Url("/ads");
    for (int run = 0; run < 2; ++run) {
        // The second pass starts a fresh engine; the two hits at the end show that a stored
        // configuration does not stop the next start from fetching.
        if (run) StartEngine();
        AdsController* c = MakeController();
        int frames = 0;
        auto longest = std::chrono::steady_clock::duration::zero();
        // The frame limit ends the loop if the ad is never created, instead of hanging the test.
        while (!c->interstitialAd && frames < 100000) {
            auto t = std::chrono::steady_clock::now();
            engine->StepFrames(1);
            // The step alone is measured; the sleep that paces the loop lies outside it.
            longest = std::max(longest, std::chrono::steady_clock::now() - t);
            ++frames;
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_GT(frames, 20);         // the game kept running while the reply was on its way
        EXPECT_LT(longest, 100ms);     // and no frame waited for it
    }
    EXPECT_EQ(hits, 2);
}

TEST_F(ConfigFetchTest, EmptyAddressMeansNoFetchButTheAdsStillLoad) {
    std::atomic<int> hits{0};
    // The route works and would count a request, so zero hits means that none was sent.
    server.server().Get("/ads", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(GoodDocument().dump(), "application/json");
    });
    server.Start();
    auto before = StoredConfig();
    AdsController* c = StartAgainst("");
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(StoredConfig(), before);
    EXPECT_EQ(c->interstitialAd->AdUnitId(), "old-android_full");
    EXPECT_TRUE(ConfigWarnings().empty());
}

struct BadReply {
    const char* name;
    std::function<void(test::LocalHttpServer&)> serve;
    // A piece of the expected warning, matched as a substring so that the rest of the wording may
    // change.
    const char* warningHas;
};

void PrintTo(const BadReply& b, std::ostream* os) { *os << b.name; }

class BadReplyTest : public ConfigFetchTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadReplyTest, KeepsTheStoredConfigurationLogsOneLineAndStillRequestsTheAds) {
    GetParam().serve(server);
    server.Start();
    auto before = StoredConfig();
    AdsController* c = StartAgainst(server.Url("/ads?token=abc"));
    EXPECT_EQ(StoredConfig(), before);
    // Comparing snapshots would miss a write of the same value; the empty record rules that out as
    // well.
    EXPECT_TRUE(recording->writes.empty());
    auto warnings = ConfigWarnings();
    // ASSERT stops the test here, since the checks below read the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(GetParam().warningHas), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find("token"), std::string::npos) << "the query stays out of the log";
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
    // The ads run on what was stored before.
    EXPECT_EQ(c->interstitialAd->AdUnitId(), "old-android_full");
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        EXPECT_EQ(Loads(f), 1) << int(f);
}

TEST_F(ConfigFetchTest, TheLoggedAddressCarriesNoUserOrPassword) {
    // The reply is not JSON, which forces the warning whose address is examined.
    server.Serve("/ads", "<html>maintenance</html>", 200);
    server.Start();
    std::string url = server.Url("/ads?token=abc");
    // Adding 3 skips "://", so the user and password go in right before the host name.
    url.insert(url.find("://") + 3, "player:secret@");
    StartAgainst(url);
    auto warnings = ConfigWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].find("secret"), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find("player"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("/ads"), std::string::npos) << warnings[0];
}

// Replaces the field or, if the document lacks it, adds it, as the oversized "padding" case does.
nlohmann::json With(const char* field, nlohmann::json value) {
    nlohmann::json d = GoodDocument();
    d[field] = std::move(value);
    return d;
}
nlohmann::json Without(const char* field) {
    nlohmann::json d = GoodDocument();
    d.erase(field);
    return d;
}
// The lambda copies the body and the status, because it runs inside the test, long after the
// arguments given in the case table are gone.
auto Serves(std::string body, int status = 200) {
    return [body, status](test::LocalHttpServer& s) { s.Serve("/ads", body, status); };
}

// The field cases each spoil one field of an otherwise good document, so a single fault must
// refuse the whole of it. A missing native field is refused too, although its value would not be
// stored.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadReplyTest,
    ::testing::Values(
        BadReply{"NotJson", Serves("<html>maintenance</html>"), "not JSON"},
        BadReply{"NotAnObject", Serves(R"(["android_banner"])"), "not a JSON object"},
        BadReply{"NumberOverflow", Serves(R"({"android_banner": 1e400})"), "the number '1e400' is outside the range"},
        BadReply{"DuplicateField", Serves(R"({"android_banner": "a", "android_banner": "b"})"),
                 "the key \"android_banner\" is given twice"},
        BadReply{"DeepNesting", Serves(std::string(1000, '[') + std::string(1000, ']')), "nested deeper than 8 levels"},
        BadReply{"CounterIsANumber", Serves(With("android_counter", 2).dump()), "android_counter is not a text"},
        BadReply{"SwitchIsABoolean", Serves(With("android_is_full", true).dump()), "android_is_full is not a text"},
        BadReply{"FieldIsNull", Serves(With("ios_open", nullptr).dump()), "ios_open is not a text"},
        BadReply{"MissingField", Serves(Without("ios_is_full").dump()), "ios_is_full is missing"},
        BadReply{"MissingNativeField", Serves(Without("android_native").dump()), "android_native is missing"},
        BadReply{"FieldTooLong", Serves(With("android_banner", std::string(300, 'x')).dump()),
                 "android_banner is longer than"},
        BadReply{"HugeBody", Serves(With("padding", std::string(40000, ' ')).dump()), "larger than"},
        BadReply{"SlowReply",
                 [](test::LocalHttpServer& s) { s.ServeSlow("/ads", GoodDocument().dump(), 3000ms); },
                 "not applied"},
        BadReply{"DroppedConnection", [](test::LocalHttpServer& s) { s.ServeDropped("/ads", 4000, 200); },
                 "not applied"},
        BadReply{"Http500", Serves(GoodDocument().dump(), 500), "HTTP status 500"},
        BadReply{"Http404", Serves("", 404), "HTTP status 404"}),
    [](const ::testing::TestParamInfo<BadReply>& info) { return info.param.name; });

TEST_F(ConfigFetchTest, NothingListeningIsABadReplyToo) {
    // Starting and then stopping the server yields a well-formed address where nothing answers any
    // more.
    server.Start();
    std::string url = server.Url("/ads");
    server.Stop();
    auto before = StoredConfig();
    AdsController* c = StartAgainst(url);
    EXPECT_EQ(StoredConfig(), before);
    EXPECT_EQ(ConfigWarnings().size(), 1u);
    EXPECT_NE(c->interstitialAd, nullptr);
}

TEST_F(ConfigFetchTest, ControllerDestroyedDuringTheFetchDropsTheReply) {
    server.ServeSlow("/ads", GoodDocument().dump(), 400ms);
    server.Start();
    AdsSettings::Current().configUrl = server.Url("/ads");
    // A longer limit than the usual 500 ms, so that the reply after 400 ms arrives in time and is
    // dropped because the controller is gone, not because of a timeout.
    AdsSettings::Current().totalTimeoutMs = 5000;
    AdsController* c = MakeController();
    engine->StepFrames(2);
    GameObject::Destroy(&c->gameObject());
    engine->StepFrames(1);
    // Waits past the 400 ms reply; the frames after it give a late result the chance to be
    // handled, and it must neither write nor load anything.
    std::this_thread::sleep_for(600ms);
    engine->StepFrames(3);
    EXPECT_TRUE(recording->writes.empty());
    EXPECT_EQ(Loads(AdFormat::Interstitial), 0);
}

}  // namespace
}  // namespace lf
