/*
 * Checks the skin catalogs at three levels: the hash function on its own, the unlock rules on a
 * small fixture catalog, and the content of the shipped hero and princess catalogs. Ownership
 * lives in the store under each skin's id, so unlocking a skin changes what the lists, totals and
 * badges report without changing the catalog file. The last part feeds malformed catalogs to the
 * loader and requires an error that names both the file and the faulty field.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/core/CatalogReader.h"
#include "game/core/Sha256.h"
#include "game/core/SkinResources.h"
#include "resources_fixture.h"

namespace lf {
namespace {

using lf::testing::CatalogPath;
using lf::testing::CoreTest;
using lf::testing::FixturePath;

class SmallSkinCatalog : public CoreTest {
protected:
    // Loaded anew for each test, since the framework builds a new fixture object every time. This
    // happens in the constructor, before SetUp installs the empty store.
    std::shared_ptr<SkinResources> skins = SkinResources::Load(FixturePath("catalogs/small_skins.json"));
    // Gives null for an unknown id, and the tests dereference the result directly, so the id must
    // exist in the fixture file. The pointer is valid only while the catalog lives.
    SkinData* Get(const char* id) { return skins->GetSkinDataById(id); }
};

TEST(Sha256Test, MatchesTheStandardTestVectors) {
    EXPECT_EQ(Sha256::Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 55 and 56 bytes sit on either side of the padding boundary.
    EXPECT_EQ(Sha256::Hex(std::string(55, 'a')), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    EXPECT_EQ(Sha256::Hex(std::string(56, 'a')), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    // A million bytes are exactly 15625 blocks of 64, so this covers a long chain of blocks with
    // the padding in a block of its own.
    EXPECT_EQ(Sha256::Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST_F(SmallSkinCatalog, GiftCodeMatchesOnlyTheExactCode) {
    SkinData* gift = skins->SkinGiftcode();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->MatchesGiftcode("TESTCODE0001"));
    // The comparison is case-sensitive, so a caller that takes typed text has to convert it to
    // capitals first.
    EXPECT_FALSE(gift->MatchesGiftcode("testcode0001")) << "the popup writes capitals before comparing";
    // One character short and one too many: neither a prefix of the code nor a longer text that
    // starts with it may match.
    EXPECT_FALSE(gift->MatchesGiftcode("TESTCODE000"));
    EXPECT_FALSE(gift->MatchesGiftcode("TESTCODE00011"));
    EXPECT_FALSE(gift->MatchesGiftcode(""));
    EXPECT_FALSE(gift->MatchesGiftcode(gift->GiftcodeHash)) << "knowing the stored hash is not enough";
    EXPECT_FALSE(Get("T_RED")->MatchesGiftcode("TESTCODE0001")) << "a skin without a code matches nothing";
}

TEST_F(SmallSkinCatalog, DefaultSkinIsOwnedAfterResetAndCountedOnlyInTheTotal) {
    EXPECT_EQ(skins->TotalSkinUnlocked(), 0);
    // Reset is what makes the default skin owned; before it the total is 0 although the catalog
    // names a default.
    skins->Reset();
    ASSERT_EQ(skins->SkinDefault(), Get("T_PLAIN"));
    EXPECT_TRUE(Get("T_PLAIN")->IsUnlocked());
    EXPECT_TRUE(Data::GetBool("T_PLAIN", false)) << "the owned flag is stored under the skin's id";
    // The default is owned but left out of this list, while the total includes it. Unlocking
    // T_BLUE therefore gives a list of one and a total of two.
    EXPECT_TRUE(skins->SkinsIsUnlocked().empty());
    EXPECT_EQ(skins->TotalSkinUnlocked(), 1);
    Get("T_BLUE")->SetIsUnlocked(true);
    ASSERT_EQ(skins->SkinsIsUnlocked().size(), 1u);
    EXPECT_EQ(skins->SkinsIsUnlocked()[0], Get("T_BLUE"));
    EXPECT_EQ(skins->TotalSkinUnlocked(), 2);
}

TEST_F(SmallSkinCatalog, CoinSkinsShrinkAsTheyAreBoughtAndTheBadgeFollowsThePrice) {
    // Makes the default owned first, so that it drops out of the coin skins and only T_RED and
    // T_BLUE remain for sale.
    skins->Reset();
    EXPECT_EQ(skins->SkinsCoin().size(), 2u) << "the owned default is not for sale";
    // The cheapest skin still for sale costs 500, so 499 shows no badge and 500 does: the price
    // itself is enough.
    Data::SetCoinTotal(499);
    EXPECT_FALSE(skins->HasNoti()) << "one coin short of the cheapest";
    Data::SetCoinTotal(500);
    EXPECT_TRUE(skins->HasNoti()) << "exactly the price";
    // Setting the flag spends nothing, so the total is still 500 here. The badge goes out because
    // the cheapest skin left now costs 800.
    Get("T_RED")->SetIsUnlocked(true);
    ASSERT_EQ(skins->SkinsCoin().size(), 1u);
    EXPECT_EQ(skins->SkinsCoin()[0], Get("T_BLUE"));
    EXPECT_FALSE(skins->HasNoti()) << "the blue skin costs 800";
    // Far more than either price, so the badge can only stay off because nothing is left to buy.
    Data::SetCoinTotal(100000);
    Get("T_BLUE")->SetIsUnlocked(true);
    EXPECT_TRUE(skins->SkinsCoin().empty());
    EXPECT_FALSE(skins->HasNoti()) << "every coin skin owned";
}

TEST_F(SmallSkinCatalog, RescuePartyBadgeNeedsTheMedalsAndIsNeverShownForTop100) {
    // T_MEDAL needs 30 medals: 29 is one short, and 30 is accepted.
    Data::SetTotalGoldMedal(29);
    EXPECT_FALSE(Get("T_MEDAL")->HasNotiRescueParty());
    Data::SetTotalGoldMedal(30);
    EXPECT_TRUE(Get("T_MEDAL")->HasNotiRescueParty());
    Get("T_MEDAL")->SetIsUnlocked(true);
    EXPECT_FALSE(Get("T_MEDAL")->HasNotiRescueParty()) << "already owned";
    // A huge medal count rules out the price as the reason, which leaves the Top100 kind itself to
    // keep the badge off.
    Data::SetTotalGoldMedal(1000000);
    EXPECT_FALSE(Get("T_TOP")->HasNotiRescueParty());
}

TEST_F(SmallSkinCatalog, SnapshotWritesOwnedFlagsInOrderAndRestoresThem) {
    Get("T_PLAIN")->SetIsUnlocked(true);
    Get("T_BLUE")->SetIsUnlocked(true);
    // One part for each skin in catalog order, joined by @: T_PLAIN, T_RED and T_BLUE are the
    // first three of six.
    EXPECT_EQ(skins->ConvertData(), "True@False@True@False@False@False");

    // Two parts for six skins, in mixed case: only the first two skins are written, and letter
    // case does not matter.
    skins->TransformTargetData("TRUE@false");
    EXPECT_TRUE(Get("T_PLAIN")->IsUnlocked());
    EXPECT_FALSE(Get("T_RED")->IsUnlocked());
    EXPECT_TRUE(Get("T_BLUE")->IsUnlocked()) << "skins beyond the parts are left alone";

    // Eight parts for six skins: the first six are applied and the last two dropped, as the
    // written snapshot shows.
    skins->TransformTargetData("false@true@False@True@false@true@true@true");  // extra parts are ignored
    EXPECT_EQ(skins->ConvertData(), "False@True@False@True@False@True");

    // Starts from T_PLAIN false, T_RED true and T_BLUE false. The first part turns T_PLAIN on, the
    // unreadable second leaves T_RED true, and the third turns T_BLUE on despite the spaces around
    // it.
    skins->TransformTargetData("true@maybe@ true ");
    EXPECT_TRUE(Get("T_PLAIN")->IsUnlocked());
    EXPECT_TRUE(Get("T_RED")->IsUnlocked()) << "an unreadable part leaves its skin as it was";
    EXPECT_TRUE(Get("T_BLUE")->IsUnlocked());
}

TEST_F(SmallSkinCatalog, LookUpsThatFindNothingReturnNull) {
    EXPECT_EQ(skins->GetSkinDataById("nope"), nullptr);
    // Look-ups for a single skin return null and those for several return an empty list, so
    // callers must test the pointer but can loop over a list directly.
    EXPECT_EQ(skins->SkinLuckySpin(), nullptr);
    EXPECT_TRUE(skins->SkinsDailyReward().empty());
    EXPECT_TRUE(skins->SkinAchievements().empty());
}

// The shipped catalogs.
class ShippedSkins : public CoreTest {
protected:
    // Only the hero catalog is required to hold a gift code skin; the princess catalog is loaded
    // with the default options and may lack one.
    std::shared_ptr<SkinResources> hero =
        SkinResources::Load(CatalogPath("hero_skins.json"), {.requireGiftcodeSkin = true});
    std::shared_ptr<SkinResources> princess = SkinResources::Load(CatalogPath("princess_skins.json"));
};

TEST_F(ShippedSkins, HeroCatalogHoldsTheNamedSkinsAndEveryUnlockPath) {
    std::set<std::string> names;
    std::set<SkinType> types;
    for (auto& s : hero->SkinDatas) {
        names.insert(s.SkinName);
        types.insert(s.SkinType);
    }
    for (const char* n : {"Hero1", "Hero21", "Angel"}) EXPECT_TRUE(names.count(n)) << n;
    // Casts each position in the name table to the enum, so the table must list the types in enum
    // order, starting at 0. A type added there without a hero skin fails here.
    for (size_t t = 0; t < kSkinTypeNames.size(); ++t)
        EXPECT_TRUE(types.count(static_cast<SkinType>(t))) << "no hero skin of type " << kSkinTypeNames[t];
    ASSERT_NE(hero->SkinDefault(), nullptr);
    EXPECT_EQ(hero->SkinDefault()->SkinName, "Hero1") << "the default hero skin the start-up rule falls back to";
    ASSERT_NE(hero->SkinGiftcode(), nullptr);
    ASSERT_NE(hero->SkinLuckySpin(), nullptr);
    ASSERT_NE(princess->SkinDefault(), nullptr);
}

TEST_F(ShippedSkins, PricesAreWorthTensToHundredsOfLevels) {
    // A won level pays 50 coins (150 with the rewarded video): a coin skin
    // should take at least a day of play and not more than a few weeks.
    const int perLevel = 50;
    for (auto* catalog : {hero.get(), princess.get()})
        for (auto& s : catalog->SkinDatas) {
            bool forSale = s.SkinType == SkinType::Coin || s.SkinType == SkinType::Daily ||
                           s.SkinType == SkinType::RescueParty;
            // A price of 0 is skipped here, so a forgotten price would slip through; the second
            // loop closes that gap for the hero catalog's coin skins.
            if (!forSale || &s == catalog->SkinDefault() || s.Coin == 0) continue;
            EXPECT_GE(s.Coin, 10 * perLevel) << s.Id;
            EXPECT_LE(s.Coin, 400 * perLevel) << s.Id;
        }
    for (auto& s : hero->SkinDatas) {
        if (s.SkinType == SkinType::Coin && &s != hero->SkinDefault()) {
            EXPECT_GT(s.Coin, 0) << s.Id;
        }
    }
}

TEST_F(ShippedSkins, GiftCodeIsNotWrittenInTheClearAnywhereInTheCatalog) {
    // Reads the raw JSON, because the question is what the file itself contains and not which
    // fields the loaded skins keep.
    nlohmann::json j = ReadCatalogFile(CatalogPath("hero_skins.json"));
    for (auto& record : j["SkinDatas"]) EXPECT_FALSE(record.contains("Giftcode")) << record["Id"];
    SkinData* gift = hero->SkinGiftcode();
    ASSERT_NE(gift, nullptr);
    // A hash written by Sha256::Hex is 64 characters long.
    EXPECT_EQ(gift->GiftcodeHash.size(), 64u);
    EXPECT_GE(gift->GiftcodeSalt.size(), 8u);
    EXPECT_FALSE(gift->MatchesGiftcode("AAAAAAAAAAAA"));
}

TEST_F(ShippedSkins, IdsAndAdsCountersAreDistinctStoreKeys) {
    // One set serves both catalogs and both kinds of key, because all of them are names in the
    // same store. An ads counter that equals some skin's id, even in the other catalog, would
    // overwrite that skin's owned flag.
    std::set<std::string> keys;
    for (auto* catalog : {hero.get(), princess.get()})
        for (auto& s : catalog->SkinDatas) {
            EXPECT_TRUE(keys.insert(s.Id).second) << "id used twice: " << s.Id;
            if (!s.nameads.empty()) {
                EXPECT_TRUE(keys.insert(s.nameads).second) << "key used twice: " << s.nameads;
            }
        }
}

struct BadSkinCatalog {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* json;
    const char* field;  // what the message must point at
};

class MalformedSkinCatalog : public CoreTest, public ::testing::WithParamInterface<BadSkinCatalog> {};

TEST_P(MalformedSkinCatalog, IsRefusedNamingFileAndField) {
    // Each row gets its own scratch folder, as the folder's name includes the name of the test.
    std::string path = WriteTemp("skins.json", GetParam().json);
    // Caught by hand because the text of the error is examined. An exception of another type is
    // not caught here and fails the test through the framework.
    try {
        SkinResources::Load(path, {.requireGiftcodeSkin = true});
        // Reached only when Load returns normally, so a loader that accepts the bad catalog cannot
        // pass.
        FAIL() << "loaded a malformed catalog";
    } catch (const CatalogError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    }
}

// Leaves both the object and its list open, so each case adds its records and closes them with
// "]}". The default skin name is A, so a case needs a skin of that name unless something else is
// meant to fail first.
#define SKIN_HEAD R"({"skeletonDataAsset":"s.json","skinNameDefault":"A","SkinDatas":[)"
// A complete gift code record. The test loads with requireGiftcodeSkin set, so without this record
// a case could fail for lacking a gift skin instead of for its own fault.
#define GIFT R"({"SkinName":"G","Id":"G","SkinType":"Giftcode","GiftcodeSalt":"12345678","GiftcodeHash":"9170accf1d14a673e680b539ba9047a60cebb4ef11f819a87eac7bb368053a02"})"

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSkinCatalog,
    ::testing::Values(
        BadSkinCatalog{"NotJson", R"({"SkinDatas": [)", "not valid JSON"},
        BadSkinCatalog{"NumberOverflow", "1e400", ":1: the number '1e400' is outside the range of a double"},
        BadSkinCatalog{"PriceOverflow", SKIN_HEAD R"({"SkinName":"A","Id":"A","SkinType":"Coin","Coin":1e400},)" GIFT "]}",
                       ":1: the number '1e400' is outside the range of a double"},
        BadSkinCatalog{"DuplicateField", "{\"SkinDatas\": [],\n\"SkinDatas\": []}",
                       ":2: the key \"SkinDatas\" is given twice in one object (lines 1 and 2)"},
        BadSkinCatalog{"NoList", R"({"skeletonDataAsset":"s.json","skinNameDefault":"A"})", "SkinDatas: missing"},
        BadSkinCatalog{"MissingName", SKIN_HEAD R"({"Id":"A","SkinType":"Coin"},)" GIFT "]}",
                       "SkinDatas[0].SkinName: missing"},
        BadSkinCatalog{"PriceNotNumber", SKIN_HEAD R"({"SkinName":"A","Id":"A","SkinType":"Coin","Coin":"10"},)" GIFT
                       "]}",
                       "SkinDatas[0].Coin: expected an integer"},
        BadSkinCatalog{"PriceTooLarge",
                       SKIN_HEAD R"({"SkinName":"A","Id":"A","SkinType":"Coin","Coin":3000000000},)" GIFT "]}",
                       "SkinDatas[0].Coin: out of the 32-bit"},
        BadSkinCatalog{"UnknownType", SKIN_HEAD R"({"SkinName":"A","Id":"A","SkinType":"Gems"},)" GIFT "]}",
                       "SkinDatas[0].SkinType: unknown value \"Gems\""},
        BadSkinCatalog{"TypeOutOfRange", SKIN_HEAD R"({"SkinName":"A","Id":"A","SkinType":42},)" GIFT "]}",
                       "SkinDatas[0].SkinType: value 42"},
        BadSkinCatalog{"DuplicateId",
                       SKIN_HEAD R"({"SkinName":"A","Id":"A","SkinType":"Coin"},{"SkinName":"B","Id":"A","SkinType":"Coin"},)" GIFT
                       "]}",
                       "SkinDatas[1].Id: duplicate id"},
        BadSkinCatalog{"DefaultMissing", R"({"skeletonDataAsset":"s.json","skinNameDefault":"Z","SkinDatas":[)" GIFT "]}",
                       "skinNameDefault"},
        BadSkinCatalog{"CodeInTheClear",
                       SKIN_HEAD R"({"SkinName":"A","Id":"A","SkinType":"Giftcode","Giftcode":"ABCDEFGHIJKL"}]})",
                       "SkinDatas[0].Giftcode"},
        BadSkinCatalog{"BadHash",
                       SKIN_HEAD R"({"SkinName":"A","Id":"A","SkinType":"Giftcode","GiftcodeSalt":"12345678","GiftcodeHash":"abc"}]})",
                       "SkinDatas[0].GiftcodeHash"},
        BadSkinCatalog{"NoGiftSkin", SKIN_HEAD R"({"SkinName":"A","Id":"A","SkinType":"Coin"}]})", "Giftcode"},
        BadSkinCatalog{"AdsWithoutCounterKey", SKIN_HEAD R"({"SkinName":"A","Id":"A","SkinType":"Ads","adcounter":3},)" GIFT
                       "]}",
                       "SkinDatas[0].nameads"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf
