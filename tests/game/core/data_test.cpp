/*
 * Checks the player state stored behind Data, along with date texts, the clock, the first-run
 * defaults and the JSON wrapper. Tables pair a storage key with its getter and setter, and a
 * parameterized test runs once per row. The tests reach one memory store two ways, through Data
 * and directly through Store::Current(), so a wrong key or type shows even when getter and setter
 * agree with each other. The fixture's store also lists keys in write order, which the setter and
 * first-run tests compare. Catalogs, configuration and context ids are global, so a test sets them
 * before the call that reads them.
 */
#include <gtest/gtest.h>

#include <utility>

#include <cctype>
#include <climits>

#include "data_fixture.h"
#include "game/core/ConfigResources.h"
#include "game/core/Constants.h"
#include "game/core/ResourcesController.h"
#include "game/core/DateTimeText.h"
#include "game/core/FirstRunDefaults.h"
#include "game/core/JsonHelper.h"
#include "game/core/AchievementData.h"
#include "game/core/DataModel.h"

namespace lf {
namespace {

using testing::DataTest;
using namespace std::chrono;

// ---- booleans -------------------------------------------------------------

struct BoolProperty {
    // Spelled out here instead of being taken from Data, so that a changed key, which would lose
    // sight of values already saved, fails the test.
    const char* key;
    bool (*get)();
    void (*set)(bool);
    // What get() must return while the key is absent; a stored value replaces it, whatever the
    // default is.
    bool defaultValue;
};

// Adding a row is enough to run both boolean tests on another property. Keys must stay distinct
// after KeyName has rewritten them, because they become test names.
const BoolProperty kBoolProperties[] = {
    {"play_level_1", Data::FlagPlayLevel1, Data::SetFlagPlayLevel1, false},
    {"play_level_2", Data::FlagPlayLevel2, Data::SetFlagPlayLevel2, false},
    {"play_level_3", Data::FlagPlayLevel3, Data::SetFlagPlayLevel3, false},
    {"play_level_4", Data::FlagPlayLevel4, Data::SetFlagPlayLevel4, false},
    {"play_level_5", Data::FlagPlayLevel5, Data::SetFlagPlayLevel5, false},
    {"play_level_6", Data::FlagPlayLevel6, Data::SetFlagPlayLevel6, false},
    {"play_level_7", Data::FlagPlayLevel7, Data::SetFlagPlayLevel7, false},
    {"play_level_8", Data::FlagPlayLevel8, Data::SetFlagPlayLevel8, false},
    {"play_level_9", Data::FlagPlayLevel9, Data::SetFlagPlayLevel9, false},
    {"play_level_10", Data::FlagPlayLevel10, Data::SetFlagPlayLevel10, false},
    {"play_level_15", Data::FlagPlayLevel15, Data::SetFlagPlayLevel15, false},
    {"play_level_20", Data::FlagPlayLevel20, Data::SetFlagPlayLevel20, false},
    {"BUILD_FIRST_KINGDOM_ITEM", Data::IsBuildFirstKingdomItem, Data::SetIsBuildFirstKingdomItem, false},
    {"first_time_visit_castle", Data::FlagFirstTimeVisitCastle, Data::SetFlagFirstTimeVisitCastle, false},
    {"SOUND_STATE", Data::SoundState, Data::SetSoundState, true},
    {"MUSIC_STATE", Data::MusicState, Data::SetMusicState, true},
    {"VIBRATE_STATE", Data::VibrateState, Data::SetVibrateState, false},
    {"FIRST_OPEN_LANGUAGE", Data::FirstOpenLanguage, Data::SetFirstOpenLanguage, true},
    {"DONT_SHOW_UPDATE_AGAIN", Data::DontShowUpdateAgain, Data::SetDontShowUpdateAgain, false},
    {"CLAIM_FIRST_DAILY_QUEST", Data::IsClaimFirstDailyQuest, Data::SetIsClaimFirstDailyQuest, false},
    {"CLICKED_TOP_100_BUTTON", Data::ClickedTop100Button, Data::SetClickedTop100Button, false},
    {"FIRST_OPEN_RESCUE_PARTY_IN_HOME", Data::FirstOpenRescuePartyInHome, Data::SetFirstOpenRescuePartyInHome, true},
    {"FIRST_OPEN_RESCUE_PARTY_IN_GAME", Data::FirstOpenRescuePartyInGame, Data::SetFirstOpenRescuePartyInGame, true},
    {"CLAIM_FIRST_SKIN_HALLOWEEN", Data::ClaimFirstSkinHalloween, Data::SetClaimFirstSkinHalloween, false},
    {"IS_INTRO", Data::IsIntro, Data::SetIsIntro, true},
    {"REDUCED_MOTION", Data::ReducedMotion, Data::SetReducedMotion, false},
    {"LARGE_POWER_LABELS", Data::LargePowerLabels, Data::SetLargePowerLabels, false},
    {"COLOUR_SAFE_HIGHLIGHTS", Data::ColourSafeHighlights, Data::SetColourSafeHighlights, false},
    {"LARGE_POPUP_TEXT", Data::LargePopupText, Data::SetLargePopupText, false},
};

// DataTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class BoolPropertyTest : public DataTest, public ::testing::WithParamInterface<BoolProperty> {};

TEST_P(BoolPropertyTest, StoresOneOrZeroUnderItsKeyAndReadsItsDefaultWhenAbsent) {
    const BoolProperty& p = GetParam();
    EXPECT_EQ(p.get(), p.defaultValue);
    // Checked before the first set(), since afterwards the key exists and a getter that saved its
    // own default would go unnoticed.
    EXPECT_FALSE(Data::HasKey(p.key)) << "a read must not write";
    p.set(true);
    // The fallback of -99 tells a missing key from a stored 0 or 1. With a fallback of 0, the
    // check after set(false) would pass even if nothing had been written.
    EXPECT_EQ(Store::Current().GetInt(p.key, -99), 1);
    EXPECT_TRUE(p.get());
    p.set(false);
    EXPECT_EQ(Store::Current().GetInt(p.key, -99), 0);
    EXPECT_FALSE(p.get());
}

// The rule is "greater than zero", not "not zero": -1 reads false. It holds for rows with a true
// default too, so a stored 0 under SOUND_STATE turns it off instead of falling back to true.
TEST_P(BoolPropertyTest, OnlyIntegersAboveZeroReadTrue) {
    const BoolProperty& p = GetParam();
    for (int32_t stored : {-1, INT_MIN, -2, 0}) {
        Store::Current().SetInt(p.key, stored);
        EXPECT_FALSE(p.get()) << stored;
    }
    for (int32_t stored : {1, 2, 1000, INT_MAX}) {
        Store::Current().SetInt(p.key, stored);
        EXPECT_TRUE(p.get()) << stored;
    }
}

std::string KeyName(const char* key) {
    std::string n;
    // GoogleTest accepts only letters, digits and underscores in parameter names. The cast is
    // needed because std::isalnum is undefined for a negative char.
    for (char c : std::string(key)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Keys, BoolPropertyTest, ::testing::ValuesIn(kBoolProperties),
                         [](const auto& info) { return KeyName(info.param.key); });

TEST_F(DataTest, GetBoolPassesItsDefaultAsOneOrZeroAndIsUnlockedUsesTheContextKey) {
    // The same absent key is read with both defaults, which shows that the first read did not
    // store its answer.
    EXPECT_TRUE(Data::GetBool("nothing", true));
    EXPECT_FALSE(Data::GetBool("nothing", false));
    Store::Current().SetInt("SKIN_HERO_7", -5);
    // IdCheckUnlocked picks the key that IsUnlocked and SetIsUnlocked work on, so it must be set
    // before either call. The fixture does not reset it between tests.
    Data::IdCheckUnlocked = "SKIN_HERO_7";
    EXPECT_FALSE(Data::IsUnlocked());
    Data::IdCheckUnlocked = "SKIN_HERO_8";
    Data::SetIsUnlocked(true);
    EXPECT_EQ(Store::Current().GetInt("SKIN_HERO_8"), 1);
    EXPECT_FALSE(Data::HasKey("SKIN_HERO_9"));
}

// ---- integers and texts ---------------------------------------------------

struct IntProperty {
    const char* key;
    int32_t (*get)();
    void (*set)(int32_t);
};

// There is no default column because every row reads 0 when absent. WORLD_CURRENT has its own
// test, as its default comes from Data::DefaultWorld.
const IntProperty kIntProperties[] = {
    {"CURRENT_LEVEL", Data::CurrentLevel, Data::SetCurrentLevel},
    {"MAX_LEVEL", Data::MaxLevel, Data::SetMaxLevel},
    {"COUNT_PLAY_LEVEL", Data::CountPlayLevel, Data::SetCountPlayLevel},
    {"COIN_TOTAL", Data::CoinTotal, Data::SetCoinTotal},
    {"TOTAL_GOLD_MEDAL", Data::TotalGoldMedal, Data::SetTotalGoldMedal},
    {"PERCENT_PROGRESS_GIFT", Data::PercentProgressGift, Data::SetPercentProgressGift},
    {"JOIN_FB_PROGRESS", Data::JoinFbProgress, Data::SetJoinFbProgress},
    {"DAILY_REWARD_CURRENT", Data::DailyRewardCurrent, Data::SetDailyRewardCurrent},
    {"DAILY_REWARD_EVENT_CURRENT_VALENTINE_2022", Data::DailyRewardEventCurrent, Data::SetDailyRewardEventCurrent},
};

class IntPropertyTest : public DataTest, public ::testing::WithParamInterface<IntProperty> {};

TEST_P(IntPropertyTest, StoresUnderItsKeyAndReadsZeroWhenAbsent) {
    const IntProperty& p = GetParam();
    EXPECT_EQ(p.get(), 0);
    // Negative numbers and the largest int32_t must come through unchanged, so a setter that
    // clamps to a range would fail here.
    p.set(-7);
    EXPECT_EQ(Store::Current().GetInt(p.key, 99), -7);
    p.set(INT_MAX);
    EXPECT_EQ(p.get(), INT_MAX);
    Store::Current().SetString(p.key, "12");  // a text under an integer key is not read as one
    // The text replaced the stored INT_MAX, so the getter falls back to its default of 0 and
    // neither converts "12" nor returns the earlier number.
    EXPECT_EQ(p.get(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, IntPropertyTest, ::testing::ValuesIn(kIntProperties),
                         [](const auto& info) { return std::string(info.param.key); });

struct TextProperty {
    const char* key;
    std::string (*get)();
    void (*set)(std::string_view);
    const char* defaultValue;
};

// The two skin defaults are the names that SetUp puts in Data::DefaultSkinHero and
// Data::DefaultSkinPrincess, so they must change together with the fixture. The other rows read as
// empty text.
const TextProperty kTextProperties[] = {
    {"CURRENT_SKIN_HERO", Data::CurrentSkinHero, Data::SetCurrentSkinHero, "Hero1"},
    {"CURRENT_SKIN_HERO_Id", Data::currentSkinHeroId, Data::SetCurrentSkinHeroId, ""},
    {"CURRENT_SKIN_PRINCESS", Data::CurrentSkinPrincess, Data::SetCurrentSkinPrincess, "Princess1"},
    {"DATE_TIME_START", Data::DateTimeStart, Data::SetDateTimeStart, ""},
    {"DATE_TIME_START_RESCUE_PARTY", Data::DateTimeStartRescueParty, Data::SetDateTimeStartRescueParty, ""},
    {"LAST_TIME_CLAIM_DAILY_EVENT_VALENTINE_2022", Data::lastTimeClaimDailyEvent, Data::SetLastTimeClaimDailyEvent, ""},
    {"PLAYER_ID", Data::PlayerId, Data::SetPlayerId, ""},
};

class TextPropertyTest : public DataTest, public ::testing::WithParamInterface<TextProperty> {};

TEST_P(TextPropertyTest, StoresUnderItsKeyAndReadsItsDefaultWhenAbsent) {
    const TextProperty& p = GetParam();
    EXPECT_EQ(p.get(), p.defaultValue);
    // The quotes and spaces show that the text is stored as it is, with no escaping or trimming.
    p.set("value 'with' quotes");
    EXPECT_EQ(Store::Current().GetString(p.key, "absent"), "value 'with' quotes");
    EXPECT_EQ(p.get(), "value 'with' quotes");
}

INSTANTIATE_TEST_SUITE_P(Keys, TextPropertyTest, ::testing::ValuesIn(kTextProperties),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(DataTest, CatalogDefaultsFollowWhatTheCatalogHolderPublished) {
    // Changed after SetUp on purpose: the getters must look the default up on each call and not
    // keep an earlier copy.
    Data::DefaultSkinHero = "Knight";
    Data::DefaultWorld = 1;
    EXPECT_EQ(Data::CurrentSkinHero(), "Knight");
    EXPECT_EQ(Data::WorldCurrent(), 1);
    Data::SetWorldCurrent(3);
    EXPECT_EQ(Store::Current().GetInt("WORLD_CURRENT"), 3);
    // Once a value is stored it wins over the published default, so this reads 3 and not 1.
    EXPECT_EQ(Data::WorldCurrent(), 3);
}

TEST_F(DataTest, CacheLevelIndexKeysAreFormattedWithAnUnderscore) {
    Data::SetCacheLevelIndex(7, 42);
    EXPECT_EQ(Store::Current().GetInt("CACHE_LEVEL_INDEX_7", -1), 42);
    EXPECT_EQ(Data::GetCacheLevelIndex(7), 42);
    // An index that was never cached cannot be told from a cached 0 through the getter; only
    // HasKey shows the difference.
    EXPECT_EQ(Data::GetCacheLevelIndex(3), 0);
    EXPECT_FALSE(Data::HasKey("CACHE_LEVEL_INDEX_3"));
    Data::SetCacheLevelIndex(70, 5);  // not confused with index 7
    EXPECT_EQ(Data::GetCacheLevelIndex(7), 42);
    EXPECT_EQ(Store::Current().GetInt("CACHE_LEVEL_INDEX_70"), 5);
}

TEST_F(DataTest, ProgressKeysAppendTheContextId) {
    // The id is joined straight onto the prefix with no separator, unlike the cache keys above:
    // "ACHIEVEMENT_NUMBER_CURRENT" plus "ACH_WOLF". The id has to be set before the number is read
    // or written.
    Data::AchievementId = "ACH_WOLF";
    Data::SetAchievementNumberCurrent(4);
    Data::DailyQuestId = "DQ_1";
    Data::SetDailyQuestNumberCurrent(9);
    EXPECT_EQ(Store::Current().GetInt("ACHIEVEMENT_NUMBER_CURRENTACH_WOLF"), 4);
    EXPECT_EQ(Store::Current().GetInt("DAILY_QUEST_NUMBER_CURRENTDQ_1"), 9);
    // Changing the id redirects the same getter to another key, so it reads 0 while the 4 stays
    // under the wolf key.
    Data::AchievementId = "OTHER";
    EXPECT_EQ(Data::AchievementNumberCurrent(), 0);
}

// ---- setters with events --------------------------------------------------

TEST_F(DataTest, CoinTotalRaisesItsEventAfterStoringEvenWhenUnchanged) {
    std::vector<int32_t> seen;
    // The event passes no value, so the listener reads it back from Data. It would see the
    // previous total if the event were raised before the store was written.
    EventController::CoinTotalChanged.Add([&] { seen.push_back(Data::CoinTotal()); });
    Data::SetCoinTotal(10);
    Data::SetCoinTotal(10);
    Data::SetCoinTotal(0);
    EXPECT_EQ(seen, (std::vector<int32_t>{10, 10, 0}));
}

struct EventSetter {
    const char* name;
    CallbackList<>* event;
    // The setters take different argument types, so each row wraps its call in a lambda. The
    // lambdas must capture nothing, or they would not convert to this plain function pointer.
    void (*set)();
    // The key that must be the latest write at the moment the event is raised.
    const char* key;
};

const EventSetter kEventSetters[] = {
    {"TotalGoldMedal", &EventController::MedalTotalChanged, [] { Data::SetTotalGoldMedal(3); }, "TOTAL_GOLD_MEDAL"},
    {"CurrentSkinHero", &EventController::CurrentSkinHeroChanged, [] { Data::SetCurrentSkinHero("Hero21"); }, "CURRENT_SKIN_HERO"},
    {"CurrentSkinPrincess", &EventController::CurrentSkinPrincessChanged, [] { Data::SetCurrentSkinPrincess("P2"); },
     "CURRENT_SKIN_PRINCESS"},
    {"PlayerId", &EventController::LoginLeaderBoard, [] { Data::SetPlayerId("p-1"); }, "PLAYER_ID"},
    {"CurrentLevel", &EventController::CurrentLevelChanged, [] { Data::SetCurrentLevel(2); }, "CURRENT_LEVEL"},
};

class EventSetterTest : public DataTest, public ::testing::WithParamInterface<EventSetter> {};

TEST_P(EventSetterTest, RaisesOnceAfterTheValueIsStored) {
    const EventSetter& p = GetParam();
    GetParam().set();  // no listener: nothing happens
    int raised = 0;
    bool storedFirst = false;
    // The call above has already written this key. Without the clear, storedFirst could be
    // satisfied by that earlier write even if the event now came before the new one.
    store->writes.clear();
    p.event->Add([&] {
        ++raised;
        // The empty check must come first, because back() on an empty vector is undefined.
        storedFirst = !store->writes.empty() && store->writes.back() == p.key;
    });
    // This passes the same value as the first call, so it also shows that an unchanged value still
    // raises the event.
    p.set();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(storedFirst);
}

INSTANTIATE_TEST_SUITE_P(Setters, EventSetterTest, ::testing::ValuesIn(kEventSetters),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- CurrentLevel and the catalogs --------------------------------------

std::shared_ptr<AchievementResources> SmallAchievements() {
    // The order matters to the caller, which addresses the level achievement as index 0 and the
    // wolf achievement as index 1.
    auto a = std::make_shared<AchievementResources>();
    a->AchievementDatas.push_back({AchievementType::PlayToLevel, "ACH_LEVEL", "Reach level {}", "", 50, 100, 0});
    a->AchievementDatas.push_back({AchievementType::WolfEnemy, "ACH_WOLF", "Defeat {} wolves", "", 30, 100, 0});
    return a;
}

// Builds a catalog with a single day holding a single wolf quest. The test pairs it with a start
// time of now, for which TotalDays() is 0, the index of that day.
std::shared_ptr<DailyQuestResources> OneDayQuests() {
    auto q = std::make_shared<DailyQuestResources>();
    q->DailyQuestDatas.push_back({DailyQuestType::WolfEnemy, "Defeat {} wolves", ""});
    DailyQuestDay day;
    day.DailyQuestDayItems.push_back({nullptr, DailyQuestType::WolfEnemy, "DQ_WOLF", 5, 50, 0});
    q->DailyQuestDays.push_back(day);
    return q;
}

// Traces one win from level 4 to 5: the level achievement is stored as 4, the held wolf count as 7
// and the daily quest as 2, and only then is CURRENT_LEVEL written. Storing the level first would
// make the level achievement count 5.
TEST_F(DataTest, CurrentLevelSetterCountsTheOldLevelThenCommitsThenStores) {
    auto achievements = SmallAchievements();
    auto quests = OneDayQuests();
    AchievementResources::SetActive(achievements);
    DailyQuestResources::SetActive(quests);
    StartedAgo(0);
    Data::SetCurrentLevel(4);
    // Gives the held count a starting point. NumberTemp carries the running total and not just the
    // new kills: 5 + 1 + 1 = 7, so the win stores 7 as it stands instead of adding it to 5.
    achievements->AchievementDatas[1].SetNumberCurrent(5);
    achievements->IncreaseByType(AchievementType::WolfEnemy, 1);
    achievements->IncreaseByType(AchievementType::WolfEnemy, 1);
    quests->IncreaseByType(DailyQuestType::WolfEnemy, 2);
    EXPECT_EQ(achievements->AchievementDatas[1].NumberTemp, 7);
    EXPECT_EQ(achievements->AchievementDatas[1].NumberCurrent(), 5) << "kills are held until the win";

    // Drops the writes made while preparing, including those of the earlier SetCurrentLevel(4), so
    // that the list below belongs to one call.
    store->writes.clear();
    Data::SetCurrentLevel(5);
    EXPECT_EQ(store->writes, (std::vector<std::string>{"ACHIEVEMENT_NUMBER_CURRENTACH_LEVEL",
                                                       "ACHIEVEMENT_NUMBER_CURRENTACH_WOLF",
                                                       "DAILY_QUEST_NUMBER_CURRENTDQ_WOLF", "CURRENT_LEVEL"}));
    EXPECT_EQ(achievements->AchievementDatas[0].NumberCurrent(), 4) << "PlayToLevel holds the level before the change";
    EXPECT_EQ(achievements->AchievementDatas[1].NumberCurrent(), 7);
    // The held count goes back to 0 once stored, so the next level change has no old kills left to
    // store again.
    EXPECT_EQ(achievements->AchievementDatas[1].NumberTemp, 0);
    EXPECT_EQ(quests->DailyQuestDays[0].DailyQuestDayItems[0].NumberCurrent(), 2);
    EXPECT_EQ(Data::CurrentLevel(), 5);
}

// SetUp has set both active catalogs to null. The setter must skip the counting steps then,
// leaving exactly one write.
TEST_F(DataTest, CurrentLevelSetterWithoutPublishedCatalogsJustStores) {
    Data::SetCurrentLevel(9);
    EXPECT_EQ(store->writes, (std::vector<std::string>{"CURRENT_LEVEL"}));
}

// ---- clocks ---------------------------------------------------------------

TEST_F(DataTest, TotalDaysTurnsAtExactly24Hours) {
    // The frozen time falls on a whole second. Format drops fractions, so any fraction here would
    // move the stored start and shift the exact 24-hour edge tested below.
    const auto start = Clock::Now();
    Data::SetDateTimeStart(DateTimeText::Format(start));
    EXPECT_EQ(Data::TotalDays(), 0);
    // Elapsed time is counted, not calendar dates: with a start at 10:00 this is 09:59:59 on the
    // next date, and the answer is still 0.
    Clock::SetNow(start + hours{23} + minutes{59} + seconds{59});
    EXPECT_EQ(Data::TotalDays(), 0);
    Clock::SetNow(start + hours{24});
    EXPECT_EQ(Data::TotalDays(), 1);
    Clock::SetNow(start + hours{47} + minutes{59});
    EXPECT_EQ(Data::TotalDays(), 1);
    Clock::SetNow(start + days{30} + hours{1});
    EXPECT_EQ(Data::TotalDays(), 30);
    Clock::SetNow(start - hours{25});  // clock set back: truncated toward zero
    EXPECT_EQ(Data::TotalDays(), -1);
    // Minus 23 hours truncates to 0, where rounding down would give -1. A clock set back by less
    // than a day therefore still counts as day 0.
    Clock::SetNow(start - hours{23});
    EXPECT_EQ(Data::TotalDays(), 0);
}

TEST_F(DataTest, TotalDaysOfAnEmptyOrUnreadableStartIsZero) {
    EXPECT_EQ(Data::TotalDays(), 0);
    // Day-first text is not a form the parser accepts. Reading it as 15 November 2021 would give
    // 846 days at the fixture's date of 10 March 2024.
    Data::SetDateTimeStart("15/11/2021 10:00:00");
    EXPECT_EQ(Data::TotalDays(), 0);
}

TEST_F(DataTest, TimeToRescuePartyCountsDownToMidnightOfTheFifteenthOfNovember2021) {
    // A fixed end date, as the event's first season had.
    auto config = std::make_shared<ConfigResources>();
    config->RescuePartyEnd = "2021-11-15T00:00:00";
    // The fixture does not restore ResourcesController::Config, so the old pointer is kept and put
    // back on the last line. The checks are EXPECT and not ASSERT, so a failed one still gets that
    // far.
    auto saved = std::exchange(ResourcesController::Config, config);
    Clock::SetNow(*Clock::Make(2021, 11, 14, 23, 59, 59));
    EXPECT_EQ(Data::TimeToRescueParty(), seconds{1});
    Clock::SetNow(*Clock::Make(2021, 11, 15, 0, 0, 0));
    EXPECT_EQ(Data::TimeToRescueParty(), milliseconds{0});
    Clock::SetNow(*Clock::Make(2021, 11, 15, 0, 0, 1));
    // Time past the end is negative and not clamped to zero, so callers can tell a finished event
    // from one ending at this instant.
    EXPECT_LT(Data::TimeToRescueParty(), milliseconds{0});
    Clock::SetNow(*Clock::Make(2021, 10, 15, 0, 0, 0));
    // From 15 October to 15 November is 31 days, the length of October.
    EXPECT_EQ(Data::TimeToRescueParty(), days{31});
    ResourcesController::Config = saved;
}

TEST_F(DataTest, AnEndTheRemoteConfigurationStoredOverridesTheCatalogsWindows) {
    auto config = std::make_shared<ConfigResources>();
    config->RescuePartyEnd = "2026-12-31T00:00:00";
    auto saved = std::exchange(ResourcesController::Config, config);
    Clock::SetNow(*Clock::Make(2026, 12, 25, 0, 0, 0));
    Data::SetDateTimeStart("2026-12-25T00:00:00");
    EXPECT_EQ(Data::TimeToRescueParty(), days{6});
    // The stored text takes precedence over the configuration: 26 December minus 25 December
    // leaves 1 day, where the catalog's end gave 6.
    Data::SetString(Constants::REMOTE_RESCUE_PARTY_END, "2026-12-26T00:00:00");
    Data::SetString(Constants::REMOTE_SEASONAL_EVENT_END, "2026-12-24T00:00:00");
    EXPECT_EQ(Data::TimeToRescueParty(), days{1});
    EXPECT_EQ(Data::TimeToSeasonalEvent(), -days{1}) << "a server may end an event early";
    Data::SetString(Constants::REMOTE_RESCUE_PARTY_END, "");
    EXPECT_EQ(Data::TimeToRescueParty(), days{6}) << "cleared: the catalog's end again";
    ResourcesController::Config = saved;
}

TEST_F(DataTest, TheRescuePartyRunsItsDaysFromTheFirstStartWhenNoEndIsSet) {
    auto config = std::make_shared<ConfigResources>();
    // RescuePartyEnd is left unset, so the length in days decides the window.
    config->RescuePartyDays = 28;
    auto saved = std::exchange(ResourcesController::Config, config);
    Clock::SetNow(*Clock::Make(2026, 12, 25, 9, 30, 0));
    // Not stored yet: the whole window lies ahead.
    EXPECT_EQ(Data::TimeToRescueParty(), days{28});
    Data::SetDateTimeStartRescueParty("2026-12-01T09:30:00");
    // 1 December 09:30 plus 28 days is 29 December 09:30, which is 4 days after the frozen 25
    // December 09:30.
    EXPECT_EQ(Data::TimeToRescueParty(), days{4});
    Clock::SetNow(*Clock::Make(2026, 12, 29, 9, 30, 0));
    EXPECT_EQ(Data::TimeToRescueParty(), milliseconds{0}) << "over at the end of the 28th day";
    // The published pointer shares this object, so the change applies on the next call. A length
    // of zero days leaves no window open.
    config->RescuePartyDays = 0;
    EXPECT_LT(Data::TimeToRescueParty(), milliseconds{0});
    ResourcesController::Config = saved;
}

TEST_F(DataTest, TheSeasonalCalendarHasItsOwnWindowFromTheFirstStartOrAFixedEnd) {
    auto config = std::make_shared<ConfigResources>();
    config->SeasonalEventDays = 30;
    // Deliberately different from the 30 seasonal days, and the two start dates differ as well, so
    // a countdown that used the other event's settings would give a wrong result.
    config->RescuePartyDays = 5;
    auto saved = std::exchange(ResourcesController::Config, config);
    Clock::SetNow(*Clock::Make(2026, 12, 25, 9, 30, 0));
    Data::SetDateTimeStart("2026-12-20T09:30:00");
    Data::SetDateTimeStartRescueParty("2026-12-01T09:30:00");
    // 20 December plus 30 days is 19 January, 25 days after the frozen time. The rescue party,
    // with 5 days from 1 December, ended on 6 December.
    EXPECT_EQ(Data::TimeToSeasonalEvent(), days{25}) << "counted from DateTimeStart, not the rescue party's start";
    EXPECT_LT(Data::TimeToRescueParty(), milliseconds{0});
    config->SeasonalEventEnd = "2026-12-25T10:30:00";
    EXPECT_EQ(Data::TimeToSeasonalEvent(), hours{1}) << "a fixed end wins";
    config->SeasonalEventEnd = "soon";
    EXPECT_EQ(Data::TimeToSeasonalEvent(), days{25}) << "an unreadable end falls back to the days";
    ResourcesController::Config = saved;
}

TEST(DateTimeTextTest, WritesIsoLocalTimeAndReadsItBack) {
    // The last argument is 250 milliseconds. Format leaves it out, so the text read back on the
    // next lines equals the time without it.
    const auto t = *Clock::Make(2024, 2, 29, 7, 5, 9, 250);
    EXPECT_EQ(DateTimeText::Format(t), "2024-02-29T07:05:09");
    EXPECT_EQ(DateTimeText::Parse("2024-02-29T07:05:09"), *Clock::Make(2024, 2, 29, 7, 5, 9));
    // Parsing is wider than formatting: a space may stand in for the T, and a fraction is
    // accepted. The digits are a decimal fraction, so .25 means 250 milliseconds and not 25.
    EXPECT_EQ(DateTimeText::Parse("2024-02-29 07:05:09.25"), t);
    EXPECT_EQ(DateTimeText::Parse(DateTimeText::Format(*Clock::Make(1, 1, 1))), *Clock::Make(1, 1, 1));
    // Dates must exist, so 29 February is refused in 2023 although it is accepted in 2024. Hour
    // 24, minute 60, a zone letter, a dot with no digits after it and a month without its leading
    // zero are refused too.
    for (const char* bad : {"", "2024-02-30T00:00:00", "2023-02-29T00:00:00", "2024-13-01T00:00:00",
                            "2024-01-01T24:00:00", "2024-01-01T00:60:00", "29/02/2024 07:05:09", "2024-01-01T00:00:00Z",
                            "2024-01-01T00:00:00.", "2024-1-01T00:00:00", "garbage"})
        EXPECT_FALSE(DateTimeText::Parse(bad).has_value()) << bad;
}

TEST(DateTimeTextTest, TheTickCodeCountsHundredNanosecondsFromYearOne) {
    const auto t = *Clock::Make(2021, 11, 15);
    // One second is 10,000,000 ticks. Midnight of this date lies 738,108 days after 1 January of
    // year 1, and 738,108 * 86,400 * 10,000,000 gives this number.
    EXPECT_EQ(DateTimeText::ToBinary(t), "637725312000000000");
    EXPECT_EQ(DateTimeText::ToBinary(*Clock::Make(2024, 2, 29, 13, 45, 30)), "638448111300000000");
    EXPECT_EQ(DateTimeText::FromBinary("637725312000000000"), t);
    const auto u = *Clock::Make(2030, 6, 1, 23, 59, 59, 999);
    // Unlike the ISO text, the tick code keeps milliseconds, so 999 survives the round trip.
    EXPECT_EQ(DateTimeText::FromBinary(DateTimeText::ToBinary(u)), u);
    // The twenty-digit number does not fit in 64 bits. The last one is the largest signed 64-bit
    // value; it does fit, but it would mean a date more than 29,000 years after year 1, so the
    // result needs a range check as well.
    for (const char* bad : {"", "abc", "-5", "12x", "99999999999999999999", "9223372036854775807"})
        EXPECT_FALSE(DateTimeText::FromBinary(bad).has_value()) << bad;
}

TEST(ClockTest, FrozenClockMovesOnlyWhenTold) {
    Clock::SetNow(*Clock::Make(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(Clock::Now(), Clock::Now());
    // One second is enough to carry through minute, hour, day and month into the next year.
    Clock::Advance(seconds{1});
    const auto f = Clock::Split(Clock::Now());
    EXPECT_EQ(f.year, 2025);
    EXPECT_EQ(f.month, 1);
    EXPECT_EQ(f.day, 1);
    EXPECT_EQ(f.hour, 0);
    // This test does not use the fixture, so no TearDown releases the clock; without this call the
    // frozen time would stay in place for whatever runs next.
    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsFrozen());
    EXPECT_GE(Clock::Split(Clock::Now()).year, 2024);
}

// ---- first-run defaults ---------------------------------------------------

TEST_F(DataTest, FirstRunDefaultsAreWrittenOnceInTheirOrderAndTheStartResetsRunEveryTime) {
    // The result tells whether the defaults were written by this call: true on an empty store,
    // false on the later start below.
    EXPECT_TRUE(FirstRunDefaults::Apply());
    EXPECT_EQ(store->writes, (std::vector<std::string>{"Soundoikopkopopl", "Musicjgfjfjjk", "Vibrationlkdsdkl",
                                                       "RateUsCounter", "ANDROID_IS_FULL", "ANDROID_IS_BANNER",
                                                       "ANDROID_COUNTER", "IOS_IS_FULL", "IOS_IS_BANNER", "IOS_COUNTER",
                                                       "LevelNumber", "LevelAkvar", "adcounter"}));
    auto& s = Store::Current();
    EXPECT_EQ(s.GetInt("Soundoikopkopopl"), 1);
    EXPECT_EQ(s.GetInt("RateUsCounter"), 1);
    EXPECT_EQ(s.GetString("ANDROID_IS_FULL"), "1");  // texts, not integers
    EXPECT_EQ(s.GetString("IOS_COUNTER"), "2");
    EXPECT_EQ(s.GetInt("LevelNumber"), 1);
    EXPECT_EQ(s.GetString("LevelAkvar"), "Abcd");

    // The player's run changes some of them; a second start must not undo that.
    s.SetInt("RateUsCounter", 6);
    s.SetInt("LevelNumber", 40);
    s.SetString("ANDROID_COUNTER", "5");
    s.SetInt("adcounter", 9);
    // No worn id has been stored, so nothing shows that the player owns this skin, and the next
    // Apply must put the default hero back.
    s.SetString("CURRENT_SKIN_HERO", "Angel");
    store->writes.clear();
    EXPECT_FALSE(FirstRunDefaults::Apply());
    EXPECT_EQ(s.GetInt("RateUsCounter"), 6);
    EXPECT_EQ(s.GetInt("LevelNumber"), 40);
    EXPECT_EQ(s.GetString("ANDROID_COUNTER"), "5");
    // With a fallback of -1, this proves that the counter was written as 0 and not merely removed.
    EXPECT_EQ(s.GetInt("adcounter", -1), 0);
    EXPECT_EQ(Data::CurrentSkinHero(), "Hero1");
    // Only the resets that run on every start may write now. The first run did not list
    // CURRENT_SKIN_HERO because the worn skin was not Angel then.
    EXPECT_EQ(store->writes, (std::vector<std::string>{"adcounter", "CURRENT_SKIN_HERO"}));

    // The reset is aimed at Angel alone: Hero21 stays on although no worn id is stored for it
    // either.
    s.SetString("CURRENT_SKIN_HERO", "Hero21");
    FirstRunDefaults::Apply();
    EXPECT_EQ(Data::CurrentSkinHero(), "Hero21");

    // An Angel the player owns (the seasonal gift) stays on; the worn id names it.
    s.SetString("CURRENT_SKIN_HERO", "Angel");
    // Ownership is found in two steps: this id names a key, and the integer under that key must
    // say unlocked. Both have to be in place for Angel to stay.
    s.SetString("CURRENT_SKIN_HERO_Id", "SKIN_HERO_ANGEL");
    s.SetInt("SKIN_HERO_ANGEL", 1);
    FirstRunDefaults::Apply();
    EXPECT_EQ(Data::CurrentSkinHero(), "Angel");
    s.SetInt("SKIN_HERO_ANGEL", 0);
    FirstRunDefaults::Apply();
    EXPECT_EQ(Data::CurrentSkinHero(), "Hero1") << "the id alone does not make it the player's";
}

// ---- JSON wrapper -------------------------------------------------------

TEST(JsonHelperTest, WrapsArraysInItemsWithFieldsInDeclarationOrder) {
    std::vector<AchievementDataModel> models{{true, 3}, {false, -1}};
    const std::string text = JsonHelper::ToJson(models);
    EXPECT_EQ(text, R"({"items":[{"isClaimed":true,"number":3},{"isClaimed":false,"number":-1}]})");
    auto back = JsonHelper::FromJson<AchievementDataModel>(text);
    // ASSERT stops the test here, since reading an empty optional below would be undefined; the
    // size check guards the indexing in the same way.
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_TRUE((*back)[0].isClaimed);
    EXPECT_EQ((*back)[1].number, -1);
    EXPECT_EQ(JsonHelper::ToJson(std::vector<DataModel>{}), R"({"items":[]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<DataModel>{{"True"}}), R"({"items":[{"data":"True"}]})");
}

TEST(JsonHelperTest, MalformedSnapshotsAreRefusedWithAReason) {
    std::string error;
    // Each text breaks one expectation: empty, cut short, a bare array, items that are not an
    // array, a text where a boolean belongs, a missing field, and a missing items key. A missing
    // field is thus an error and is not filled with a default.
    for (const char* bad : {"", "{", "[]", R"({"items":3})", R"({"items":[{"isClaimed":"yes","number":1}]})",
                            R"({"items":[{"number":1}]})", R"({"things":[]})"}) {
        // Without the clear, a message left by the previous text would satisfy the check for a
        // reason.
        error.clear();
        EXPECT_FALSE(JsonHelper::FromJson<AchievementDataModel>(bad, &error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(JsonHelperTest, TextHelpersWrapAndStrip) {
    // Adds the wrapper that FromJson requires around a bare array, leaving the array's own text as
    // it was.
    EXPECT_EQ(JsonHelper::FixJson(R"([{"data":"a"}])"), R"({"items":[{"data":"a"}]})");
    EXPECT_EQ(JsonHelper::RemoveItems(R"({"items":[1]})"), "[1]");
    // Every prefix goes, then only the one last character.
    EXPECT_EQ(JsonHelper::RemoveItems(R"({"items":[{"items":[]}]})"), "[[]}]");
    // Empty text has no last character to drop, so it must come back empty.
    EXPECT_EQ(JsonHelper::RemoveItems(""), "");
    EXPECT_EQ(JsonHelper::RemoveArray("[1,2]"), "1,2");
    // One character cannot hold a pair of brackets, and the result is empty instead of the text
    // unchanged.
    EXPECT_EQ(JsonHelper::RemoveArray("x"), "");
}

}  // namespace
}  // namespace lf
