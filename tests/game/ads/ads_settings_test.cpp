/*
 * Checks how the ad settings are put together from a JSON file, an environment variable and the
 * command line, and how the ad document is parsed and written to the store. The settings fixture
 * passes its own temporary directory as the data directory, so a file written there as ads.json is
 * picked up without being named. The document tests take one complete document and bend it by
 * inserting or replacing text, then look at the parsed result, the error text or the stored
 * values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/CommandLine.h"
#include "game/ads/AdData.h"
#include "game/ads/AdsSettings.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"

namespace lf {
namespace {

class AdsSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart. Tests within one
        // process share the name, which works because TearDown removes the directory between them.
        dir = std::filesystem::temp_directory_path() / ("lf_ads_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // A value inherited from the calling shell would win over the file, so it is cleared
        // before the test as well as after it.
        unsetenv(AdsSettings::kUrlVariable);
    }
    void TearDown() override {
        unsetenv(AdsSettings::kUrlVariable);
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of that statement,
    // before the returned path is read by anyone.
    std::string Write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    CommandLine Parse(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", dir.string()});
        std::string error;
        // A failed parse marks the test as failed but still returns a default CommandLine, because
        // ASSERT macros cannot be used in a function that returns a value.
        auto cl = CommandLine::Parse(args, error);
        EXPECT_TRUE(cl) << error;
        return cl ? *cl : CommandLine{};
    }
    std::filesystem::path dir;
};

TEST_F(AdsSettingsTest, CommandLineOverEnvironmentOverFile) {
    Write("ads.json", R"({"config_url":"http://file/ads","network":{"load_failure_rate":0.5,"fill":0.25}})");
    std::string error;
    auto s = AdsSettings::Resolve(Parse({}), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->configUrl, "http://file/ads");
    EXPECT_DOUBLE_EQ(s->network.loadFailureRate, 0.5);
    EXPECT_DOUBLE_EQ(s->network.fill, 0.25);

    // The last argument 1 makes setenv replace a value that is already there.
    setenv(AdsSettings::kUrlVariable, "http://env/ads", 1);
    s = AdsSettings::Resolve(Parse({}), error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->configUrl, "http://env/ads");

    // The environment variable is still set here, so the empty result shows that an option given
    // as empty text counts as given and beats both lower sources.
    s = AdsSettings::Resolve(Parse({"--ads-config-url", "", "--ads-fill", "1", "--ads-load-delay", "3"}), error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->configUrl, "");  // an empty address switches the fetch off
    EXPECT_DOUBLE_EQ(s->network.fill, 1);
    EXPECT_DOUBLE_EQ(s->network.loadDelay, 3);
    EXPECT_DOUBLE_EQ(s->network.loadFailureRate, 0.5);  // still from the file
}

// No ads.json is written, so a missing default file is accepted and leaves the address empty.
TEST_F(AdsSettingsTest, NoFileNoFetchAndHeadlessRunsCloseTheirAds) {
    std::string error;
    auto s = AdsSettings::Resolve(Parse({"--headless"}), error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->configUrl.empty());
    EXPECT_TRUE(s->network.autoClose);
    s = AdsSettings::Resolve(Parse({}), error);
    EXPECT_FALSE(s->network.autoClose);
}

TEST_F(AdsSettingsTest, BadFilesAreRefusedNamingFileAndField) {
    std::string error;
    std::string bad = Write("bad.json", R"({"network":{"fill":"lots"}})");
    EXPECT_FALSE(AdsSettings::Resolve(Parse({"--ads-settings", bad}), error));
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("fill"), std::string::npos) << error;

    std::string url = Write("url.json", R"({"config_url":7})");
    EXPECT_FALSE(AdsSettings::Resolve(Parse({"--ads-settings", url}), error));
    EXPECT_NE(error.find("config_url"), std::string::npos) << error;

    // A file named on the command line has to exist, unlike the default ads.json.
    EXPECT_FALSE(AdsSettings::Resolve(Parse({"--ads-settings", (dir / "missing.json").string()}), error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;

    // The default file may be absent, but once it is there it has to parse.
    Write("ads.json", "{not json");
    EXPECT_FALSE(AdsSettings::Resolve(Parse({}), error));
    EXPECT_NE(error.find("ads.json"), std::string::npos) << error;
}

// One document and the outcome expected for it.
struct ParseCase {
    const char* json;
    const char* errorHas;  // null: accepted
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The cut at 40
// characters keeps the long accepted document out of the test log.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << "'" << std::string(c.json).substr(0, 40) << "'"; }

class AdDataParseTest : public ::testing::TestWithParam<ParseCase> {};

// Counters and flags are texts here, not numbers. Tests add fields at index 1, right after the
// opening brace, so whatever they insert has to end with a comma.
const char* kGood =
    R"({"android_banner":"a","android_full":"b","android_native":"c","android_open":"d","android_reward":"e",)"
    R"("ios_banner":"f","ios_full":"g","ios_native":"h","ios_open":"i","ios_reward":"j","android_counter":"2",)"
    R"("ios_counter":"2","android_is_banner":"1","ios_is_banner":"1","android_is_full":"1","ios_is_full":"1"})";

TEST_P(AdDataParseTest, WholeDocumentOrNothing) {
    std::string error;
    auto d = AdData::Parse(GetParam().json, error);
    if (!GetParam().errorHas) {
        ASSERT_TRUE(d) << error;
        EXPECT_EQ(d->android_full, "b");
        EXPECT_EQ(d->ios_native, "h");
    } else {
        EXPECT_FALSE(d);
        EXPECT_NE(error.find(GetParam().errorHas), std::string::npos) << error;
    }
}

// Empty and cut-off texts count as not JSON, while valid JSON of another kind gets a message of
// its own. An absent field and one of the wrong type are told apart too.
INSTANTIATE_TEST_SUITE_P(Documents, AdDataParseTest,
                         ::testing::Values(ParseCase{kGood, nullptr}, ParseCase{"", "not JSON"},
                                           ParseCase{"{", "not JSON"}, ParseCase{"\"text\"", "not a JSON object"},
                                           ParseCase{"{}", "android_banner is missing"},
                                           ParseCase{R"({"android_banner":1})", "android_banner is not a text"}));

TEST(AdDataParse, ExtraFieldsAreIgnoredAndTheLengthLimitIsInclusive) {
    std::string doc = kGood;
    doc.insert(1, R"("extra":[1,2,3],)");
    std::string error;
    ASSERT_TRUE(AdData::Parse(doc, error)) << error;
    // The search text includes both quotes, so it skips the key \"android_banner\" and hits its
    // value. The three characters are swapped for a quoted run of exactly kMaxFieldLength letters.
    std::string atLimit = std::string(kGood).replace(std::string(kGood).find("\"a\""), 3,
                                                     "\"" + std::string(AdData::kMaxFieldLength, 'x') + "\"");
    auto d = AdData::Parse(atLimit, error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->android_banner.size(), AdData::kMaxFieldLength);
}

TEST(AdDataParse, EventEndsAreOptionalDatesThatTheStoreKeepsUntilCleared) {
    // A fresh store makes sure that neither end date has a value from an earlier test.
    Store::Install(std::make_unique<MemoryStore>());
    std::string doc = kGood;
    doc.insert(1, R"("rescue_party_end":"2027-01-10T00:00:00","seasonal_event_end":"",)");
    std::string error;
    auto d = AdData::Parse(doc, error);
    ASSERT_TRUE(d) << error;
    d->Store();
    EXPECT_EQ(Data::GetString(Constants::REMOTE_RESCUE_PARTY_END, ""), "2027-01-10T00:00:00");
    // The fallback comes back, so an empty end date with nothing stored before it does not create
    // the key.
    EXPECT_EQ(Data::GetString(Constants::REMOTE_SEASONAL_EVENT_END, "unset"), "unset") << "nothing to write";
    // A later document without the field clears the override.
    auto plain = AdData::Parse(kGood, error);
    ASSERT_TRUE(plain) << error;
    plain->Store();
    // The fallback \"x\" tells an absent key from an empty one: clearing leaves an empty text in
    // the store.
    EXPECT_EQ(Data::GetString(Constants::REMOTE_RESCUE_PARTY_END, "x"), "");
    // Free text, a number, and a date of the right shape that is not in the calendar, February 30.
    for (const char* bad : {R"("rescue_party_end":"next week",)", R"("seasonal_event_end":7,)",
                            R"("rescue_party_end":"2027-02-30T00:00:00",)"}) {
        std::string broken = kGood;
        broken.insert(1, bad);
        EXPECT_FALSE(AdData::Parse(broken, error)) << bad;
        EXPECT_NE(error.find("_end is not a local date and time"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace lf
