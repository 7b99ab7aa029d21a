/*
 * Loads small JSON language tables from a scratch folder and checks lookup, parameter filling,
 * number formatting, change listeners and the refusal of bad tables. Localization keeps its tables
 * and current language in static state, so the fixture clears it before and after each test. Most
 * tests write the standard tables, choose a language and then read texts back. The language store
 * has to be set after the tables are loaded, because a saved code can only take effect once its
 * language is known.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/i18n/Localization.h"

using namespace lf;
namespace fs = std::filesystem;

namespace {

// Gives each test its own empty folder and a Localization without tables. The parameterised suites
// below derive from it to get the same start.
class LocalizationTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        Localization::Clear();
        // The process id keeps test processes running side by side out of each other's folders.
        // The name of a parameterised test contains a slash, so the path can be two levels deep
        // and needs create_directories.
        dir = fs::temp_directory_path() / ("lf_loc_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        Localization::Clear();
        fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // anything loads it.
        std::ofstream(p) << text;
        return p.string();
    }
    void WriteStandardTables() {
        // The tables differ on purpose: only English has OnlyEnglish, which shows the fallback,
        // and only French sets its own grouping separator.
        Write("en.json", R"({"code":"en","name":"English","locale":"en_US",
            "terms":{"Level":"Level {VALUE}","OnlyEnglish":"Only here","Hello":"Hello"}})");
        Write("de.json", R"({"code":"de","name":"Deutsch","locale":"de_DE",
            "terms":{"Level":"Stufe {VALUE}","Hello":"Hallo"}})");
        Write("fr.json", R"({"code":"fr","name":"Français","locale":"fr_FR","groupingSeparator":"\u00a0",
            "terms":{"Level":"Niveau {VALUE}","Hello":"Bonjour"}})");
        // LoadFolder returns its error messages, so an empty result means success. A failed ASSERT
        // leaves only this helper, not the test that called it.
        ASSERT_TRUE(Localization::LoadFolder(dir.string()).empty());
    }
};

TEST_F(LocalizationTest, FillsNamedParametersAndLeavesOthersAsWritten) {
    LocParams p{{"VALUE", "12"}, {"NAME", "Ann"}};
    EXPECT_EQ(Localization::Fill("Level {VALUE}", p), "Level 12");
    EXPECT_EQ(Localization::Fill("{VALUE}/{VALUE} {NAME}", p), "12/12 Ann");
    EXPECT_EQ(Localization::Fill("{OTHER} {} {VALUE", p), "{OTHER} {} {VALUE") << "unknown or unclosed stay";
    // Only the inner {VALUE} is a parameter; the outer pair of braces stays as plain text around
    // the 12.
    EXPECT_EQ(Localization::Fill("{{VALUE}}", p), "{12}");
    EXPECT_EQ(Localization::Fill("", p), "");
    EXPECT_EQ(Localization::Fill("x {VALUE}", {{"VALUE", "{VALUE}"}}), "x {VALUE}") << "values are not re-filled";
}

TEST_F(LocalizationTest, LooksUpCurrentThenFallbackThenShowsTheKey) {
    WriteStandardTables();
    EXPECT_EQ(Localization::CurrentLanguage(), "English") << "the fallback starts in force";
    ASSERT_TRUE(Localization::SetCurrentLanguage("de"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Deutsch");
    EXPECT_EQ(Localization::Get("Level", {{"VALUE", "3"}}), "Stufe 3");
    EXPECT_EQ(Localization::Get("OnlyEnglish"), "Only here") << "falls back to English";
    // Without a language HasTerm asks the current table alone, so it says no to a term that Get
    // still finds through the fallback.
    EXPECT_FALSE(Localization::HasTerm("OnlyEnglish"));
    EXPECT_TRUE(Localization::HasTerm("OnlyEnglish", "en"));
    EXPECT_EQ(Localization::Get("NoSuchTerm"), "NoSuchTerm");

    EXPECT_TRUE(Localization::SetCurrentLanguage("Français")) << "by name, as the language chooser does";
    EXPECT_EQ(Localization::CurrentLanguageCode(), "fr");
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguageCode(), "fr") << "an unknown language changes nothing";
}

TEST_F(LocalizationTest, ChosenLanguageIsKeptAcrossRunsThroughTheStore) {
    // Stands in for permanent storage. Each store made by the lambda reads and writes this one
    // string, so the choice outlives Localization::Clear as it would outlive a run.
    std::string saved;
    auto store = [&] {
        return Localization::LanguageStore{[&] { return saved; }, [&](const std::string& v) { saved = v; }};
    };
    WriteStandardTables();
    Localization::SetLanguageStore(store());
    EXPECT_EQ(Localization::CurrentLanguageCode(), "en") << "nothing stored yet";
    Localization::SetCurrentLanguage("de");
    EXPECT_EQ(saved, "de");

    // Next run: tables loaded again, then the store applies the saved choice.
    Localization::Clear();
    // Loading alone leaves English in force; the saved "de" is applied when the store is set, not
    // before.
    ASSERT_TRUE(Localization::LoadFolder(dir.string()).empty());
    EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
    Localization::SetLanguageStore(store());
    EXPECT_EQ(Localization::CurrentLanguageCode(), "de");
    EXPECT_EQ(Localization::Get("Hello"), "Hallo");

    // The store now names a language without a table. It must be passed over, leaving the fallback
    // in force.
    saved = "xx";  // a language no longer shipped
    Localization::Clear();
    ASSERT_TRUE(Localization::LoadFolder(dir.string()).empty());
    Localization::SetLanguageStore(store());
    EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
}

TEST_F(LocalizationTest, ListenersHearRealChangesOnly) {
    WriteStandardTables();
    int calls = 0;
    int id = Localization::AddLanguageChanged([&] { ++calls; });
    Localization::SetCurrentLanguage("en");
    EXPECT_EQ(calls, 0) << "already in force";
    Localization::SetCurrentLanguage("fr");
    EXPECT_EQ(calls, 1);
    Localization::RemoveLanguageChanged(id);
    Localization::SetCurrentLanguage("de");
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, ListenerMayRemoveItselfWhileBeingCalled) {
    WriteStandardTables();
    int calls = 0, other = 0;
    int id = 0;
    // The listener captures id by reference and reads it only when called, by which time the
    // assignment is done. That is why id is declared on its own first.
    id = Localization::AddLanguageChanged([&] {
        ++calls;
        Localization::RemoveLanguageChanged(id);
    });
    // Registered after the listener that removes itself, so it would be the one skipped if the
    // removal upset the round of calls. It must hear both changes, while the first hears one.
    Localization::AddLanguageChanged([&] { ++other; });
    Localization::SetCurrentLanguage("fr");
    Localization::SetCurrentLanguage("de");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 2);
}

// One number, the language to write it in and the exact text expected.
struct NumberCase {
    const char* language;
    int64_t value;
    const char* text;
};
class NumberFormat : public LocalizationTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberFormat, UsesTheLanguagesGroupingSeparator) {
    WriteStandardTables();
    EXPECT_EQ(Localization::FormatNumber(GetParam().value, GetParam().language), GetParam().text);
}

// The cases cover a number too short to group, zero, a minus sign that must not count as a digit,
// and both limits of a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Languages, NumberFormat,
    ::testing::Values(NumberCase{"en", 12345, "12,345"}, NumberCase{"en", 999, "999"},
                      NumberCase{"en", -1234567, "-1,234,567"}, NumberCase{"en", 0, "0"},
                      NumberCase{"de", 12345, "12.345"}, NumberCase{"de", 2147483647, "2.147.483.647"},
                      NumberCase{"fr", 12345, "12\u00a0345"},  // the override, not ICU's U+202F
                      NumberCase{"en", -2147483648LL, "-2,147,483,648"}));

TEST_F(LocalizationTest, FormatNumberFollowsTheCurrentLanguage) {
    WriteStandardTables();
    EXPECT_EQ(Localization::FormatNumber(1000), "1,000");
    Localization::SetCurrentLanguage("de");
    EXPECT_EQ(Localization::FormatNumber(1000), "1.000");
}

// One faulty table. The name also becomes the end of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct BadTable {
    const char* name;
    const char* text;
    const char* mentions;  // the field the message must name
};
class MalformedTable : public LocalizationTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(MalformedTable, IsRefusedWithFileAndFieldAndKeepsWhatWasLoaded) {
    WriteStandardTables();
    // German is put in force because the bad file is a German one: Get("Hello") then reads exactly
    // the table that a partial load would have damaged.
    Localization::SetCurrentLanguage("de");
    // A folder of its own lets the bad file be called de.json too without overwriting the good
    // one. The file name matters, as CodeMismatch is refused for giving "fr" in a file named de.
    fs::path bad = dir / "bad";
    fs::create_directories(bad);
    std::string path = (bad / "de.json").string();
    std::ofstream(path) << GetParam().text;
    std::string error;
    EXPECT_FALSE(Localization::LoadFile(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
    EXPECT_EQ(Localization::Get("Hello"), "Hallo") << "the old German table survives";
}

// TermNotText puts a valid "Hello":"Hi" before the faulty Level, so a loader that stored terms as
// it read them would show "Hi" instead of "Hallo". DuplicateTerm has a line break inside so that
// its message can name two different lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTable,
    ::testing::Values(
        BadTable{"NotJson", R"({"code":"de",)", "not valid JSON"},
        BadTable{"NumberOverflow", "1e400", ":1: the number '1e400' is outside the range of a double"},
        BadTable{"DuplicateTerm", "{\"code\":\"de\",\"name\":\"Deutsch\",\"locale\":\"de_DE\",\"terms\":{\"Hello\":\"Hallo\",\n\"Hello\":\"Servus\"}}",
                 "the key \"Hello\" is given twice in one object (lines 1 and 2)"},
        BadTable{"NotObject", R"(["de"])", "object"},
        BadTable{"MissingCode", R"({"name":"Deutsch","locale":"de_DE","terms":{}})", "code: missing"},
        BadTable{"CodeIsNotText", R"({"code":7,"name":"Deutsch","locale":"de_DE","terms":{}})", "code: expected text"},
        BadTable{"CodeMismatch", R"({"code":"fr","name":"Deutsch","locale":"de_DE","terms":{}})", "code:"},
        BadTable{"MissingLocale", R"({"code":"de","name":"Deutsch","terms":{}})", "locale: missing"},
        BadTable{"TermsNotObject", R"({"code":"de","name":"Deutsch","locale":"de_DE","terms":[]})", "terms"},
        BadTable{"TermNotText",
                 R"({"code":"de","name":"Deutsch","locale":"de_DE","terms":{"Hello":"Hi","Level":3}})",
                 "terms.Level: expected text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, FolderLoadReportsEachBadFileAndKeepsTheGoodOnes) {
    Write("en.json", R"({"code":"en","name":"English","locale":"en_US","terms":{"Hello":"Hello"}})");
    Write("es.json", R"({"code":"es","name":"Español","locale":"es_ES","terms":{"Hello":5}})");
    auto errors = Localization::LoadFolder(dir.string());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("es.json"), std::string::npos);
    EXPECT_TRUE(Localization::HasLanguage("en"));
    EXPECT_FALSE(Localization::HasLanguage("es"));
    // A folder that does not exist is reported as an error, not taken for an empty one.
    EXPECT_FALSE(Localization::LoadFolder((dir / "absent").string()).empty());
}

}  // namespace
