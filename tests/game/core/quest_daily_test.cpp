/*
 * Tests the daily quest schedule: which list is today's, what the rotation clears, how progress is
 * counted and announced, and how the JSON catalog is validated. The fixture builds a three-day
 * catalog in memory and makes it active, and StartedAgo moves the start of play to choose today.
 * Progress enters through IncreaseByType; log-ins and castle completions are stored at once, while
 * level counts wait in NumberTemp until Data::SetCurrentLevel marks a win or ResetNumberTemp drops
 * them. The tests at the end load the shipped file and faulty ones from disk instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "data_fixture.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/CatalogReader.h"
#include "game/core/SkinResources.h"
#include "game/core/UniverseResources.h"

namespace lf {
namespace {

using testing::DataTest;

// Three days of two quests each; every day has a wolf quest with its own Id.
class DailyQuestTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        catalog = std::make_shared<DailyQuestResources>();
        catalog->DailyQuestDatas.push_back({DailyQuestType::WolfEnemy, "Defeat {} wolves", "art/daily/WolfEnemy.svg"});
        catalog->DailyQuestDatas.push_back({DailyQuestType::LogIntoTheGame, "Play {} times", "art/daily/Login.svg"});
        catalog->DailyQuestDatas.push_back({DailyQuestType::WolfEnemy, "never used: not the first of its kind", ""});
        // Gives the lists Ids such as DQ0_WOLF and DQ1_WOLF, so each day has progress of its own.
        // The wolf target is 5 and the log-in target 2, numbers the later tests count towards. The
        // data pointer starts null and is later expected to point at the first entry of the same
        // kind.
        for (int d = 0; d < 3; ++d) {
            DailyQuestDay day;
            day.DailyQuestDayItems.push_back({nullptr, DailyQuestType::WolfEnemy, "DQ" + std::to_string(d) + "_WOLF", 5, 50, 0});
            day.DailyQuestDayItems.push_back({nullptr, DailyQuestType::LogIntoTheGame, "DQ" + std::to_string(d) + "_LOGIN", 2, 20, 0});
            catalog->DailyQuestDays.push_back(day);
        }
        // A win is reported through Data::SetCurrentLevel, which is given no catalog, yet the
        // tests expect this one to change; it therefore has to be the active one.
        DailyQuestResources::SetActive(catalog);
    }
    // Returns a reference into the live catalog, so tests can change an item and also compare its
    // address with what the catalog returns. The indexes are not range-checked.
    DailyQuestDayItem& Item(int day, int i) { return catalog->DailyQuestDays[static_cast<size_t>(day)].DailyQuestDayItems[static_cast<size_t>(i)]; }
    // Puts both quests of a list into a state where all three stored values differ from their
    // defaults, so a clear shows up in each of them.
    void Touch(int day) {
        for (int i = 0; i < 2; ++i) {
            Item(day, i).SetNumberCurrent(3);
            Item(day, i).SetIsClaimed(true);
            Item(day, i).SetIsShownNoti(true);
        }
    }

    std::shared_ptr<DailyQuestResources> catalog;
};

TEST_F(DailyQuestTest, TodaysListFollowsTotalDaysAroundTheSchedule) {
    StartedAgo(0);
    EXPECT_EQ(catalog->DailyQuestDayCurrent(), &catalog->DailyQuestDays[0]);
    // The list index is the number of whole days modulo three: 4 gives list 1, and 5 days and 23
    // hours still count as 5, giving list 2.
    StartedAgo(4);
    EXPECT_EQ(catalog->DailyQuestDayCurrent(), &catalog->DailyQuestDays[1]);
    StartedAgo(5, 23);
    EXPECT_EQ(catalog->DailyQuestDayCurrent(), &catalog->DailyQuestDays[2]);
    StartedAgo(-1, -1);  // the clock was set back before the first start
    // A negative day count has to wrap to the last list; used directly it would be a negative
    // vector index.
    EXPECT_EQ(catalog->DailyQuestDayCurrent(), &catalog->DailyQuestDays[2]);
    EXPECT_EQ(catalog->GetItemByType(DailyQuestType::WolfEnemy), &Item(2, 0));
    EXPECT_EQ(catalog->GetItemByType(DailyQuestType::Chest), nullptr);
}

TEST_F(DailyQuestTest, RotationClearsOnlyYesterdaysList) {
    Touch(0);
    Touch(1);
    Touch(2);
    StartedAgo(4);  // today is list 1, yesterday list 0
    // Yesterday was day 3, and 3 modulo 3 is list 0, so just that list loses the values Touch gave
    // it.
    catalog->Reset();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Item(0, i).NumberCurrent(), 0);
        EXPECT_FALSE(Item(0, i).IsClaimed());
        EXPECT_FALSE(Item(0, i).IsShownNoti());
        // A skipped day and today keep their state.
        EXPECT_EQ(Item(1, i).NumberCurrent(), 3);
        EXPECT_TRUE(Item(1, i).IsClaimed());
        EXPECT_EQ(Item(2, i).NumberCurrent(), 3);
        EXPECT_TRUE(Item(2, i).IsClaimed());
    }
    EXPECT_EQ(Item(1, 0).dailyQuestData, &catalog->DailyQuestDatas[0]) << "the first data of the kind";
    EXPECT_EQ(Item(1, 0).Title(), "Defeat 5 wolves");
    EXPECT_EQ(Item(1, 1).Sprite(), "art/daily/Login.svg");
}

TEST_F(DailyQuestTest, OnTheFirstDayNothingIsCleared) {
    Touch(2);
    Touch(0);
    StartedAgo(0, 23);
    // Touch has already written to the store, so the log is emptied to make it show the writes of
    // Reset alone.
    store->writes.clear();
    catalog->Reset();
    // Counting back from day 0 would wrap to list 2, which has not been yesterday's list yet, so
    // its values must survive.
    EXPECT_TRUE(store->writes.empty());
    EXPECT_EQ(Item(2, 0).NumberCurrent(), 3);
}

TEST_F(DailyQuestTest, LevelCountsAreHeldUntilTheWinWhileLogInsAreStoredAtOnce) {
    StartedAgo(1);
    catalog->IncreaseByType(DailyQuestType::LogIntoTheGame, 1);
    EXPECT_EQ(Item(1, 1).NumberCurrent(), 1);
    catalog->IncreaseByType(DailyQuestType::WolfEnemy, 1);
    catalog->IncreaseByType(DailyQuestType::WolfEnemy, 1);
    EXPECT_EQ(Item(1, 0).NumberTemp, 2);
    EXPECT_EQ(Item(1, 0).NumberCurrent(), 0);
    // Drops the two pending wolves, so the win below stores 1 and not 3.
    catalog->ResetNumberTemp();  // replay
    catalog->IncreaseByType(DailyQuestType::WolfEnemy, 1);
    // Setting the level is what moves the pending counts of today's list into the stored ones.
    Data::SetCurrentLevel(1);  // win
    EXPECT_EQ(Item(1, 0).NumberCurrent(), 1);
    EXPECT_EQ(Item(1, 1).NumberCurrent(), 1);
    EXPECT_EQ(Item(0, 0).NumberCurrent(), 0) << "only today's list is counted";
}

TEST_F(DailyQuestTest, ACountLeftOnADayThatEndedMidLevelDoesNotComeBackWithTheSchedule) {
    StartedAgo(0, 23);
    catalog->IncreaseByType(DailyQuestType::WolfEnemy, 4);  // list 0, not committed
    // 23 hours plus 2 make day 1, so today is list 1 while the four wolves still hang on list 0.
    Clock::Advance(std::chrono::hours{2});                     // midnight of the schedule passes
    Data::SetCurrentLevel(1);                                  // the win commits today's (list 1) counts
    // The win has to drop pending counts on the other lists too. Otherwise the next wolf on list 0
    // would make 5 and finish the quest with kills from an earlier round.
    EXPECT_EQ(Item(0, 0).NumberTemp, 0);
    // One day and an hour plus two days is day 3, which is list 0 once more.
    Clock::Advance(std::chrono::days{2});  // list 0 is today again
    catalog->IncreaseByType(DailyQuestType::WolfEnemy, 1);
    EXPECT_EQ(Item(0, 0).NumberTemp, 1);
}

TEST_F(DailyQuestTest, CompletionIsAnnouncedOnceTheStoredProgressReachesTheTargetAndTheNoticeIsNew) {
    StartedAgo(0);
    std::vector<DailyQuestDayItem*> announced;
    DailyQuestResources::QuestCompleted.Add([&](DailyQuestDayItem* item) { announced.push_back(item); });
    // The log-in target is 2: the first increase stores 1 and stays silent, the second reaches the
    // target and announces.
    catalog->IncreaseByType(DailyQuestType::LogIntoTheGame, 1);
    EXPECT_TRUE(announced.empty());
    catalog->IncreaseByType(DailyQuestType::LogIntoTheGame, 1);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], &Item(0, 1));
    // The catalog does not set this flag when it announces, so the listener has to; without it the
    // next increase would announce the same quest again.
    announced[0]->SetIsShownNoti(true);  // what the notice controller does when it shows it
    catalog->IncreaseByType(DailyQuestType::LogIntoTheGame, 1);
    EXPECT_EQ(announced.size(), 1u);
    // Claimed quests are not announced either.
    Item(0, 0).SetNumberCurrent(5);
    Item(0, 0).SetIsClaimed(true);
    // The stored 5 already meets the target and the notice flag is unset, so only the claimed flag
    // keeps this quest silent.
    catalog->IncreaseByType(DailyQuestType::WolfEnemy, 1);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(DailyQuestTest, AQuestFinishedByTheLevelInProgressIsAnnouncedBeforeTheWin) {
    StartedAgo(0);
    Item(0, 0).SetNumberCurrent(3);
    std::vector<DailyQuestDayItem*> announced;
    DailyQuestResources::QuestCompleted.Add([&](DailyQuestDayItem* item) { announced.push_back(item); });
    // The completion check adds stored and pending counts: 3 + 1 is short of 5, and the next wolf
    // makes 3 + 2 = 5, although the store still says 3.
    catalog->IncreaseByType(DailyQuestType::WolfEnemy, 1);
    EXPECT_TRUE(announced.empty()) << "4 of 5";
    catalog->IncreaseByType(DailyQuestType::WolfEnemy, 1);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], &Item(0, 0));
    EXPECT_EQ(Item(0, 0).NumberCurrent(), 3) << "still pending, not stored";
    EXPECT_EQ(Item(0, 0).NumberInPlayText(), "5/5");
    EXPECT_EQ(Item(0, 0).Number(), "3/5") << "the list shows what is stored";
    catalog->ResetNumberTemp();  // a replay
    EXPECT_EQ(Item(0, 0).NumberInPlayText(), "3/5");
}

class NoticeController : public Component {};

TEST_F(DailyQuestTest, ANoticeControllerThatIsGoneHearsNothing) {
    Engine engine({.headless = true, .fixedFrameTime = 1.0 / 60});
    StartedAgo(0);
    auto* go = GameObject::Create("NotiQuestController");
    int heard = 0;
    DailyQuestResources::QuestCompleted.Add(go->AddComponent<NoticeController>(), [&](DailyQuestDayItem*) { ++heard; });
    GameObject::DestroyImmediate(go);
    // An increase of 2 completes the log-in quest, so a listener that was still attached would
    // have been called.
    catalog->IncreaseByType(DailyQuestType::LogIntoTheGame, 2);
    EXPECT_EQ(heard, 0);
}

TEST_F(DailyQuestTest, HasNotiLooksOnlyAtToday) {
    StartedAgo(1);
    // This list is complete but belongs to yesterday, so it must not light the notice.
    Item(0, 0).SetNumberCurrent(5);
    EXPECT_FALSE(catalog->HasNoti());
    // Going past the target still counts as complete, and the text is capped: 9 of 5 reads "5/5".
    Item(1, 0).SetNumberCurrent(9);
    EXPECT_TRUE(catalog->HasNoti());
    EXPECT_EQ(Item(1, 0).Number(), "5/5");
}

TEST_F(DailyQuestTest, CastleCompletionCountsOnlyTheCurrentWorld) {
    auto u = std::make_shared<UniverseResources>();
    WorldResources earth;
    earth.WorldType = WorldType::Earth;  // no buildings: complete
    WorldResources jade;
    jade.WorldType = WorldType::Jade;
    CastleResources hall;
    // A single building without stored progress is enough to leave Jade incomplete.
    hall.Castles.push_back({"JADE_HALL_1", "", 10});
    jade.Castles.push_back(hall);
    u->Worlds = {earth, jade};
    catalog->Universe = u;
    // The two castle quests land at indexes 2 and 3 of the first day. Appending may move the
    // vector's storage, so a reference taken from Item earlier would no longer hold.
    catalog->DailyQuestDays[0].DailyQuestDayItems.push_back({nullptr, DailyQuestType::CompleteEarth, "DQ0_EARTH", 1, 10, 0});
    catalog->DailyQuestDays[0].DailyQuestDayItems.push_back({nullptr, DailyQuestType::CompleteJade, "DQ0_JADE", 1, 10, 0});
    StartedAgo(0);
    Data::SetWorldCurrent(static_cast<int32_t>(WorldType::Jade));
    // With Jade current neither quest moves: Jade is unfinished, and Earth is finished but not
    // current.
    catalog->CheckCompleteCastle();
    EXPECT_EQ(Item(0, 3).NumberCurrent(), 0);
    EXPECT_EQ(Item(0, 2).NumberCurrent(), 0) << "Earth is complete but not current";
    Data::SetWorldCurrent(static_cast<int32_t>(WorldType::Earth));
    catalog->CheckCompleteCastle();
    // Castle progress is stored right away, with no win in between.
    EXPECT_EQ(Item(0, 2).NumberCurrent(), 1);
}

// ---- the catalog file --------------------------------------------------

std::string CatalogFile(const std::string& name) { return std::string(LF_ASSET_DIR) + "/catalogs/" + name; }

TEST(DailyQuestCatalogTest, TheShippedScheduleLoadsWithUniqueIdsAndTextForEveryQuest) {
    auto c = DailyQuestResources::Load(CatalogFile("daily_quests.json"));
    ASSERT_NE(c, nullptr);
    EXPECT_GE(c->DailyQuestDays.size(), 5u);
    // Comparing the size of this set with the name table proves that no kind lacks a text; a
    // repeated kind does not raise the count.
    std::set<DailyQuestType> kinds;
    for (auto& d : c->DailyQuestDatas) {
        kinds.insert(d.Type);
        EXPECT_TRUE(std::filesystem::exists(std::string(LF_ASSET_DIR) + "/" + d.Sprite)) << d.Sprite;
    }
    EXPECT_EQ(kinds.size(), kDailyQuestTypeNames.size()) << "a text for every kind";
    // Lives outside the day loop, so an Id may appear once in the whole schedule, while typesOfDay
    // starts empty for each day and lets a kind return on another day.
    std::set<std::string> ids;
    for (auto& day : c->DailyQuestDays) {
        std::set<DailyQuestType> typesOfDay;
        for (auto& item : day.DailyQuestDayItems) {
            EXPECT_TRUE(ids.insert(item.Id).second) << item.Id;
            EXPECT_TRUE(typesOfDay.insert(item.Type).second) << "a second quest of a kind on one day is never counted: " << item.Id;
            // Ends the test before Title is called, as the title is built from this data.
            ASSERT_NE(item.dailyQuestData, nullptr);
            EXPECT_FALSE(item.Title().empty());
            // Braces left in the title would mean the target number was not filled in.
            EXPECT_EQ(item.Title().find("{}"), std::string::npos);
        }
    }
}

// One faulty catalog: the name labels the case and its folder, the text is the whole file, and
// expectedField is the path the error message has to contain.
struct BadSchedule {
    const char* name;
    const char* text;
    const char* expectedField;
};

// A macro because adjacent string literals join only when they are literals; a constant could not
// be spliced in. It is valid and gives a text to Chest alone, so a day with a Yeti quest lacks
// one.
#define LF_DQ_DATAS R"("DailyQuestDatas":[{"Type":"Chest","Text":"Open {} chests","Sprite":""}])"
// Each row breaks a single rule, so the field named in the message can be tied to that rule. For a
// repeated Id the second use is the one reported.
const BadSchedule kBadSchedules[] = {
    {"NoDays", "{" LF_DQ_DATAS R"(,"DailyQuestDays":[]})", "DailyQuestDays"},
    {"EmptyDay", "{" LF_DQ_DATAS R"(,"DailyQuestDays":[{"DailyQuestDayItems":[]}]})", "DailyQuestDays[0].DailyQuestDayItems"},
    {"IdOnTwoDays",
     "{" LF_DQ_DATAS R"(,"DailyQuestDays":[{"DailyQuestDayItems":[{"Type":"Chest","Id":"Q","NumberTarget":1,"Bonus":1}]},)"
     R"({"DailyQuestDayItems":[{"Type":"Chest","Id":"Q","NumberTarget":2,"Bonus":1}]}]})",
     "DailyQuestDays[1].DailyQuestDayItems[0].Id"},
    {"KindWithoutText",
     "{" LF_DQ_DATAS R"(,"DailyQuestDays":[{"DailyQuestDayItems":[{"Type":"Yeti","Id":"Q","NumberTarget":1,"Bonus":1}]}]})",
     "DailyQuestDays[0].DailyQuestDayItems[0].Type"},
    {"NegativeBonus",
     "{" LF_DQ_DATAS R"(,"DailyQuestDays":[{"DailyQuestDayItems":[{"Type":"Chest","Id":"Q","NumberTarget":1,"Bonus":-1}]}]})",
     "DailyQuestDays[0].DailyQuestDayItems[0].Bonus"},
    {"MissingTarget",
     "{" LF_DQ_DATAS R"(,"DailyQuestDays":[{"DailyQuestDayItems":[{"Type":"Chest","Id":"Q","Bonus":1}]}]})",
     "DailyQuestDays[0].DailyQuestDayItems[0].NumberTarget"},
};
#undef LF_DQ_DATAS

class BadScheduleTest : public ::testing::TestWithParam<BadSchedule> {};

TEST_P(BadScheduleTest, IsRefusedNamingTheFileAndTheField) {
    // Process id and case name keep test runs that overlap from sharing a folder.
    const auto dir = std::filesystem::temp_directory_path() / ("lf_dq_" + std::to_string(::getpid()) + GetParam().name);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "daily_quests.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(path) << GetParam().text;
    try {
        DailyQuestResources::Load(path);
        ADD_FAILURE() << "loaded a bad schedule";
    } catch (const CatalogError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find(path), std::string::npos) << msg;
        EXPECT_NE(msg.find(GetParam().expectedField), std::string::npos) << msg;
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Faults, BadScheduleTest, ::testing::ValuesIn(kBadSchedules),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf
