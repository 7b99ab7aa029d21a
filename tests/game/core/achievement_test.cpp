/*
 * Checks how achievement progress is counted, stored, claimed, exported and loaded from its
 * catalog file. Events enter through IncreaseByType: some kinds wait in NumberTemp until a win
 * commits them, some are stored at once, and others are worked out anew from the level or the
 * owned skins. Claims then feed the notification, the achievement skins and the milestones. Most
 * tests share a small catalog built in the fixture over the store of DataTest, while the last ones
 * read the shipped file or write broken ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "data_fixture.h"
#include "game/core/CatalogReader.h"
#include "game/core/Constants.h"
#include "game/core/SkinResources.h"
#include "game/core/UniverseResources.h"

namespace lf {
namespace {

using testing::DataTest;

// Builds a catalog of nine achievements and two milestones, at 2 and 4 claims, and makes it the
// active one.
class AchievementTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        catalog = std::make_shared<AchievementResources>();
        int i = 0;
        // Tests reach entries by index, so this order matters: 0 is WolfEnemy, 1 Chest, 2 BuySkin
        // and 3 PlayToLevel. Each of the eight has a target of 10 and a text with two
        // placeholders.
        for (auto type : {AchievementType::WolfEnemy, AchievementType::Chest, AchievementType::BuySkin,
                          AchievementType::PlayToLevel, AchievementType::CompleteEarth, AchievementType::CompleteDesert,
                          AchievementType::ClaimDailyReward, AchievementType::JoinGroupFacebookSuccessfully})
            catalog->AchievementDatas.push_back({type, "ACH_" + std::to_string(i++), "Do it {} times ({})", "", 10, 100, 0});
        // A second wolf achievement: never counted, only the first of a type is.
        catalog->AchievementDatas.push_back({AchievementType::WolfEnemy, "ACH_WOLF_2", "", "", 5, 10, 0});
        catalog->AchievementTargetDatas.push_back({2, "ACH_TARGET_2", "", 100});
        catalog->AchievementTargetDatas.push_back({4, "ACH_TARGET_4", "", 200});
        // The kill test wins through Data, which is not handed the catalog, so the catalog has to
        // be active for the win to reach it.
        AchievementResources::SetActive(catalog);
        StartedAgo(0);
    }
    // Gives the first entry of the type and dereferences the lookup unchecked, so the type must be
    // in the fixture's catalog.
    AchievementData& Of(AchievementType type) { return *catalog->GetDataByType(type); }

    std::shared_ptr<AchievementResources> catalog;
};

TEST_F(AchievementTest, KillsAreHeldUntilTheWinAndDroppedOnAReplay) {
    auto& wolf = Of(AchievementType::WolfEnemy);
    // Three kills raise only the pending count. The stored count stays at 0 until the level
    // changes.
    for (int i = 0; i < 3; ++i) catalog->IncreaseByType(AchievementType::WolfEnemy, 1);
    EXPECT_EQ(wolf.NumberTemp, 3);
    EXPECT_EQ(wolf.NumberCurrent(), 0);
    catalog->ResetNumberTemp();  // replay
    EXPECT_EQ(wolf.NumberCurrent(), 0);
    EXPECT_EQ(wolf.NumberTemp, 0);

    for (int i = 0; i < 3; ++i) catalog->IncreaseByType(AchievementType::WolfEnemy, 1);
    // Raising the current level is what commits the pending counts; the test makes no call to
    // UpdateNumberCurrent itself.
    Data::SetCurrentLevel(Data::CurrentLevel() + 1);  // win
    EXPECT_EQ(wolf.NumberCurrent(), 3);
    EXPECT_EQ(catalog->AchievementDatas.back().NumberCurrent(), 0) << "only the first achievement of a type counts";
}

TEST_F(AchievementTest, PendingCountsStartFromTheStoredProgress) {
    auto& chest = Of(AchievementType::Chest);
    chest.SetNumberCurrent(5);
    // The pending count is seeded from the stored 5 and goes to 6, then 7. It is therefore a new
    // total and not a difference: the commit writes 7, where adding it to the stored value would
    // give 12.
    catalog->IncreaseByType(AchievementType::Chest, 1);
    catalog->IncreaseByType(AchievementType::Chest, 1);
    EXPECT_EQ(chest.NumberTemp, 7);
    catalog->UpdateNumberCurrent();
    EXPECT_EQ(chest.NumberCurrent(), 7);
    EXPECT_EQ(chest.NumberTemp, 0);
    // Huge counts saturate instead of overflowing.
    catalog->IncreaseByType(AchievementType::Chest, INT32_MAX);
    EXPECT_EQ(chest.NumberTemp, INT32_MAX);
}

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test.
// TestWithParam would bring in that base a second time.
class StoredAtOnceTest : public AchievementTest, public ::testing::WithParamInterface<AchievementType> {};

TEST_P(StoredAtOnceTest, MetaEventsAreStoredImmediatelyAndAddUp) {
    auto& a = Of(GetParam());
    // The stored 2 plus 3 gives 5 straight away, with nothing left pending for a replay to drop.
    a.SetNumberCurrent(2);
    catalog->IncreaseByType(GetParam(), 3);
    EXPECT_EQ(a.NumberCurrent(), 5);
    EXPECT_EQ(a.NumberTemp, 0);
    catalog->ResetNumberTemp();  // a replay does not take it back
    EXPECT_EQ(a.NumberCurrent(), 5);
}

// The kind's name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, StoredAtOnceTest,
                         ::testing::Values(AchievementType::CompleteEarth, AchievementType::CompleteDesert,
                                           AchievementType::ClaimDailyReward,
                                           AchievementType::JoinGroupFacebookSuccessfully),
                         [](const auto& info) { return std::string(ToString(info.param)); });

TEST_F(AchievementTest, CountingAKindWithoutAchievementDoesNothing) {
    // Clears the write log after the setup, so that only writes made by the calls below are
    // counted.
    store->writes.clear();
    catalog->IncreaseByType(AchievementType::DragonEnemy, 4);
    // A number cast to the enum without a catalog entry is ignored as well, not used as an index.
    catalog->IncreaseByType(static_cast<AchievementType>(99), 4);
    catalog->UpdateNumberCurrent();
    EXPECT_TRUE(store->writes.empty());
}

TEST_F(AchievementTest, PlayToLevelTakesTheStoredLevelAndIgnoresTheValue) {
    // The level is written straight to the store, so that no commit is set off by
    // Data::SetCurrentLevel. The result is 12, neither 1000 nor a sum, and it lies above the
    // target of 10, so the stored number itself is not capped.
    Store::Current().SetInt(Constants::CURRENT_LEVEL, 12);
    catalog->IncreaseByType(AchievementType::PlayToLevel, 1000);
    EXPECT_EQ(Of(AchievementType::PlayToLevel).NumberCurrent(), 12);
}

TEST_F(AchievementTest, NumberIsCappedAtTheTargetAndTitleFillsEveryPlaceholder) {
    auto& wolf = Of(AchievementType::WolfEnemy);
    // The cap applies to the displayed text: 12 of 10 is shown as 10/10.
    wolf.SetNumberCurrent(12);
    EXPECT_EQ(wolf.Number(), "10/10");
    wolf.SetNumberCurrent(3);
    EXPECT_EQ(wolf.Number(), "3/10");
    EXPECT_EQ(wolf.Title(), "Do it 10 times (10)");
    // Braces with a space between them are not a placeholder and stay as they are. The two
    // adjacent pairs are filled one after the other, which gives 77.
    EXPECT_EQ(FillTarget("{ } {}{}", 7), "{ } 77");
}

TEST_F(AchievementTest, NotificationNeedsAnUnlockedUnclaimedAchievement) {
    EXPECT_FALSE(catalog->HasNoti());
    auto& chest = Of(AchievementType::Chest);
    // Reaching the target of 10 exactly is enough to unlock.
    chest.SetNumberCurrent(10);
    EXPECT_TRUE(chest.IsUnlocked());
    EXPECT_TRUE(catalog->HasNoti());
    chest.SetIsClaimed(true);
    // The claim is stored as 1 under the id followed by \"Claimed\", here ACH_1Claimed. Changing
    // an id or the suffix would cut off claims that are already saved.
    EXPECT_EQ(Store::Current().GetInt(chest.Id + "Claimed"), 1);
    EXPECT_FALSE(catalog->HasNoti());
    EXPECT_EQ(catalog->GetDatasIsClaimed().size(), 1u);
}

// Five skins: three bought with coins, of which Hero1 is the default, and two medals that need 1
// and 3 claimed achievements.
std::shared_ptr<SkinResources> HeroSkins() {
    auto skins = std::make_shared<SkinResources>();
    skins->skinNameDefault = "Hero1";
    auto add = [&](std::string name, SkinType type, int32_t achievements) {
        SkinData s;
        s.SkinName = name;
        s.Id = "SKIN_" + name;
        s.SkinType = type;
        s.NumberAchievement = achievements;
        skins->SkinDatas.push_back(s);
    };
    add("Hero1", SkinType::Coin, 0);
    add("Hero2", SkinType::Coin, 0);
    add("Hero3", SkinType::Coin, 0);
    add("Medal1", SkinType::Achievement, 1);
    add("Medal3", SkinType::Achievement, 3);
    return skins;
}

TEST_F(AchievementTest, BuySkinCountsOwnedHeroSkinsOtherThanTheDefault) {
    catalog->HeroSkins = HeroSkins();
    // Four of the five skins are owned. Hero1 is left out as the default, which leaves 3, and the
    // 50 passed below has no influence.
    for (auto& s : catalog->HeroSkins->SkinDatas)
        if (s.SkinName != "Hero3") s.SetIsUnlocked(true);
    catalog->IncreaseByType(AchievementType::BuySkin, 50);
    EXPECT_EQ(Of(AchievementType::BuySkin).NumberCurrent(), 3);  // Hero2, Medal1, Medal3
    // Without a skin catalog the count is worked out as 0 and written over the earlier 3.
    catalog->HeroSkins.reset();
    catalog->IncreaseByType(AchievementType::BuySkin, 1);
    EXPECT_EQ(Of(AchievementType::BuySkin).NumberCurrent(), 0);
}

TEST_F(AchievementTest, ResetGivesAndTakesAchievementSkinsByClaimedCount) {
    catalog->HeroSkins = HeroSkins();
    SkinData* medal1 = catalog->HeroSkins->GetSkinDataById("SKIN_Medal1");
    SkinData* medal3 = catalog->HeroSkins->GetSkinDataById("SKIN_Medal3");
    // Three claims meet the needs of both medals, 1 and 3, so Reset unlocks both.
    catalog->AchievementDatas[0].SetIsClaimed(true);
    catalog->AchievementDatas[1].SetIsClaimed(true);
    catalog->AchievementDatas[2].SetIsClaimed(true);
    catalog->Reset();
    EXPECT_TRUE(medal1->IsUnlocked());
    EXPECT_TRUE(medal3->IsUnlocked());

    // A snapshot with fewer claims takes the higher skin away again.
    ASSERT_TRUE(catalog->TransformData(R"({"items":[{"isClaimed":true,"number":10},{"isClaimed":false,"number":0},)"
                                       R"({"isClaimed":false,"number":0}]})"));
    // The snapshot leaves one claim, enough for Medal1 but short of the 3 that Medal3 needs.
    catalog->Reset();
    EXPECT_TRUE(medal1->IsUnlocked());
    EXPECT_FALSE(medal3->IsUnlocked());
    EXPECT_TRUE(catalog->HeroSkins->GetSkinDataById("SKIN_Hero2") != nullptr);
}

// Covers the exception to the rule above: Reset locks a skin that is short of claims, unless the
// milestone that gives it is marked as claimed.
TEST_F(AchievementTest, AGiftSkinIsNeverTakenBackOnceItsMilestonePaid) {
    catalog->HeroSkins = HeroSkins();
    // These milestones replace the fixture's and hand out skins instead of coins. Index 1 is the
    // one for Medal3.
    catalog->AchievementTargetDatas = {{1, "T1", "SKIN_Medal1", 0}, {3, "T3", "SKIN_Medal3", 0}};
    SkinData* medal3 = catalog->HeroSkins->GetSkinDataById("SKIN_Medal3");
    for (int i = 0; i < 3; ++i) catalog->AchievementDatas[i].SetIsClaimed(true);
    medal3->SetIsUnlocked(true);  // the gift popup hands it over
    catalog->AchievementTargetDatas[1].SetIsClaimed(true);
    // Two claims remain, below the 3 that Medal3 needs, so from here only the paid milestone can
    // keep the skin.
    catalog->AchievementDatas[2].SetIsClaimed(false);  // fewer claims later (a snapshot, a restore)
    catalog->Reset();
    EXPECT_TRUE(medal3->IsUnlocked()) << "a paid gift stays";
    // The claims stay at two and only the milestone flag changes. The skin is locked now, which
    // shows that its own unlocked state does not protect it.
    catalog->AchievementTargetDatas[1].SetIsClaimed(false);
    catalog->Reset();
    EXPECT_FALSE(medal3->IsUnlocked()) << "never paid and below its count: not owned";
}

// One state of claims and paid milestones. The expected value is an index into the milestones, or
// -1 when none is due.
struct DueCase {
    const char* name;
    int claimed;                 // achievements claimed
    // The positions match AchievementTargetDatas, so this may not be longer than the fixture's two
    // milestones.
    std::vector<bool> paid;      // milestones at 2 and 4 already paid
    int expected;                // MilestoneDue
};

class MilestoneDueTest : public AchievementTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(MilestoneDueTest, IsTheFirstReachedOrPassedMilestoneNotPaidYet) {
    // Claims the first entries of the catalog. It has nine, so a case cannot ask for more than 9.
    for (int i = 0; i < GetParam().claimed; ++i) catalog->AchievementDatas[i].SetIsClaimed(true);
    for (size_t i = 0; i < GetParam().paid.size(); ++i) catalog->AchievementTargetDatas[i].SetIsClaimed(GetParam().paid[i]);
    EXPECT_EQ(catalog->MilestoneDue(), GetParam().expected);
}

// With 3 claims and the first milestone paid nothing is due, since the next stands at 4. With 5
// claims both are passed: index 0 comes first, and index 1 only once 0 is paid, so a jump in
// claims loses no gift.
INSTANTIATE_TEST_SUITE_P(Counts, MilestoneDueTest,
                         ::testing::Values(DueCase{"NoneClaimed", 0, {false, false}, -1},
                                           DueCase{"BelowTheFirst", 1, {false, false}, -1},
                                           DueCase{"AtTheFirst", 2, {false, false}, 0},
                                           DueCase{"FirstPaid", 3, {true, false}, -1},
                                           DueCase{"SkippedPastBoth", 5, {false, false}, 0},
                                           DueCase{"SkippedSecondStillDue", 5, {true, false}, 1},
                                           DueCase{"AllPaid", 9, {true, true}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Exports progress and milestones, imports both into an empty store and expects the same text on a
// second export.
TEST_F(AchievementTest, SnapshotsRoundTripThroughTheJsonWrapper) {
    catalog->AchievementDatas[0].SetNumberCurrent(7);
    catalog->AchievementDatas[0].SetIsClaimed(true);
    // A negative count is kept as it is on the way out and back, not raised to 0.
    catalog->AchievementDatas[3].SetNumberCurrent(-2);
    catalog->AchievementTargetDatas[1].SetIsClaimed(true);
    const std::string data = catalog->ConvertData();
    const std::string targets = catalog->ConvertDataTarget();
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix and leaves the later rows open.
    EXPECT_EQ(data.rfind(R"({"items":[{"isClaimed":true,"number":7},{"isClaimed":false,"number":0},)", 0), 0u) << data;
    // Milestone flags travel as the texts True and False, not as JSON booleans. The first letter
    // is a capital, which is why the import lower-cases them.
    EXPECT_EQ(targets, R"({"items":[{"data":"False"},{"data":"True"}]})");

    // The catalog keeps its entries but their progress lives in the store, so the equal export
    // below must come from the import alone.
    Store::Install(std::make_unique<MemoryStore>());  // another device
    ASSERT_TRUE(catalog->TransformData(data));
    ASSERT_TRUE(catalog->TransformTargetData(targets));
    EXPECT_EQ(catalog->ConvertData(), data);
    EXPECT_EQ(catalog->ConvertDataTarget(), targets);
    EXPECT_EQ(catalog->AchievementDatas[3].NumberCurrent(), -2);
}

TEST_F(AchievementTest, SnapshotImportAppliesToTheShorterOfSnapshotAndCatalog) {
    // Rows are matched to achievements by position. A single row changes the first entry and
    // leaves the second alone.
    ASSERT_TRUE(catalog->TransformData(R"({"items":[{"isClaimed":true,"number":4}]})"));
    EXPECT_EQ(catalog->AchievementDatas[0].NumberCurrent(), 4);
    EXPECT_EQ(catalog->AchievementDatas[1].NumberCurrent(), 0);
    std::string longer = R"({"items":[)";
    // Each of the 30 rows carries its own index as the number. The catalog has nine entries, so
    // the last one takes row 8 and the value 8, and the other rows are ignored.
    for (int i = 0; i < 30; ++i) longer += std::string(i ? "," : "") + R"({"isClaimed":false,"number":)" + std::to_string(i) + "}";
    ASSERT_TRUE(catalog->TransformData(longer + "]}"));
    EXPECT_EQ(catalog->AchievementDatas.back().NumberCurrent(), static_cast<int32_t>(catalog->AchievementDatas.size()) - 1);

    // Milestone flags are read after lower-casing; other words leave the flag alone.
    catalog->AchievementTargetDatas[1].SetIsClaimed(true);
    // The second flag was set to true above, so it would change if an unknown word were read as
    // false. The third row has no milestone to go to.
    ASSERT_TRUE(catalog->TransformTargetData(R"({"items":[{"data":"TRUE"},{"data":"maybe"},{"data":"false"}]})"));
    EXPECT_TRUE(catalog->AchievementTargetDatas[0].IsClaimed());
    EXPECT_TRUE(catalog->AchievementTargetDatas[1].IsClaimed());
}

// The store's write log shows that a refused import wrote nothing, not even a value that was
// restored afterwards.
TEST_F(AchievementTest, AMalformedSnapshotChangesNothing) {
    catalog->AchievementDatas[0].SetNumberCurrent(3);
    store->writes.clear();
    // The first row is valid and only the second is wrong, so the whole snapshot has to be checked
    // before the first value is written.
    EXPECT_FALSE(catalog->TransformData(R"({"items":[{"isClaimed":true,"number":9},{"isClaimed":1}]})"));
    EXPECT_FALSE(catalog->TransformData("not json"));
    // A JSON boolean is refused here, because the flag has to be a text.
    EXPECT_FALSE(catalog->TransformTargetData(R"({"items":[{"data":true}]})"));
    EXPECT_TRUE(store->writes.empty());
    EXPECT_EQ(catalog->AchievementDatas[0].NumberCurrent(), 3);
}

// Earth is worlds entry 0 with a single castle, and the desert is entry 1 with two, so that the
// desert can be left half done.
std::shared_ptr<UniverseResources> TwoWorlds() {
    auto u = std::make_shared<UniverseResources>();
    WorldResources earth;
    earth.WorldType = WorldType::Earth;
    CastleResources tower;
    tower.Castles.push_back({"EARTH_TOWER_1", "", 100});
    earth.Castles.push_back(tower);
    WorldResources desert;
    desert.WorldType = WorldType::Desert;
    CastleResources wall;
    wall.Castles.push_back({"DESERT_WALL_1", "", 100});
    wall.Castles.push_back({"DESERT_WALL_2", "", 200});
    desert.Castles.push_back(wall);
    u->Worlds.push_back(earth);
    u->Worlds.push_back(desert);
    return u;
}

TEST_F(AchievementTest, ACompletedWorldAddsOneToItsAchievementAtEveryCheck) {
    catalog->Universe = TwoWorlds();
    catalog->CheckCompleteCastle();
    EXPECT_EQ(Of(AchievementType::CompleteEarth).NumberCurrent(), 0);
    catalog->Universe->Worlds[0].Castles[0].Castles[0].SetIsUnlocked(true);
    catalog->Universe->Worlds[1].Castles[0].Castles[0].SetIsUnlocked(true);  // half of the desert
    // Every check adds one for a world that is complete, so two checks give 2 for the earth. The
    // desert, with one of its two castles unlocked, gets nothing. Calling the check more often
    // than intended therefore inflates the count.
    catalog->CheckCompleteCastle();
    catalog->CheckCompleteCastle();
    EXPECT_EQ(Of(AchievementType::CompleteEarth).NumberCurrent(), 2);
    EXPECT_EQ(Of(AchievementType::CompleteDesert).NumberCurrent(), 0);
}

// The mapping yields a plain number that is read as either enum, so the completion kinds of both
// have to keep the same values.
TEST(CompletionKindTest, EveryWorldMapsToItsOwnCompletionKind) {
    EXPECT_EQ(CompletionKindOfWorld(WorldType::Desert), static_cast<int32_t>(AchievementType::CompleteDesert));
    EXPECT_EQ(CompletionKindOfWorld(WorldType::Earth), static_cast<int32_t>(AchievementType::CompleteEarth));
    EXPECT_EQ(CompletionKindOfWorld(WorldType::Iceland), static_cast<int32_t>(AchievementType::CompleteIceland));
    EXPECT_EQ(CompletionKindOfWorld(WorldType::Inferno), static_cast<int32_t>(AchievementType::CompleteInferno));
    EXPECT_EQ(CompletionKindOfWorld(WorldType::Jade), static_cast<int32_t>(AchievementType::CompleteJade));
    EXPECT_EQ(CompletionKindOfWorld(WorldType::Olympus), static_cast<int32_t>(AchievementType::CompleteOlympus));
    // The daily quest kinds share the numbers.
    EXPECT_EQ(CompletionKindOfWorld(WorldType::Jade), static_cast<int32_t>(DailyQuestType::CompleteJade));
}

// ---- the catalog file --------------------------------------------------

std::string CatalogFile(const std::string& name) { return std::string(LF_ASSET_DIR) + "/catalogs/" + name; }

// Guards the shipped data and not the loader, so an edit to the catalogs alone can make it fail.
TEST(AchievementCatalogTest, TheShippedCatalogLoadsWithOneAchievementPerKindAndReachableMilestones) {
    auto c = AchievementResources::Load(CatalogFile("achievements.json"));
    ASSERT_NE(c, nullptr);
    // Walks the kinds through the table of names, which is indexed by the enum value, so a kind
    // with a name but no catalog entry fails here.
    for (size_t t = 0; t < kAchievementTypeNames.size(); ++t) {
        int n = 0;
        // The comparison adds 1 for each match. Exactly one is wanted, because a second entry of a
        // kind would never be counted.
        for (auto& a : c->AchievementDatas) n += static_cast<size_t>(a.Type) == t;
        EXPECT_EQ(n, 1) << kAchievementTypeNames[t];
    }
    for (auto& a : c->AchievementDatas) {
        EXPECT_TRUE(std::filesystem::exists(std::string(LF_ASSET_DIR) + "/" + a.Sprite)) << a.Sprite;
        EXPECT_EQ(a.Title().find("{}"), std::string::npos);
    }
    ASSERT_GE(c->AchievementTargetDatas.size(), 3u);
    // The achievement skins of the hero catalog must be reachable through claims.
    auto skins = SkinResources::Load(CatalogFile("hero_skins.json"));
    // A skin that needs more claims than there are achievements could never be earned.
    for (SkinData* s : skins->SkinAchievements())
        EXPECT_LE(s->NumberAchievement, static_cast<int32_t>(c->AchievementDatas.size())) << s->Id;
}

// A broken catalog text and the part of the error message that must point at the fault.
struct BadCatalog {
    const char* name;
    const char* text;
    const char* expectedField;
};

// Field paths count from 0, and where two entries clash the later one is blamed: the repeated id A
// is reported at index 1, and so is the milestone at 1 that follows one at 2. A milestone gives
// either coins or a skin, so having neither and having both are refused. The syntax error has no
// field to name, so its row expects the file name.
const BadCatalog kBadAchievementCatalogs[] = {
    {"MissingList", R"({"AchievementTargetDatas":[]})", "AchievementDatas"},
    {"UnknownType",
     R"({"AchievementDatas":[{"Type":"Dance","Id":"A","Text":"","Sprite":"","NumberTarget":1,"Bonus":1}],"AchievementTargetDatas":[]})",
     "AchievementDatas[0].Type"},
    {"ZeroTarget",
     R"({"AchievementDatas":[{"Type":"Chest","Id":"A","Text":"","Sprite":"","NumberTarget":0,"Bonus":1}],"AchievementTargetDatas":[]})",
     "AchievementDatas[0].NumberTarget"},
    {"TextTarget",
     R"({"AchievementDatas":[{"Type":"Chest","Id":"A","Text":"","Sprite":"","NumberTarget":"5","Bonus":1}],"AchievementTargetDatas":[]})",
     "AchievementDatas[0].NumberTarget"},
    {"DuplicateId",
     R"({"AchievementDatas":[{"Type":"Chest","Id":"A","Text":"","Sprite":"","NumberTarget":1,"Bonus":1},)"
     R"({"Type":"Princess","Id":"A","Text":"","Sprite":"","NumberTarget":1,"Bonus":1}],"AchievementTargetDatas":[]})",
     "AchievementDatas[1].Id"},
    {"FallingMilestones",
     R"({"AchievementDatas":[{"Type":"Chest","Id":"A","Text":"","Sprite":"","NumberTarget":1,"Bonus":1},)"
     R"({"Type":"Princess","Id":"B","Text":"","Sprite":"","NumberTarget":1,"Bonus":1}],)"
     R"("AchievementTargetDatas":[{"Number":2,"Id":"T2","Coins":5},{"Number":1,"Id":"T1","Coins":5}]})",
     "AchievementTargetDatas[1].Number"},
    {"MilestoneWithoutGift",
     R"({"AchievementDatas":[{"Type":"Chest","Id":"A","Text":"","Sprite":"","NumberTarget":1,"Bonus":1}],)"
     R"("AchievementTargetDatas":[{"Number":1,"Id":"T1"}]})",
     "AchievementTargetDatas[0].Coins"},
    {"MilestoneWithTwoGifts",
     R"({"AchievementDatas":[{"Type":"Chest","Id":"A","Text":"","Sprite":"","NumberTarget":1,"Bonus":1}],)"
     R"("AchievementTargetDatas":[{"Number":1,"Id":"T1","Coins":5,"SkinId":"S"}]})",
     "AchievementTargetDatas[0].SkinId"},
    {"NegativeGiftCoins",
     R"({"AchievementDatas":[{"Type":"Chest","Id":"A","Text":"","Sprite":"","NumberTarget":1,"Bonus":1}],)"
     R"("AchievementTargetDatas":[{"Number":1,"Id":"T1","Coins":-5}]})",
     "AchievementTargetDatas[0].Coins"},
    {"SyntaxError", R"({"AchievementDatas":[)", "achievements.json"},
};

class BadAchievementCatalogTest : public ::testing::TestWithParam<BadCatalog> {};

TEST_P(BadAchievementCatalogTest, IsRefusedNamingTheFileAndTheField) {
    // The process id and the case name give each case its own directory, so cases run in parallel
    // processes do not overwrite each other's file.
    const auto dir = std::filesystem::temp_directory_path() / ("lf_ach_" + std::to_string(::getpid()) + GetParam().name);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "achievements.json").string();
    std::ofstream(path) << GetParam().text;
    // The exception is caught by hand because its message is checked as well as its type. An
    // exception of another type would leave the test and be reported as a failure by GoogleTest.
    try {
        AchievementResources::Load(path);
        ADD_FAILURE() << "loaded a bad catalog";
    } catch (const CatalogError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find(path), std::string::npos) << msg;
        EXPECT_NE(msg.find(GetParam().expectedField), std::string::npos) << msg;
    }
    // The checks above do not return early when they fail, so the directory is removed in that
    // case too.
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Faults, BadAchievementCatalogTest, ::testing::ValuesIn(kBadAchievementCatalogs),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened raises the same CatalogError as a broken one, with the path in the
// message, instead of giving a null catalog.
TEST(AchievementCatalogTest, AMissingFileIsRefusedNamingIt) {
    try {
        AchievementResources::Load("/nonexistent/achievements.json");
        ADD_FAILURE();
    } catch (const CatalogError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/achievements.json"), std::string::npos);
    }
}

}  // namespace
}  // namespace lf
