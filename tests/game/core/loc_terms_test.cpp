/*
 * Checks the shipped translation tables against each other, against the look-ups written in the
 * source code and against the character range of the font, then drives the runtime binding and a
 * localized label. English is the reference for term names and placeholders. ScanTermLookups finds
 * literal terms and prefixes in source text, while DynamicTerms supplies the full terms behind
 * each prefix; together they cover terms that are only put together at run time. Localization is
 * shared static state, so the fixture clears it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/app/Engine.h"
#include "engine/i18n/Localization.h"
#include "engine/render/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementType.h"
#include "game/core/DailyQuestType.h"
#include "game/core/GameLocalization.h"
#include "game/core/LibraryResources.h"
#include "game/core/Localize.h"
#include "game/core/QuestResources.h"
#include "resources_fixture.h"

namespace lf {
namespace {

namespace fs = std::filesystem;
using lf::testing::AssetPath;
using lf::testing::CatalogPath;
using lf::testing::CoreTest;

// The shipped term tables, loaded once per test.
class ShippedTerms : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Clearing before the load keeps terms of an earlier test from hiding a missing one. The
        // messages LoadFolder returns are kept, and the first test reports them.
        Localization::Clear();
        errors = Localization::LoadFolder(AssetPath("loc"));
    }
    void TearDown() override {
        Localization::Clear();
        CoreTest::TearDown();
    }
    std::vector<std::string> errors;

    // Collects the names between braces as a set, so order and repetition do not matter: "{A} of
    // {B}, {A}" gives A and B. A translation may therefore move its parameters around but not
    // drop, add or rename one.
    static std::set<std::string> Placeholders(const std::string& text) {
        std::set<std::string> out;
        static const std::regex p(R"(\{([A-Za-z0-9_]+)\})");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), p); it != std::sregex_iterator(); ++it)
            out.insert((*it)[1]);
        return out;
    }
    // Every term the game builds from a prefix and a catalog or enumeration name.
    static std::map<std::string, std::vector<std::string>> DynamicTerms() {
        // The keys are the prefixes exactly as they are written in the source code, because the
        // source scan looks them up by that literal.
        std::map<std::string, std::vector<std::string>> byPrefix;
        auto quests = QuestResources::Load(CatalogPath("quests.json"));
        for (auto& q : quests->QuestDatas) byPrefix["QuestInGame_txt"].push_back(q.Term());
        auto library = LibraryResources::Load(CatalogPath("library.json"));
        for (auto& e : library->LibraryDatas) byPrefix["LibraryPopup_txt"].push_back(e.DescriptionTerm());
        // Names come from the same table as the enumeration, so a new kind asks for a new term in
        // each language without a change here.
        for (auto name : kDailyQuestTypeNames)
            byPrefix["DailyQuestItem_txt"].push_back("DailyQuestItem_txt" + std::string(name) + "Type");
        for (auto name : kAchievementTypeNames)
            byPrefix["AchieveItem_txt"].push_back("AchieveItem_txt" + std::string(name) + "Type");
        return byPrefix;
    }
};

TEST_F(ShippedTerms, EnglishAndAtLeastThreeMoreLanguagesLoad) {
    for (auto& e : errors) ADD_FAILURE() << e;
    auto languages = Localization::Languages();
    EXPECT_GE(languages.size(), 4u);
    for (const char* code : {"en", "fr", "de", "es"}) EXPECT_TRUE(Localization::HasLanguage(code)) << code;
}

TEST_F(ShippedTerms, EveryLanguageHasExactlyTheEnglishTermsWithTheSameParameters) {
    const auto* en = Localization::FindLanguage("en");
    // Stops the test here, since the loops below dereference the English table.
    ASSERT_NE(en, nullptr);
    for (const auto& code : Localization::Languages()) {
        const auto* lang = Localization::FindLanguage(code);
        for (auto& [term, text] : en->terms) {
            auto it = lang->terms.find(term);
            if (it == lang->terms.end()) {
                ADD_FAILURE() << code << " lacks the term " << term;
                // The iterator is at the end, so the two checks below must not read through it.
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << code << ": " << term;
            EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << code << ": " << term << " = " << it->second;
        }
        // The loop above finds terms a language lacks; this one finds extra terms. Only both
        // together make the two sets equal.
        for (auto& [term, text] : lang->terms)
            EXPECT_TRUE(en->terms.count(term)) << code << " has a term English lacks (a typo?): " << term;
    }
}

TEST_F(ShippedTerms, EveryBuiltTermExistsInEveryLanguage) {
    // The returned map is a temporary that the range-for keeps alive until the loop ends.
    for (auto& [prefix, terms] : DynamicTerms())
        for (auto& term : terms)
            for (const auto& code : Localization::Languages())
                EXPECT_TRUE(Localization::HasTerm(term, code)) << code << " lacks " << term;
}

struct TermUse {
    std::string term;
    bool prefix;  // the start of a built term ("AchieveItem_txt" + name + "Type")
};

// Literal arguments of the term look-ups in a source text.
std::vector<TermUse> ScanTermLookups(const std::string& text) {
    // The second group captures the character after the literal: a comma or closing parenthesis
    // means the argument is a whole term, a plus sign means it is only the start of one. Matching
    // is on plain text, so a look-up inside a comment counts as well, while an argument that does
    // not begin with a literal is passed over.
    static const std::regex literal(R"((?:Localization::Get|Localization::HasTerm|SetTerm)\(\s*\"([^\"]+)\"\s*([,)+]))");
    std::vector<TermUse> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
        out.push_back({(*it)[1], (*it)[2] == "+"});
    return out;
}

TEST(TermScan, FindsLiteralTermsAndPrefixesOfBuiltOnes) {
    // Covers a plain call, one with blanks around the literal and further arguments, a built term,
    // and a variable argument, hence three uses from four calls.
    auto uses = ScanTermLookups(R"(
        label->SetTerm("LevelText_txtLevel");
        auto s = Localization::Get( "Button_txtClaim" , {{"VALUE", "1"}});
        title->SetTerm("AchieveItem_txt" + std::string(ToString(type)) + "Type");
        Localization::Get(term);  // not a literal: nothing to check
    )");
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[0].term, "LevelText_txtLevel");
    EXPECT_FALSE(uses[0].prefix);
    EXPECT_EQ(uses[1].term, "Button_txtClaim");
    EXPECT_EQ(uses[2].term, "AchieveItem_txt");
    EXPECT_TRUE(uses[2].prefix);
}

// Every term named in the game's code: literal arguments of the term look-ups,
// and prefixes of built terms, which must be ones DynamicTerms expands.
TEST_F(ShippedTerms, EveryTermTheCodeLooksUpExistsInEveryLanguage) {
    fs::path root = fs::path(LF_ASSET_DIR).parent_path();
    // Built once before the walk, since each call loads two catalogs from disk.
    auto prefixes = DynamicTerms();
    int found = 0;
    for (const char* folder : {"game", "app", "tools"}) {
        // The directory iterator would throw on a folder that does not exist.
        if (!fs::exists(root / folder)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream buf;
            buf << in.rdbuf();
            std::string text = buf.str();
            for (auto& use : ScanTermLookups(text)) {
                const std::string& term = use.term;
                std::string where = fs::relative(entry.path(), root).string();
                ++found;
                if (use.prefix) {
                    EXPECT_TRUE(prefixes.count(term)) << where << " builds a term from \"" << term
                                                      << "\"; add its expansion to DynamicTerms";
                    // A prefix is not a term by itself; the terms built from it are checked by
                    // EveryBuiltTermExistsInEveryLanguage.
                    continue;
                }
                for (const auto& code : Localization::Languages())
                    EXPECT_TRUE(Localization::HasTerm(term, code)) << where << " uses \"" << term << "\", missing in " << code;
            }
        }
    }
    // Puts the number of look-ups into the test report; no expectation depends on it.
    RecordProperty("term_lookups_found", found);
}

TEST_F(ShippedTerms, EveryCharacterCanBeDrawnByTheGameFont) {
    // Quicksand covers Latin-1 and Latin Extended-A; anything beyond would show as boxes.
    for (const auto& code : Localization::Languages()) {
        const auto* lang = Localization::FindLanguage(code);
        for (auto& [term, text] : lang->terms) {
            // Walks the UTF-8 text one code point at a time; i moves on by the length of each
            // sequence, not by one byte.
            for (size_t i = 0; i < text.size();) {
                unsigned char c = static_cast<unsigned char>(text[i]);
                uint32_t cp;
                // The lead byte gives the length: 110xxxxx starts two bytes, 1110xxxx three, and
                // any other byte from 0x80 up is taken as four.
                int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
                // The mask strips the length bits from the lead byte. For the bytes C3 A9, 0xC3 &
                // 0x1F is 3, and the loop makes (3 << 6) | 0x29 = 0xE9, the letter é.
                cp = len == 1 ? c : c & (0x7F >> len);
                // The bound on text.size() keeps a sequence cut off at the end of the text from
                // reading past it.
                for (int k = 1; k < len && i + static_cast<size_t>(k) < text.size(); ++k)
                    cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
                i += static_cast<size_t>(len);
                // The gaps in the range also refuse control characters, so a line break inside a
                // translation fails here too.
                bool ok = (cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0x17F);
                EXPECT_TRUE(ok) << code << ": " << term << " has U+" << std::hex << cp;
            }
        }
    }
}

TEST_F(ShippedTerms, GameBindingKeepsTheChoiceInTheStoreAndGroupsNumbers) {
    GameLocalization::Init(AssetPath("loc"));
    Localization::SetCurrentLanguage("de");
    EXPECT_EQ(Data::GetString(GameLocalization::CURRENT_LANGUAGE, ""), "de");
    EXPECT_EQ(NumberFormat::Format(1234567), "1.234.567");
    EXPECT_EQ(Localization::Get("QuestInGame_txtKillAllType", {{"VALUE", "3"}}), "Level 3: Besiege alle Gegner");

    // The next run: the store remembers.
    Localization::Clear();
    // Clear has wiped the language held in memory, so "de" can only come back from the stored
    // value.
    GameLocalization::Init(AssetPath("loc"));
    EXPECT_EQ(Localization::CurrentLanguageCode(), "de");
    Localization::SetCurrentLanguage("fr");
    // French groups with a no-break space, U+00A0, so a comparison with an ordinary space would
    // fail.
    EXPECT_EQ(NumberFormat::Format(12345), "12\u00a0345");
    // The formatter is set through a static call and would outlast this test; an empty one takes
    // the language's grouping away again.
    NumberFormat::SetFormatter({});
}

TEST_F(ShippedTerms, LocalizedLabelFollowsTermParametersAndLanguage) {
    Engine engine({.headless = true, .fixedFrameTime = 1.0 / 60});
    Localization::SetCurrentLanguage("en");
    GameObject* label = GameObject::Create("level");
    auto* text = label->AddComponent<Text>();
    text->text = "authored";
    auto* loc = label->AddComponent<Localize>();
    EXPECT_EQ(text->text, "authored") << "no term yet: the authored text stays";
    loc->SetTerm("LevelText_txtLevel");
    loc->SetParameterValue("VALUE", "1");
    EXPECT_EQ(text->text, "Level 1");
    Localization::SetCurrentLanguage("es");
    EXPECT_EQ(text->text, "Nivel 1") << "re-localised on a language change";
    // The last argument false stores the value without rewriting the label, which therefore shows
    // the old number until OnLocalize runs.
    loc->SetParameterValue("VALUE", "2", false);
    EXPECT_EQ(text->text, "Nivel 1");
    loc->OnLocalize();
    EXPECT_EQ(text->text, "Nivel 2");
    GameObject::DestroyImmediate(label);
    Localization::SetCurrentLanguage("fr");  // the destroyed label is not touched (ASan would tell)
}

}  // namespace
}  // namespace lf
