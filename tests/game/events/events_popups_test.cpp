/*
 * Drives the leaderboard, rescue-party and name-entry popups through their click handlers and
 * checks the widgets and stored data that result. A test fills the answer of a fake ranking
 * source, shows a popup, then steps the engine so that the posted reply can arrive. The fixture
 * installs that source, sets the event's end date and builds the popups last, then clears the
 * shared state afterwards. Parameterised cases cover paging, failed answers, countdown texts and
 * prize places, while the other tests follow one flow from a press to its stored result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/MainThread.h"
#include "engine/i18n/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/CatalogSet.h"
#include "game/core/CountryResources.h"
#include "game/core/Localize.h"
#include "game/core/Data.h"
#include "game/core/GameLocalization.h"
#include "game/core/SkinData.h"
#include "game/events/LeaderboardLoginPopup.h"
#include "game/events/LeaderboardPopups.h"
#include "game/events/RescueParty.h"
#include "game/ui/popup_fixture.h"
#include "tests/FollowingClock.h"

namespace lf::test {
namespace {

// Answers every fetch with one prepared result, on the main thread as the real source does.
class FakeRankingSource final : public IRankingSource {
public:
    // Copied at the moment of each fetch, so a test has to fill it before the popup asks; a later
    // change reaches only later fetches.
    RankingResult answer;
    // Reported through Configured() only. Fetch answers whatever this says, so a test of a missing
    // source sets the status as well.
    bool configured = true;
    // Counted when the question is asked, before the reply is posted. That lets a test tell a
    // press refused early (0) from a question asked again (2).
    int fetches = 0;
    RankingQuery lastQuery;
    bool Configured() const override { return configured; }
    void Fetch(const RankingQuery& query, Done done) override {
        ++fetches;
        lastQuery = query;
        // The task carries its own copy of the answer and owns the callback, so it needs neither
        // this object nor the caller's arguments when it runs. The caller gets back from Fetch
        // before the reply arrives, which the test of a popup closed early relies on.
        MainThread::Post([done = std::move(done), a = answer] { done(a); });
    }
};

// Makes a board already in rank order with falling scores: Board(2) holds p-1 with 999 and p-2
// with 998. The player's own entry, `me`, is left unfilled, so a test that needs one copies it in.
// Board(0) is an empty board.
RankingBoard Board(int entries) {
    RankingBoard b;
    // Counts from 1 so that id, name and rank agree; entry index 6 is therefore p-7, Name7, rank
    // 7.
    for (int i = 1; i <= entries; ++i)
        b.entries.push_back({"", "p-" + std::to_string(i), "Name" + std::to_string(i), 1000 - i, "US", i});
    return b;
}

// The pointers kept here are borrowed. The ranking source belongs to IRankingSource once
// installed, so `source` is good only until TearDown replaces it.
class EventPopups : public PopupFixture {
protected:
    // Works from data to widgets: catalogs, config, language and ranking source come first, so the
    // popups are built and run their first frame with all of them in place.
    void SetUp() override {
        PopupFixture::SetUp();
        PublishShippedCatalogs();
        // A fatal assertion inside a helper returns from that helper alone, so SetUp has to look
        // for it and stop here itself.
        if (HasFatalFailure()) return;
        // The first season's window: it ends at the start of 15 November 2021.
        config->RescuePartyEnd = "2021-11-15T00:00:00";
        ResourcesController::Config = config;
        // The tests compare English text such as "World rank: 2", so the strings are loaded afresh
        // and the language is fixed instead of depending on what was set before.
        Localization::Clear();
        GameLocalization::Init();
        Localization::SetCurrentLanguage("en");
        auto fake = std::make_unique<FakeRankingSource>();
        // The raw pointer has to be taken before the move below empties the unique_ptr.
        source = fake.get();
        IRankingSource::Install(std::move(fake));
        // Success is the starting point; a failure test overwrites the status before it shows its
        // popup.
        source->answer.status = RankingResult::Status::Ok;
        // All six templates are registered even though a test shows one by name, because popups
        // open each other: the name entry leads to the boards or to the network notice, and a
        // final ranking brings up the prize popup.
        pc = MakePopups({LeaderboardPopup::Template(), LeaderboardRescuePartyPopup::Template(),
                         LeaderboardNetwork::Template(), LeaderboardLoginPopup::Template(),
                         RescuePartyPopup::Template(), RescuePartyReceiveSkinPopup::Template()});
        engine->StepFrames(1);
    }
    void TearDown() override {
        // The source, clock, catalogs and strings are shared by the whole process, so each is put
        // back here or it would leak into the next test. The base fixture goes last, the reverse
        // of SetUp.
        IRankingSource::Install(nullptr);
        Clock::UseSystem();
        ResourcesController::Unpublish();
        Localization::Clear();
        PopupFixture::TearDown();
    }
    // The 0.4 s let the posted ranking answer arrive before the test looks. Tests that care about
    // the time before the answer call ShowNamed themselves.
    void Show(std::string_view name) {
        pc->ShowNamed(name, {}, ShowAction::DoNothing);
        Seconds(0.4);
    }
    // Counts slots whose row object is switched on. An empty handle counts as zero, since the
    // conditional applies to the whole && expression.
    static int VisibleRows(const LeaderboardPagedPopup& p) {
        int n = 0;
        for (auto& r : p.leaderboardItems) n += r.Get() && r.Get()->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // Reads the first slot whether or not its row is visible, so callers check first that the page
    // has rows.
    static std::string FirstName(const LeaderboardPagedPopup& p) { return p.leaderboardItems[0].Get()->name.Get()->text; }

    FakeRankingSource* source = nullptr;
    PopupController* pc = nullptr;
};

// The entries and the presses of Next are the input; the rest is what the page should then show.
// `first` is not compared when no rows are expected.
struct Page {
    int entries;
    int clicksNext;
    int rows;
    bool previous, next;
    const char* first;
};

class LeaderboardPaging : public EventPopups, public ::testing::WithParamInterface<Page> {};

// With ten rows a page, n presses should start the page at entry 10n + 1. For 25 entries and two
// presses that is Name21, with the 5 rows left over, a way back and no way on.
TEST_P(LeaderboardPaging, ShowsTenRowsAPageWithTheButtonsThatLeadSomewhere) {
    const Page& c = GetParam();
    source->answer.document.world = Board(c.entries);
    Show("LeaderboardPopup");
    auto* p = pc->Get<LeaderboardPopup>();
    ASSERT_TRUE(p);
    // The presses and the checks run without a frame between them, so paging has to redraw at once
    // from the entries already received.
    for (int i = 0; i < c.clicksNext; ++i) p->OnClickNextButton();
    EXPECT_EQ(VisibleRows(*p), c.rows);
    EXPECT_EQ(p->previousButton->activeSelf(), c.previous);
    EXPECT_EQ(p->nextButton->activeSelf(), c.next);
    // An empty board has no first name to compare.
    if (c.rows > 0) {
        EXPECT_EQ(FirstName(*p), c.first);
    }
}

// Ten entries are the exact-fit case: they fill one page and must not offer an empty second one.
// An empty board shows neither button.
INSTANTIATE_TEST_SUITE_P(Pages, LeaderboardPaging,
                         ::testing::Values(Page{25, 0, 10, false, true, "Name1"}, Page{25, 1, 10, true, true, "Name11"},
                                           Page{25, 2, 5, true, false, "Name21"},
                                           // Next on the last page stays there.
                                           Page{25, 3, 5, true, false, "Name21"},
                                           Page{10, 0, 10, false, false, "Name1"}, Page{0, 0, 0, false, false, ""}));

// Rank 2 is the player's own place, so the own-row highlight and the podium look compete for the
// same row.
TEST_F(EventPopups, TheOwnRowIsHighlightedAndThePodiumGetsItsMedals) {
    Data::SetPlayerId("p-2");
    source->answer.document.world = Board(12);
    // Must follow the assignment above, which replaces the whole board together with its `me`.
    source->answer.document.world.me = source->answer.document.world.entries[1];
    Show("LeaderboardPopup");
    auto* p = pc->Get<LeaderboardPopup>();
    ASSERT_TRUE(p);
    auto* own = p->leaderboardItems[1].Get();
    EXPECT_TRUE(own->backgroundCurrent->activeSelf());
    // The highlight takes the place of the second-place background, but the medal itself stays.
    EXPECT_FALSE(own->backgroundRank2->activeSelf());
    EXPECT_TRUE(own->rank2->activeSelf());
    auto* first = p->leaderboardItems[0].Get();
    EXPECT_FALSE(first->backgroundCurrent->activeSelf());
    EXPECT_TRUE(first->backgroundRank1->activeSelf());
    EXPECT_TRUE(first->rank1->activeSelf());
    // Rank 4 is the first place below the podium: plain background, a written number and no medal.
    auto* fourth = p->leaderboardItems[3].Get();
    EXPECT_TRUE(fourth->backgroundNormal->activeSelf());
    EXPECT_EQ(fourth->index->text, "4");
    EXPECT_FALSE(fourth->rank1->activeSelf() || fourth->rank2->activeSelf() || fourth->rank3->activeSelf());
    EXPECT_EQ(p->name->text, "Name2");
    EXPECT_EQ(p->rank->target.Get()->text, "World rank: 2");
}

// No player id is set here, so the match has to come from `me` alone. Entry index 6 is p-7, and
// its neighbour is checked to show that only the right row lights up.
TEST_F(EventPopups, TheEntryTheRankingCallsOursIsHighlightedBeforeAnyIdIsStored) {
    source->answer.document.world = Board(12);
    source->answer.document.world.me = source->answer.document.world.entries[6];
    Show("LeaderboardPopup");
    auto* p = pc->Get<LeaderboardPopup>();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->leaderboardItems[6].Get()->backgroundCurrent->activeSelf());
    EXPECT_FALSE(p->leaderboardItems[5].Get()->backgroundCurrent->activeSelf());
}

// The boards differ in length, 3 against 14, so the row count tells which one is on screen.
TEST_F(EventPopups, TheCountryTabAsksAgainAndShowsTheCountryBoard) {
    source->answer.document.world = Board(3);
    source->answer.document.country = Board(14);
    Show("LeaderboardPopup");
    auto* p = pc->Get<LeaderboardPopup>();
    ASSERT_TRUE(p);
    EXPECT_EQ(VisibleRows(*p), 3);
    p->OnClickCountryTab();
    Seconds(0.1);
    // One fetch came from showing the popup and one from the tab, although the first answer
    // already held both boards.
    EXPECT_EQ(source->fetches, 2);
    EXPECT_EQ(VisibleRows(*p), 10);
    EXPECT_TRUE(p->nextButton->activeSelf());
    // The country board has no `me`, so the label shows a dash instead of a number.
    EXPECT_EQ(p->rank->target.Get()->text, "Country rank: -");
    p->OnClickCountryTab();  // already there
    Seconds(0.1);
    EXPECT_EQ(source->fetches, 2);
}

class LeaderboardFailure : public EventPopups, public ::testing::WithParamInterface<RankingResult::Status> {};

// Each failed status has to lead to the same look, even when the answer happens to carry a full
// board.
TEST_P(LeaderboardFailure, ShowsTheOfflineLookInsteadOfRows) {
    source->answer.status = GetParam();
    // NoSource goes with a source that isn't configured. For Unreachable and Refused the source
    // counts as configured and the failure lies in the answer.
    source->configured = GetParam() != RankingResult::Status::NoSource;
    source->answer.document.world = Board(25);  // never shown from a failed answer
    Show("LeaderboardPopup");
    auto* p = pc->Get<LeaderboardPopup>();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->bg2->activeSelf());
    EXPECT_FALSE(p->bg1->activeSelf());
    EXPECT_EQ(VisibleRows(*p), 0);
}

INSTANTIATE_TEST_SUITE_P(Statuses, LeaderboardFailure,
                         ::testing::Values(RankingResult::Status::NoSource, RankingResult::Status::Unreachable,
                                           RankingResult::Status::Refused));

// Shows the popup without the helper's wait, so the reply is still queued when Close runs. The
// half second then delivers it to a closed popup, which must not fill its rows. The popup object
// is still read afterwards, so closing must not destroy it.
TEST_F(EventPopups, AnAnswerAfterThePopupClosedChangesNothing) {
    source->answer.document.world = Board(25);
    pc->ShowNamed("LeaderboardPopup", {}, ShowAction::DoNothing);
    auto* p = pc->Get<LeaderboardPopup>();
    ASSERT_TRUE(p);
    p->Close();  // before the main thread hands the answer over
    Seconds(0.5);
    EXPECT_EQ(VisibleRows(*p), 0);
}

// Only the rescue board is filled, so the two rows cannot have come from the world or country
// board.
TEST_F(EventPopups, TheRescueBoardShowsTheMedalsBeforeTheLastRescue) {
    source->answer.document.rescueParty = Board(2);
    Show("LeaderboardRescuePartyPopup");
    auto* p = pc->Get<LeaderboardRescuePartyPopup>();
    ASSERT_TRUE(p);
    EXPECT_EQ(VisibleRows(*p), 2);
    EXPECT_EQ(p->leaderboardItems[0].Get()->level->text, "998");  // Stat 999 − 1
}

// --- the rescue party -------------------------------------------------------------

RescuePartyItem* Row(RescuePartyPopup* p, RescuePartyType type) {
    // Skips empty handles and returns the first row of the type, or null when there is none.
    for (auto& r : p->rescuePartyItems)
        if (r.Get() && r.Get()->Type == type) return r.Get();
    return nullptr;
}

// Walks one row across its threshold: one medal short, then exactly on target. The target is read
// from the catalog, so the test still holds when that number changes.
TEST_F(EventPopups, ARowFillsWithMedalsAndClaimsItsSkinOnceReached) {
    SkinData* princess = RescueParty::SkinOf(RescuePartyType::Princess);
    ASSERT_TRUE(princess);
    // Above 1, so that t - 1 is a real partial count and not an empty bar.
    ASSERT_GT(princess->NumberMedalTarget, 1);
    const int32_t t = princess->NumberMedalTarget;
    int changed = 0;
    // The handler refers to a local counter, so it has to be removed before that counter goes out
    // of scope.
    auto sub = EventController::MedalTotalChanged.Add([&] { ++changed; });
    Data::SetTotalGoldMedal(t - 1);
    Show("RescuePartyPopup");
    auto* p = pc->Get<RescuePartyPopup>();
    ASSERT_TRUE(p);
    RescuePartyItem* row = Row(p, RescuePartyType::Princess);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text->text, std::to_string(t - 1) + "/" + std::to_string(t));
    EXPECT_NEAR(row->progress->fillAmount, static_cast<float>(t - 1) / static_cast<float>(t), 1e-5);
    EXPECT_TRUE(row->claimDisableButton->activeSelf());
    EXPECT_FALSE(row->claimActiveButton->activeSelf());
    // Calls the handler directly, which the hidden button would not allow, so the handler's own
    // check is what refuses.
    row->OnClickClaim();  // one medal short: refused at the press
    EXPECT_FALSE(princess->IsUnlocked());

    Data::SetTotalGoldMedal(t);
    // Draws the rows again for the new total. The row objects are kept, so `row` stays usable.
    p->Reset();
    EXPECT_TRUE(row->claimActiveButton->activeSelf());
    row->OnClickClaim();
    EXPECT_TRUE(princess->IsUnlocked());
    EXPECT_EQ(Data::CurrentSkinPrincess(), princess->SkinName);
    EXPECT_EQ(row->text->text, std::to_string(t) + "/" + std::to_string(t));
    EXPECT_TRUE(row->iconDone->activeSelf());
    EXPECT_FALSE(row->claimActiveButton->activeSelf());
    EXPECT_GE(changed, 1);
    EventController::MedalTotalChanged.Remove(sub);
}

TEST_F(EventPopups, AHeroRowDressesTheHeroAndTheTop100RowNeverOffersAClaim) {
    SkinData* hero = RescueParty::SkinOf(RescuePartyType::Hero);
    ASSERT_TRUE(hero);
    // This total is enough for the hero row, so the refusal of the Top100 row further down cannot
    // come from a lack of medals.
    Data::SetTotalGoldMedal(100000);
    Show("RescuePartyPopup");
    auto* p = pc->Get<RescuePartyPopup>();
    Row(p, RescuePartyType::Hero)->OnClickClaim();
    EXPECT_EQ(Data::CurrentSkinHero(), hero->SkinName);
    RescuePartyItem* top = Row(p, RescuePartyType::Top100);
    ASSERT_TRUE(top);
    EXPECT_FALSE(top->claimActiveButton->activeSelf());
    EXPECT_TRUE(top->claimDisableButton->activeSelf());
    top->OnClickClaim();
    EXPECT_FALSE(top->data->IsUnlocked());
}

// A target of 0 would make the fill a division by zero, so the row drops its bar and leaves the
// text empty.
TEST_F(EventPopups, ARowWithNoMedalTargetShowsNoBar) {
    Show("RescuePartyPopup");
    auto* p = pc->Get<RescuePartyPopup>();
    RescuePartyItem* row = Row(p, RescuePartyType::Princess);
    ASSERT_TRUE(row && row->data);
    // The row sees its record as const. The cast changes that record in place, so Reset meets the
    // zero target without a new row being built.
    const_cast<SkinData*>(row->data)->NumberMedalTarget = 0;
    row->Reset();
    EXPECT_FALSE(row->bar->activeSelf());
    EXPECT_EQ(row->text->text, "");
}

// The time left before the end, and the text expected after "Ends in ".
struct Left {
    int days, hours, minutes, seconds;
    const char* shown;
};

class RescueCountdown : public EventPopups, public ::testing::WithParamInterface<Left> {};

// From one full day upward the label gives days and hours, below that a clock. Left{2, 5, 0, 0}
// puts the time at 19:00 on 12 November and reads "2d 5h".
TEST_P(RescueCountdown, ReadsDaysAndHoursOrAClock) {
    const Left& l = GetParam();
    // The event ends at the start of 15 November 2021.
    Clock::SetNow(*Clock::Make(2021, 11, 15));
    // A negative advance steps back from the end by the time left. It comes before Show so that
    // the label's first text already uses it.
    Clock::Advance(-std::chrono::duration_cast<Clock::Duration>(std::chrono::days(l.days) + std::chrono::hours(l.hours) +
                                                                std::chrono::minutes(l.minutes) +
                                                                std::chrono::seconds(l.seconds)));
    Show("RescuePartyPopup");
    auto* p = pc->Get<RescuePartyPopup>();
    ASSERT_TRUE(p);
    Text* label = p->gameObject().GetComponentsInChildren<RescuePartyCountdown>()[0]->textCountdown->target.Get();
    EXPECT_EQ(label->text, std::string("Ends in ") + l.shown);
}

// Exactly one day is the switching point and reads "1d 0h", not "24:00:00"; no time left reads as
// zeros.
INSTANTIATE_TEST_SUITE_P(Times, RescueCountdown,
                         ::testing::Values(Left{2, 5, 0, 0, "2d 5h"}, Left{0, 3, 4, 5, "03:04:05"},
                                           Left{1, 0, 0, 0, "1d 0h"}, Left{0, 0, 0, 0, "00:00:00"}));

// Through its last seconds the countdown turns with the clock and reads
// 00:00:00 exactly at the end, neither a second early nor late.
TEST_F(EventPopups, RescueCountdownTurnsOnTheClocksSecondsAndReadsZeroAtTheEnd) {
    Clock::SetNow(*Clock::Make(2021, 11, 14, 23, 59, 58, 500));  // 1.5 s before the end
    // Shown without the helper's 0.4 s, so the moments below count from the showing itself.
    pc->ShowNamed("RescuePartyPopup", {}, ShowAction::DoNothing);
    auto* p = pc->Get<RescuePartyPopup>();
    ASSERT_TRUE(p);
    Text* label = p->gameObject().GetComponentsInChildren<RescuePartyCountdown>()[0]->textCountdown->target.Get();
    FollowingClock clock(*engine, 1.0 / 60);
    // Each wait counts from the moment before, and part seconds round up. With 1.5 s left the
    // label reads 2, after 0.4 s (1.1 left) still 2, after 0.6 s (0.9 left) 1, after 1.4 s (0.1
    // left) still 1, and after 1.6 s zero, where it stays.
    const std::pair<double, const char*> moments[] = {
        {0, "00:00:02"}, {0.4, "00:00:02"}, {0.2, "00:00:01"}, {0.8, "00:00:01"}, {0.2, "00:00:00"}, {1.5, "00:00:00"}};
    double at = 0;
    for (const auto& [after, shown] : moments) {
        clock.Run(after);
        at += after;
        EXPECT_EQ(label->text, std::string("Ends in ") + shown) << at << " s in";
    }
}

struct Placing {
    int rank;
    bool own;
    bool eventOver;
    bool offered;
};

class TopHundred : public EventPopups, public ::testing::WithParamInterface<Placing> {};

// The prize needs three things together: the entry is the player's own, the event is over and the
// rank lies from 1 to 100.
TEST_P(TopHundred, OnlyAFinalPlaceInTheTop100OffersThePrize) {
    const Placing& c = GetParam();
    // The first date lies after the configured end and the second two weeks before it.
    Clock::SetNow(c.eventOver ? *Clock::Make(2026, 12, 25) : *Clock::Make(2021, 11, 1));
    Data::SetPlayerId("me");
    LeaderboardUserInfo own{"", c.own ? "me" : "someone", "Me", 5, "US", c.rank};
    // Hands the ranking over directly, so the offer is tested without any board being open.
    RescueParty::OnRescueRanking(own);
    Seconds(0.4);
    Popup* top = pc->GetTopPopup();
    // Having no popup at all counts as no offer, which the null check turns into false.
    EXPECT_EQ(top && top->gameObject().name == "RescuePartyReceiveSkinPopup", c.offered);
    if (c.offered) {
        pc->Get<RescuePartyReceiveSkinPopup>()->OnClickClaim();
        SkinData* prize = RescueParty::SkinOf(RescuePartyType::Top100);
        EXPECT_TRUE(prize->IsUnlocked());
        EXPECT_EQ(Data::CurrentSkinPrincess(), prize->SkinName);
        // Owned now: a second ranking offers nothing.
        Seconds(0.4);
        RescueParty::OnRescueRanking(own);
        Seconds(0.4);
        // Null also shows that the claimed prize popup has closed itself.
        EXPECT_EQ(pc->GetTopPopup(), nullptr);
    }
}

// Ranks 100 and 101 stand on either side of the limit, and 0 is no place at all. The last two
// cases each break one other condition: someone else's entry, and an event still running.
INSTANTIATE_TEST_SUITE_P(Places, TopHundred,
                         ::testing::Values(Placing{1, true, true, true}, Placing{100, true, true, true},
                                           Placing{101, true, true, false}, Placing{0, true, true, false},
                                           Placing{5, false, true, false}, Placing{5, true, false, false}));

// --- the name entry ---------------------------------------------------------------------

TEST_F(EventPopups, AnEmptyNameIsRefusedAndTheOkStaysUsable) {
    Show("LeaderboardLoginPopup");
    auto* p = pc->Get<LeaderboardLoginPopup>();
    ASSERT_TRUE(p);
    // Spaces alone count as empty. The refusal comes before any fetch and leaves the OK button
    // open for another try.
    p->inputName->SetText("   ");
    p->OnClickOKButton();
    EXPECT_TRUE(p->textWarning->gameObject().activeSelf());
    EXPECT_EQ(p->textWarning->target.Get()->text, "Name can't be empty!");
    EXPECT_FALSE(p->btnDisable->activeSelf());
    EXPECT_EQ(source->fetches, 0);
}

TEST_F(EventPopups, ANameTheSourceAcceptsKeepsThePlayerIdAndOpensTheBoards) {
    Show("LeaderboardLoginPopup");
    auto* p = pc->Get<LeaderboardLoginPopup>();
    ASSERT_TRUE(p);
    // A country is already chosen before the player touches the list.
    ASSERT_TRUE(p->countryCurrent);
    // The letter outside ASCII has to reach both the query and the stored profile unchanged.
    p->inputName->SetText("Zoë");
    p->OnClickOKButton();
    EXPECT_TRUE(p->btnDisable->activeSelf()) << "no second press while it asks";
    EXPECT_TRUE(Data::PlayerId().empty()) << "kept only once the source answered";
    Seconds(0.5);
    EXPECT_EQ(source->lastQuery.name, "Zoë");
    // The id is made for the query and stored only after the answer, so both must be the same 16
    // characters.
    EXPECT_EQ(source->lastQuery.playerId.size(), 16u);
    EXPECT_EQ(Data::PlayerId(), source->lastQuery.playerId);
    EXPECT_EQ(LeaderboardProfile::Name(), "Zoë");
    ASSERT_TRUE(pc->GetTopPopup());
    EXPECT_EQ(pc->GetTopPopup()->gameObject().name, "LeaderboardPopup");
}

// The status is set before the press because the fetch copies it. A failure has to leave no id
// behind, replace the waiting sign with the notice and not open the boards.
TEST_F(EventPopups, ANameTheSourceCannotReachShowsTheNoticeAndKeepsNoId) {
    source->answer.status = RankingResult::Status::Unreachable;
    Show("LeaderboardLoginPopup");
    auto* p = pc->Get<LeaderboardLoginPopup>();
    p->inputName->SetText("Ann");
    p->OnClickOKButton();
    Seconds(0.5);
    EXPECT_TRUE(Data::PlayerId().empty());
    ASSERT_TRUE(pc->GetTopPopup());
    EXPECT_EQ(pc->GetTopPopup()->gameObject().name, "LeaderboardNetwork");
    EXPECT_FALSE(p->connecting->activeSelf());
}

TEST_F(EventPopups, TheCountryListHoldsEveryCatalogCountryAndARowChoosesIt) {
    Show("LeaderboardLoginPopup");
    auto* p = pc->Get<LeaderboardLoginPopup>();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->countryBox->activeSelf());
    p->ToggleCountryBox();
    EXPECT_TRUE(p->countryBox->activeSelf());
    auto rows = p->content->GetComponentsInChildren<LeaderboardCountryItem>();
    ASSERT_EQ(rows.size(), ResourcesController::Country->CountryDatas.size());
    // Choosing a row does three things at once: it sets the country, closes the list and renames
    // the current item. The index assumes a catalog of at least four countries.
    rows[3]->OnClick();
    EXPECT_EQ(p->countryCurrent, rows[3]->countryData);
    EXPECT_FALSE(p->countryBox->activeSelf());
    EXPECT_EQ(p->countryItemCurrent->countryName->text, rows[3]->countryData->Name);
}

}  // namespace
}  // namespace lf::test
