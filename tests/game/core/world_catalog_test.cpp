/*
 * Tests the game's catalogs in two ways: on small universes, libraries and lists built by hand,
 * and on the shipped JSON files loaded through each type's Load. Progress such as coins, level,
 * current world and built flags goes through Data into a shared store, so a test sets the store
 * first and then asks the catalog objects what they make of it. A table of broken JSON texts
 * checks that Load throws CatalogError with the path and the faulty field. The last test looks up
 * the picture files that the loaded catalogs name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/core/CatalogReader.h"
#include "game/core/ConfigResources.h"
#include "game/core/Constants.h"
#include "game/core/CountryResources.h"
#include "game/core/DailyRewardEventResources.h"
#include "game/core/DailyRewardResources.h"
#include "game/core/LibraryResources.h"
#include "game/core/LuckySpinResources.h"
#include "game/core/QuestResources.h"
#include "game/core/UniverseResources.h"
#include "resources_fixture.h"

namespace lf {
namespace {

using lf::testing::CatalogPath;
using lf::testing::CoreTest;

// Makes a building whose step ids are the prefix plus a count from 0, with one step per cost.
// Building("E1_", {150, 50}) gives E1_0 at 150 and E1_1 at 50. Built flags are stored under these
// ids, so two buildings in one test need different prefixes or they would share progress.
CastleResources Building(const std::string& prefix, std::initializer_list<int> costs) {
    CastleResources b;
    int i = 0;
    for (int c : costs) b.Castles.push_back({prefix + std::to_string(i++), "pic.svg", c});
    return b;
}

// Two worlds built by hand: Earth (default) and Desert (opens at level 10).
class SmallUniverse : public CoreTest {
protected:
    // gtest calls only the most derived SetUp, so the base one has to be called by hand. The
    // universe is put together here without Load, which is why the default world is also set
    // directly; the tests that store no current world depend on it being Earth.
    void SetUp() override {
        CoreTest::SetUp();
        WorldResources earth;
        earth.WorldType = WorldType::Earth;
        earth.LevelUnlock = 0;
        earth.Castles = {Building("E0_", {100, 200, 300, 400}), Building("E1_", {150, 50})};
        WorldResources desert;
        desert.WorldType = WorldType::Desert;
        desert.LevelUnlock = 10;
        desert.Castles = {Building("D0_", {500, 900})};
        // The list order matters twice: the accessors below pick worlds by index, and a snapshot
        // holds its entries in this order.
        universe.Worlds = {earth, desert};
        Data::DefaultWorld = static_cast<int32_t>(WorldType::Earth);
    }
    UniverseResources universe;
    // The accessors hand out references into the vector, and the tests compare addresses with what
    // the universe returns. Adding or removing worlds after SetUp could move the elements and
    // break both.
    WorldResources& Earth() { return universe.Worlds[0]; }
    WorldResources& Desert() { return universe.Worlds[1]; }
    CastleResources& Tower() { return Earth().Castles[0]; }
};

// Traces the four-step tower from bare to finished. CastleCurrent is null while nothing is built
// and afterwards points at the building's own step, so pointer comparison is enough. IsComplete
// turns true only with the fourth call, as three built steps still leave Castles[3] locked.
TEST_F(SmallUniverse, BuildingGrowsOneStepAtATimeFromTheFirstUnbuilt) {
    EXPECT_EQ(Tower().CastleCurrent(), nullptr);
    Tower().BuildOrUpgrade();
    Tower().BuildOrUpgrade();
    ASSERT_EQ(Tower().CastleCurrent(), &Tower().Castles[1]) << "two of four built: step 2 is the present look";
    Tower().BuildOrUpgrade();
    EXPECT_TRUE(Tower().Castles[2].IsUnlocked());
    EXPECT_FALSE(Tower().Castles[3].IsUnlocked());
    EXPECT_FALSE(Tower().IsComplete());
    Tower().BuildOrUpgrade();
    EXPECT_TRUE(Tower().IsComplete());
    Tower().BuildOrUpgrade();  // nothing left: no fault, nothing changes
    EXPECT_EQ(Tower().CastleCurrent(), &Tower().Castles[3]);
    // Reads the store by id, past the catalog object. The fallback is false, so true can come only
    // from a flag that was really written.
    EXPECT_TRUE(Data::GetBool("E0_3", false)) << "built flags live under the step ids";
}

// Steps 0 and 2 are built and 1 is not. The present look is found from the highest built step,
// here 2, while building looks for the lowest unbuilt one, so the next call unlocks 1 and not 3.
TEST_F(SmallUniverse, CurrentLookIsTheLastBuiltStepEvenWithAGap) {
    Tower().Castles[0].SetIsUnlocked(true);
    Tower().Castles[2].SetIsUnlocked(true);  // only a snapshot import can leave a gap
    EXPECT_EQ(Tower().CastleCurrent(), &Tower().Castles[2]);
    Tower().BuildOrUpgrade();
    EXPECT_TRUE(Tower().Castles[1].IsUnlocked()) << "the gap is filled first";
}

// A world with no buildings has nothing left to build and so counts as complete. For Earth one
// missing step is enough to lose that state, even the last step of the last building.
TEST_F(SmallUniverse, AWorldIsCompleteWhenEveryBuildingIsAndAnEmptyOneAlways) {
    WorldResources empty;
    EXPECT_TRUE(empty.IsComplete());
    for (auto& b : Earth().Castles)
        for (auto& s : b.Castles) s.SetIsUnlocked(true);
    EXPECT_TRUE(Earth().IsComplete());
    Earth().Castles[1].Castles[1].SetIsUnlocked(false);
    EXPECT_FALSE(Earth().IsComplete());
}

// The badge compares the coins with the next unbuilt step of each building. With the first step of
// both built, 60 coins miss the tower's 200 but cover the other building's 50, so the search must
// not stop at the first building. At 49 neither is affordable.
TEST_F(SmallUniverse, BuildBadgeSeesALaterCheaperStepAndNothingBelowEveryCost) {
    Earth().Castles[0].Castles[0].SetIsUnlocked(true);
    Earth().Castles[1].Castles[0].SetIsUnlocked(true);
    Data::SetCoinTotal(60);  // next steps cost 200 and 50
    EXPECT_TRUE(universe.IsNoti(&Earth()));
    Data::SetCoinTotal(49);
    EXPECT_FALSE(universe.IsNoti(&Earth()));
    // With nothing stored, Earth is the current world, so the build badge is off for the same 49
    // coins. Desert asks 500 for its first step, which leaves the world badge off, and the
    // universe badge has nothing to show. A null world is accepted and gives false.
    EXPECT_FALSE(universe.HasNotiBuild());
    EXPECT_FALSE(universe.HasNotiWorld());
    EXPECT_FALSE(universe.HasNotiUniverse());
    EXPECT_FALSE(universe.IsNoti(nullptr));
}

// 600 coins cover the 500 of Desert's first step, so at level 0 it is the lock alone that keeps
// the world badge off. The universe badge is on all the same, because something can be built in
// the current world.
TEST_F(SmallUniverse, WorldBadgeCountsOnlyUnlockedWorldsOtherThanTheCurrentOne) {
    Data::SetCoinTotal(600);  // affords Desert's first step and every Earth step but the last
    EXPECT_TRUE(universe.HasNotiBuild());
    EXPECT_FALSE(universe.HasNotiWorld()) << "Desert is still locked at level 0";
    EXPECT_TRUE(universe.HasNotiUniverse());
    // Level 10 equals Desert's LevelUnlock, which shows that the limit itself already opens the
    // world.
    Data::SetInt(Constants::CURRENT_LEVEL, 10);
    EXPECT_TRUE(Desert().IsUnlocked());
    EXPECT_TRUE(universe.HasNotiWorld());
    // Swaps the roles: Desert becomes current and Earth, open from level 0 with first steps at 100
    // and 150, now feeds the world badge.
    Data::SetWorldCurrent(static_cast<int32_t>(WorldType::Desert));
    EXPECT_EQ(universe.WorldCurrent(), &Desert());
    EXPECT_TRUE(universe.HasNotiWorld()) << "Earth is now the other world";
    // The size is asserted before element 0 is read, so a wrong count ends the test instead of
    // reading past the list.
    ASSERT_EQ(universe.WorldsNotCurrent().size(), 1u);
    EXPECT_EQ(universe.WorldsNotCurrent()[0], &Earth());
}

// WorldCurrent looks up the stored world type in the list. Olympus is a valid type that this
// universe doesn't hold, so the result is null and callers must be ready for that: HasNotiBuild
// answers false, and both worlds count as not current.
TEST_F(SmallUniverse, CurrentWorldFollowsTheStoreAndIsNullForAWorldTheCatalogLacks) {
    EXPECT_EQ(universe.WorldCurrent(), &Earth()) << "default world when nothing is stored";
    EXPECT_EQ(universe.WorldDefault(), &Earth());
    Data::SetWorldCurrent(static_cast<int32_t>(WorldType::Olympus));
    EXPECT_EQ(universe.WorldCurrent(), nullptr);
    EXPECT_FALSE(universe.HasNotiBuild());
    EXPECT_EQ(universe.WorldsNotCurrent().size(), 2u);
}

// In a snapshot each world is one entry of items, "|" separates its buildings and "@" the steps
// within a building. Earth's "True@True@False@False|False@False" is thus the four-step tower with
// two built, followed by the two-step building with none.
TEST_F(SmallUniverse, SnapshotRoundTripsThroughTheJsonWrapper) {
    Tower().Castles[0].SetIsUnlocked(true);
    Tower().Castles[1].SetIsUnlocked(true);
    Desert().Castles[0].Castles[1].SetIsUnlocked(true);
    std::string snapshot = universe.ConvertData();
    EXPECT_EQ(snapshot,
              R"({"items":[{"data":"True@True@False@False|False@False"},{"data":"False@True"}]})");

    // The built flags live in the store and not in the universe object, so replacing the store
    // wipes the progress while the same object stays in use. The null look proves the wipe,
    // without which the import below would prove nothing.
    Store::Install(std::make_unique<MemoryStore>());  // a new install
    EXPECT_EQ(Tower().CastleCurrent(), nullptr);
    ASSERT_TRUE(universe.TransformData(snapshot));
    EXPECT_EQ(universe.ConvertData(), snapshot);
}

// The first building gets six parts for four steps, so two are dropped; the second gets one part
// for two steps, so E1_1 keeps its state. There is no entry for Desert at all. The mixed spellings
// show that letter case does not matter on import.
TEST_F(SmallUniverse, SnapshotImportAppliesOnlyWhatBothSidesHaveAndRefusesGarbage) {
    ASSERT_TRUE(universe.TransformData(R"({"items":[{"data":"true@TRUE@true@true@true@true|True"}]})"));
    EXPECT_TRUE(Tower().IsComplete()) << "extra parts are ignored";
    EXPECT_TRUE(Earth().Castles[1].Castles[0].IsUnlocked());
    EXPECT_FALSE(Earth().Castles[1].Castles[1].IsUnlocked()) << "steps beyond the parts are left alone";
    EXPECT_FALSE(Desert().Castles[0].Castles[0].IsUnlocked()) << "worlds beyond the entries are left alone";

    // Three refusals: text that isn't JSON, an entry without data, and a bare list where an object
    // with items is expected. The tower is fully built at this point, so if the "False" of the
    // last one were applied, E0_0 would flip and the comparison would catch it.
    std::string before = universe.ConvertData();
    EXPECT_FALSE(universe.TransformData("not json"));
    EXPECT_FALSE(universe.TransformData(R"({"items":[{"nodata":1}]})"));
    EXPECT_FALSE(universe.TransformData(R"([{"data":"False"}])"));
    EXPECT_EQ(universe.ConvertData(), before) << "a refused snapshot changes nothing";
}

// Checks the rules of the shipped world list that the game's balance and its saved progress rest
// on.
TEST_F(CoreTest, ShippedUniverseHasSixWorldsOfSeveralBuildingsWithRisingCosts) {
    auto universe = UniverseResources::Load(CatalogPath("universe.json"));
    ASSERT_EQ(universe->Worlds.size(), 6u);
    std::set<WorldType> types;
    // Starting from 0 also forces the first world's opening step to cost something, since each
    // comparison is strict.
    int previousFirstCost = 0;
    std::set<std::string> ids;
    for (auto& w : universe->Worlds) {
        types.insert(w.WorldType);
        EXPECT_GE(w.Castles.size(), 3u) << ToString(w.WorldType);
        EXPECT_FALSE(w.background.empty());
        for (auto& b : w.Castles) {
            EXPECT_GE(b.Castles.size(), 3u) << ToString(w.WorldType);
            // Starts at 1 because each step is compared with the one before it. Equal costs fail
            // too.
            for (size_t i = 1; i < b.Castles.size(); ++i)
                EXPECT_GT(b.Castles[i].Cost, b.Castles[i - 1].Cost) << b.Castles[i].Id;
            // insert reports false for an id already in the set. The set spans all worlds because
            // built flags are stored by step id alone, so a repeat anywhere would make two steps
            // unlock together.
            for (auto& s : b.Castles) EXPECT_TRUE(ids.insert(s.Id).second) << s.Id;
        }
        int first = w.Castles.front().Castles.front().Cost;
        EXPECT_GT(first, previousFirstCost) << "worlds later in the list cost more";
        previousFirstCost = first;
    }
    // Six worlds were asserted above, so six distinct types mean that none is repeated.
    EXPECT_EQ(types.size(), 6u);
    ASSERT_NE(universe->WorldDefault(), nullptr);
    EXPECT_EQ(universe->WorldDefault(), &universe->Worlds.front()) << "the first world shown is the one open at start";
}

// Bestiary and countries.

TEST_F(CoreTest, ShippedBestiaryHasOneEntryPerEnemyKindSortedByUnlockLevel) {
    const std::set<std::string> kinds = {
        "EnemyBear",   "EnemyBunyip",  "EnemyDemon",  "EnemyDragon",      "EnemyDragonGold", "EnemyDragonHead",
        "EnemyFire",   "EnemyGhost",   "EnemyGoblin", "EnemyHorn",        "EnemyIceDragon",  "EnemyJung",
        "EnemyKappa",  "EnemyKraken",  "EnemyKraken1", "EnemyKraken2",    "EnemyKraken3",    "EnemyKraken4",
        "EnemyKraken5", "EnemyKraken6", "EnemyMelee", "EnemyPoisonSnake", "EnemyPoliceStick", "EnemyRange",
        "EnemySpider", "EnemySpider2", "EnemyUmibozu", "EnemyWendigo",    "EnemyWolf",       "EnemyWolfGhost",
        "EnemyYeti"};
    // A set silently drops repeats, so the count catches a kind typed twice in the list above.
    // When a kind is added, both the list and this number have to change.
    ASSERT_EQ(kinds.size(), 31u);
    auto library = LibraryResources::Load(CatalogPath("library.json"));
    std::set<std::string> seen;
    for (auto& e : library->LibraryDatas) seen.insert(e.Kind);
    // Comparing whole sets fails for a kind the catalog lacks as well as for one this list doesn't
    // know.
    EXPECT_EQ(seen, kinds);
    // The order is checked only after Reset, which does the sorting. Neighbours may share an
    // unlock level, hence less-or-equal.
    library->Reset();
    for (size_t i = 1; i < library->LibraryDatas.size(); ++i)
        EXPECT_LE(library->LibraryDatas[i - 1].LevelUnlock, library->LibraryDatas[i].LevelUnlock);
    int open = 0;
    // IsUnlocked adds 0 or 1, so the sum is the number of creatures open at level 0. The loop
    // after it makes sure that those are exactly the kind with LevelUnlock 0.
    for (auto& e : library->LibraryDatas) open += e.IsUnlocked();
    EXPECT_GE(open, 1) << "at level 0 the first creature is uncovered";
    for (auto& e : library->LibraryDatas) {
        if (e.IsUnlocked()) {
            EXPECT_EQ(e.LevelUnlock, 0) << e.Kind;
        }
    }
}

// The entries go in as c30, a0, d30, b5 and must come out as a, b, c, d. The two at level 30 make
// the difference: a sort that doesn't keep ties in order could give "abdc".
TEST_F(CoreTest, LibraryResetSortsByUnlockLevelKeepingTiesInOrder) {
    LibraryResources lib;
    for (auto [name, level] : std::initializer_list<std::pair<const char*, int>>{{"c", 30}, {"a", 0}, {"d", 30}, {"b", 5}}) {
        LibraryData e;
        e.Name = name;
        e.LevelUnlock = level;
        lib.LibraryDatas.push_back(e);
    }
    lib.Reset();
    std::string order;
    for (auto& e : lib.LibraryDatas) order += e.Name;
    EXPECT_EQ(order, "abcd");
    // Level 5 opens the entry that asks for 5, so the limit is inclusive here too, while c at 30
    // stays closed. The "b" inside the description term is the entry's Name.
    Data::SetInt(Constants::CURRENT_LEVEL, 5);
    EXPECT_TRUE(lib.LibraryDatas[1].IsUnlocked());
    EXPECT_FALSE(lib.LibraryDatas[2].IsUnlocked());
    EXPECT_EQ(lib.LibraryDatas[1].DescriptionTerm(), "LibraryPopup_txtbDescription");
    LibraryData defaults;
    EXPECT_EQ(defaults.Scale, Vec3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(defaults.Offset, Vec3(-175, 200, 0));
    EXPECT_EQ(defaults.Scale2, Vec3(1.5f, 1.5f, 1.5f));
}

// Looks up by code in either letter case and falls back to the US entry for an unknown or empty
// code. The results are compared as pointers, so the fallback must return the list's own entry and
// not a copy.
TEST_F(CoreTest, CountryLookUpIgnoresLetterCaseAndFallsBackToTheUnitedStates) {
    auto countries = CountryResources::Load(CatalogPath("countries.json"));
    EXPECT_GE(countries->CountryDatas.size(), 30u);
    CountryData* fr = countries->GetDataByCode("fr");
    ASSERT_NE(fr, nullptr);
    EXPECT_EQ(fr->Code, "FR");
    EXPECT_EQ(countries->GetDataByCode("Fr"), fr);
    CountryData* us = countries->GetDataByCode("US");
    ASSERT_NE(us, nullptr);
    EXPECT_EQ(countries->GetDataByCode("XX"), us);
    EXPECT_EQ(countries->GetDataByCode(""), us);

    // Load refuses a list without "US", so only a list filled by hand can reach this case. With no
    // match and no fallback the result is null, yet a code that is present is still found.
    CountryResources noUs;
    noUs.CountryDatas = {{"France", "FR", "f.svg"}};
    EXPECT_EQ(noUs.GetDataByCode("de"), nullptr);
    EXPECT_EQ(noUs.GetDataByCode("fr"), &noUs.CountryDatas[0]);
}

// The small catalogs.

TEST_F(CoreTest, ShippedConfigurationAndCalendarsLoadWithSaneValues) {
    auto config = ConfigResources::Load(CatalogPath("config.json"));
    EXPECT_GT(config->CoinBonusPerLevel, 0);
    EXPECT_GT(config->MaxLevelWithOutTutorial, 0);
    // Together with the check above, this keeps MaxLevelWithOutTutorial from 1 up to
    // MaxLevelCanReach. Skipped levels have to lie strictly below that top level.
    EXPECT_LE(config->MaxLevelWithOutTutorial, config->MaxLevelCanReach);
    EXPECT_FALSE(config->EnableTest) << "test mode must not ship";
    for (int32_t skip : config->LevelSkips) EXPECT_LT(skip, config->MaxLevelCanReach);

    auto daily = DailyRewardResources::Load(CatalogPath("daily_reward.json"));
    EXPECT_FALSE(daily->DailyRewardsSkin.empty());
    // The index is the place in the list of skin days, and -1 stands for a day that has no skin.
    EXPECT_EQ(daily->IndexOfSkinDay(daily->DailyRewardsSkin[0]), 0);
    EXPECT_EQ(daily->IndexOfSkinDay(-5), -1);
    EXPECT_EQ(daily->CoinsOfDay(100000), daily->DailyRewardCoins.back()) << "the last amount repeats";

    auto event = DailyRewardEventResources::Load(CatalogPath("daily_reward_event.json"));
    EXPECT_GE(event->DailyRewards.size(), 7u);
    EXPECT_LE(event->DailyRewards.size(), 14u);

    auto quests = QuestResources::Load(CatalogPath("quests.json"));
    // Walks the condition values by casting each index of the name table, so the enum has to count
    // up from 0 in the same order as the names. Every condition needs its quest, and the term is
    // built from the condition's name.
    for (size_t c = 0; c < kELevelConditionNames.size(); ++c) {
        QuestData* q = quests->GetQuestByCondition(static_cast<ELevelCondition>(c));
        ASSERT_NE(q, nullptr) << kELevelConditionNames[c];
        EXPECT_EQ(q->Term(), "QuestInGame_txt" + std::string(kELevelConditionNames[c]) + "Type");
    }
    // A value outside the enum's names finds no quest and gives null.
    EXPECT_EQ(quests->GetQuestByCondition(static_cast<ELevelCondition>(99)), nullptr);
}

// The start lies three days back, so a stored position of 3 is still waiting and 4 is already
// ahead of the calendar. No rewards are loaded, which shows that the badge needs only the two
// stored values.
TEST_F(CoreTest, DailyRewardBadgeIsOnWhileTheCalendarWaits) {
    DailyRewardResources daily;
    Data::SetDateTimeStart("2024-03-07T12:00:00");  // three days ago
    Data::SetDailyRewardCurrent(3);
    EXPECT_TRUE(daily.HasNoti());
    Data::SetDailyRewardCurrent(4);
    EXPECT_FALSE(daily.HasNoti());
}

// One broken catalog: a test name, the loader to run, the JSON to feed it, and a text the error
// message must contain. A null json means that the file itself is absent. The pointers own
// nothing, so they must refer to literals or to strings that live until the tests have run.
struct BadCatalog {
    const char* name;
    std::shared_ptr<void> (*load)(const std::string&);
    const char* json;
    const char* field;
};

// Gives the different Load functions one common signature, so that a plain function pointer in the
// table can hold any of them. shared_ptr<void> hides the type but still destroys the object
// properly.
template <class T>
std::shared_ptr<void> LoadAs(const std::string& path) {
    return T::Load(path);
}

// Prize tables of the two wheels: eight coin pieces, and eight prizes whose
// ranges tile the roll 0..99. `Prizes` builds the timed wheel's list from
// eight [first, last] pairs.
const std::string kSpinPieces =
    R"("Pieces":[{"Amount":10,"Chance":1},{"Amount":20,"Chance":1},{"Amount":30,"Chance":1},{"Amount":40,"Chance":1},)"
    R"({"Amount":50,"Chance":1},{"Amount":60,"Chance":1},{"Amount":70,"Chance":1},{"Amount":80,"Chance":1}])";
// Writes the ranges out unchecked, so that wrong ones can be made on purpose. Only the first prize
// takes firstType and the others are Candy; {0, 9} in first place becomes a Coin prize with
// "ProbabilityRange":[0,9].
std::string Prizes(std::vector<std::pair<int, int>> ranges, const char* firstType = "Coin") {
    std::string out = R"("Prizes":[)";
    for (size_t i = 0; i < ranges.size(); ++i) {
        out += std::string(i ? "," : "") + R"({"LuckySpinType":")" + (i ? "Candy" : firstType) + R"(","Value":5,)" +
               R"("ProbabilityRange":[)" + std::to_string(ranges[i].first) + "," + std::to_string(ranges[i].second) + "]}";
    }
    return out + "]";
}
// A valid tiling: six ranges of ten rolls and two of twenty make the full 100. The strings below
// are built from it at start-up in order of definition, so it must stay above them.
const std::vector<std::pair<int, int>> kTiles{{0, 9}, {10, 19}, {20, 29}, {30, 39}, {40, 59}, {60, 79}, {80, 89}, {90, 99}};
// Works on a copy and swaps one range, so each bad table differs from the valid one in a single
// place. The index isn't checked and must be below 8.
std::vector<std::pair<int, int>> TilesWith(size_t i, std::pair<int, int> range) {
    auto t = kTiles;
    t[i] = range;
    return t;
}
// Prize 3 ends at 39 and prize 4 now begins at 41, so roll 40 belongs to nobody.
const std::string kSpinGap = "{" + kSpinPieces + "," + Prizes(TilesWith(4, {41, 59})) + "}";
// Beginning at 39 makes prize 4 share that roll with prize 3.
const std::string kSpinOverlap = "{" + kSpinPieces + "," + Prizes(TilesWith(4, {39, 59})) + "}";
// The last range stops at 98, which leaves roll 99 free. No prize follows the hole, so the
// expected message names the list and not an entry.
const std::string kSpinTopUncovered = "{" + kSpinPieces + "," + Prizes(TilesWith(7, {90, 98})) + "}";
const std::string kSpinPastTheRoll = "{" + kSpinPieces + "," + Prizes(TilesWith(7, {90, 100})) + "}";
const std::string kSpinReversed = "{" + kSpinPieces + "," + Prizes(TilesWith(0, {9, 0})) + "}";
// These seven ranges still cover 0 to 99 without a hole, so the number of prizes is the only thing
// wrong.
const std::string kSpinSevenPrizes =
    "{" + kSpinPieces + "," + Prizes({{0, 9}, {10, 19}, {20, 29}, {30, 39}, {40, 59}, {60, 79}, {80, 99}}) + "}";
const std::string kSpinBadType = "{" + kSpinPieces + "," + Prizes(kTiles, "Gem") + "}";
const std::string kSpinNoChance =
    R"({"Pieces":[{"Amount":1,"Chance":0},{"Amount":1,"Chance":0},{"Amount":1,"Chance":0},{"Amount":1,"Chance":0},)"
    R"({"Amount":1,"Chance":0},{"Amount":1,"Chance":0},{"Amount":1,"Chance":0},{"Amount":1,"Chance":0}],)" +
    Prizes(kTiles) + "}";
// The chances add up to 5 - 1 = 4, so a check of the sum alone would let this through; the
// negative one has to be found piece by piece.
const std::string kSpinNegativeChance =
    R"({"Pieces":[{"Amount":1,"Chance":5},{"Amount":1,"Chance":-1},{"Amount":1,"Chance":0},{"Amount":1,"Chance":0},)"
    R"({"Amount":1,"Chance":0},{"Amount":1,"Chance":0},{"Amount":1,"Chance":0},{"Amount":1,"Chance":0}],)" +
    Prizes(kTiles) + "}";

class MalformedCatalog : public CoreTest, public ::testing::WithParamInterface<BadCatalog> {};

// Runs one table entry: loading must throw, and the message must hold both the path and the
// expected text. An exception of another type isn't caught here, and gtest counts it as a failure.
TEST_P(MalformedCatalog, IsRefusedNamingFileAndField) {
    // For a null json a real temporary file is written and ".absent" is added to its path, which
    // gives a name in an existing place with no file behind it.
    std::string path = GetParam().json ? WriteTemp("catalog.json", GetParam().json) : WriteTemp("x", "") + ".absent";
    try {
        GetParam().load(path);
        FAIL() << "loaded a malformed catalog";
    } catch (const CatalogError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    }
}

// The expected texts are searched for as parts of the message, so some give just the telling
// words, such as "LevelUnlock 0". WorldTwice writes its second world as the number 1 and expects
// it to be read as Earth. The lambda at the end names each test after its case, and gtest demands
// that such names be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedCatalog,
    ::testing::Values(
        BadCatalog{"MissingFile", LoadAs<UniverseResources>, nullptr, "cannot open"},
        BadCatalog{"WorldTypeUnknown", LoadAs<UniverseResources>,
                   R"({"Worlds":[{"WorldType":"Mars","LevelUnlock":0,"background":"b","Castles":[]}]})",
                   "Worlds[0].WorldType: unknown value \"Mars\""},
        BadCatalog{"StepCostText", LoadAs<UniverseResources>,
                   R"({"Worlds":[{"WorldType":"Earth","LevelUnlock":0,"background":"b","Castles":[{"Castles":[{"Id":"a","Sprite":"s","Cost":"x"}]}]}]})",
                   "Worlds[0].Castles[0].Castles[0].Cost: expected an integer"},
        BadCatalog{"StepIdTwice", LoadAs<UniverseResources>,
                   R"({"Worlds":[{"WorldType":"Earth","LevelUnlock":0,"background":"b","Castles":[{"Castles":[{"Id":"a","Sprite":"s","Cost":1},{"Id":"a","Sprite":"s","Cost":2}]}]}]})",
                   "Worlds[0].Castles[0].Castles[1].Id: duplicate id"},
        BadCatalog{"CastleWithoutStages", LoadAs<UniverseResources>,
                   R"({"Worlds":[{"WorldType":"Earth","LevelUnlock":0,"background":"b","Castles":[{"Castles":[]}]}]})",
                   "Worlds[0].Castles[0].Castles: a castle needs at least one stage"},
        BadCatalog{"NoDefaultWorld", LoadAs<UniverseResources>,
                   R"({"Worlds":[{"WorldType":"Earth","LevelUnlock":3,"background":"b","Castles":[]}]})",
                   "LevelUnlock 0"},
        BadCatalog{"WorldTwice", LoadAs<UniverseResources>,
                   R"({"Worlds":[{"WorldType":"Earth","LevelUnlock":0,"background":"b","Castles":[]},{"WorldType":1,"LevelUnlock":0,"background":"b","Castles":[]}]})",
                   "Worlds[1].WorldType: world Earth appears twice"},
        BadCatalog{"CountryCodeLower", LoadAs<CountryResources>,
                   R"({"CountryDatas":[{"Name":"United States","Code":"us","Sprite":"s"}]})",
                   "CountryDatas[0].Code"},
        BadCatalog{"CountriesWithoutUs", LoadAs<CountryResources>,
                   R"({"CountryDatas":[{"Name":"France","Code":"FR","Sprite":"s"}]})", "\"US\""},
        BadCatalog{"LibraryScaleShort", LoadAs<LibraryResources>,
                   R"({"LibraryDatas":[{"Kind":"EnemyBear","Name":"Bear","LevelUnlock":0,"Sprite":"s","Image":"i","Scale":[1,2]}]})",
                   "LibraryDatas[0].Scale: expected three numbers"},
        BadCatalog{"LibraryWithoutPicture", LoadAs<LibraryResources>,
                   R"({"LibraryDatas":[{"Kind":"EnemyBear","Name":"Bear","LevelUnlock":0,"Sprite":"s"}]})",
                   "LibraryDatas[0]"},
        BadCatalog{"ConfigNoCoins", LoadAs<ConfigResources>,
                   R"({"MaxLevelCanReach":10,"MaxLevelWithOutTutorial":5,"PercentProgressGiftBonused":10,"LevelShowRate":3})",
                   "CoinBonusPerLevel: missing"},
        BadCatalog{"ConfigZeroCache", LoadAs<ConfigResources>,
                   R"({"MaxLevelCanReach":10,"MaxLevelWithOutTutorial":0,"PercentProgressGiftBonused":10,"CoinBonusPerLevel":5,"LevelShowRate":3})",
                   "MaxLevelWithOutTutorial: must be positive"},
        BadCatalog{"ConfigSkipsNotList", LoadAs<ConfigResources>,
                   R"({"MaxLevelCanReach":10,"MaxLevelWithOutTutorial":5,"LevelSkips":3,"PercentProgressGiftBonused":10,"CoinBonusPerLevel":5,"LevelShowRate":3})",
                   "LevelSkips: expected a list"},
        BadCatalog{"ConfigNegativeHintPrice", LoadAs<ConfigResources>,
                   R"({"MaxLevelCanReach":10,"MaxLevelWithOutTutorial":5,"PercentProgressGiftBonused":10,"CoinBonusPerLevel":5,"LevelShowRate":3,"HintPrice":-1})",
                   "HintPrice: must not be negative"},
        BadCatalog{"ConfigNegativeRasterCache", LoadAs<ConfigResources>,
                   R"({"MaxLevelCanReach":10,"MaxLevelWithOutTutorial":5,"PercentProgressGiftBonused":10,"CoinBonusPerLevel":5,"LevelShowRate":3,"RasterCacheMegabytes":-1})",
                   "RasterCacheMegabytes: expected 0 to 4096 megabytes"},
        BadCatalog{"QuestsMissingCondition", LoadAs<QuestResources>,
                   R"({"QuestDatas":[{"Condition":"KillAll","Quest":"q","Sprite":"s"}]})", "CollectChest"},
        BadCatalog{"EventCalendarTooShort", LoadAs<DailyRewardEventResources>,
                   R"({"DailyRewards":[{"Coin":1}],"EventCollectRewards":[]})", "DailyRewards: the calendar needs"},
        BadCatalog{"DailySkinDaysUnordered", LoadAs<DailyRewardResources>,
                   R"({"DailyRewardsSkin":[6,3],"DailyRewardCoins":[100]})", "DailyRewardsSkin"},
        BadCatalog{"SpinRangeGap", LoadAs<LuckySpinResources>, kSpinGap.c_str(),
                   "Prizes[4].ProbabilityRange: rolls 40..40 select no prize"},
        BadCatalog{"SpinRangeOverlap", LoadAs<LuckySpinResources>, kSpinOverlap.c_str(),
                   "Prizes[4].ProbabilityRange: overlaps another prize's range at roll 39"},
        BadCatalog{"SpinTopRollUncovered", LoadAs<LuckySpinResources>, kSpinTopUncovered.c_str(),
                   "Prizes: rolls 99..99 select no prize"},
        BadCatalog{"SpinRangePastTheRoll", LoadAs<LuckySpinResources>, kSpinPastTheRoll.c_str(),
                   "Prizes[7].ProbabilityRange: expected first <= last within 0..99"},
        BadCatalog{"SpinRangeReversed", LoadAs<LuckySpinResources>, kSpinReversed.c_str(),
                   "Prizes[0].ProbabilityRange: expected first <= last"},
        BadCatalog{"SpinSevenPrizes", LoadAs<LuckySpinResources>, kSpinSevenPrizes.c_str(),
                   "Prizes: the wheel has 8 prizes"},
        BadCatalog{"SpinPrizeTypeUnknown", LoadAs<LuckySpinResources>, kSpinBadType.c_str(),
                   "Prizes[0].LuckySpinType: unknown value \"Gem\""},
        BadCatalog{"SpinChancesAllZero", LoadAs<LuckySpinResources>, kSpinNoChance.c_str(),
                   "Pieces: the chances add up to nothing"},
        BadCatalog{"SpinChanceNegative", LoadAs<LuckySpinResources>, kSpinNegativeChance.c_str(),
                   "Pieces[1].Chance: a chance cannot be negative"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// Checks the picture paths against the asset folder. The checks are EXPECT, so one run reports all
// the missing files and not just the first. A folder of the right name doesn't count, since
// is_regular_file is false for it.
TEST_F(CoreTest, EveryPictureTheCatalogsNameIsShipped) {
    auto exists = [](const std::string& rel) { return std::filesystem::is_regular_file(lf::testing::AssetPath(rel)); };
    auto universe = UniverseResources::Load(CatalogPath("universe.json"));
    for (auto& w : universe->Worlds) {
        EXPECT_TRUE(exists(w.background)) << w.background;
        for (auto& b : w.Castles)
            for (auto& s : b.Castles) EXPECT_TRUE(exists(s.Sprite)) << s.Id << ": " << s.Sprite;
    }
    // Keep each catalog alive for its loop: a range-for over a temporary's member would dangle.
    auto library = LibraryResources::Load(CatalogPath("library.json"));
    for (auto& e : library->LibraryDatas) {
        EXPECT_TRUE(exists(e.Sprite)) << e.Kind << ": " << e.Sprite;
        // An entry may come without an Image, and an empty path is then left out of the look-up.
        if (!e.Image.empty()) {
            EXPECT_TRUE(exists(e.Image)) << e.Kind << ": " << e.Image;
        }
    }
    auto countries = CountryResources::Load(CatalogPath("countries.json"));
    for (auto& c : countries->CountryDatas)
        EXPECT_TRUE(exists(c.Sprite)) << c.Code << ": " << c.Sprite;
    auto quests = QuestResources::Load(CatalogPath("quests.json"));
    for (auto& q : quests->QuestDatas) {
        EXPECT_TRUE(exists(q.Sprite)) << q.Sprite;
        EXPECT_TRUE(exists(q.SpriteSquare)) << q.SpriteSquare;
    }
}

}  // namespace
}  // namespace lf
