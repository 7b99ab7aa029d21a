/*
 * Checks the seasonal calendar popup and its gift tab: how days spread over the week panels, when
 * a card can be claimed, and what a claim pays and stores. A test fills the catalog's day list,
 * shows the popup, finds cards by their day and presses their handlers. Progress lives in Data as
 * the next day's index, the time of the last claim and the candy total, and candies earned on the
 * calendar open the gifts on the other tab. Tests that change the day list or the date reopen the
 * popup before they look again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/i18n/Localization.h"
#include "engine/platform/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CatalogSet.h"
#include "game/core/Constants.h"
#include "game/core/DailyRewardEventResources.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"
#include "game/core/GameLocalization.h"
#include "game/core/SkinData.h"
#include "game/core/SkinResources.h"
#include "game/events/SeasonalEvent.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/popup_fixture.h"

namespace lf::test {
namespace {

// The arguments run coin, candy, skin, and a skin of 0 means the day has none.
ItemConfigEvent Day(int coin, int candy = 0, int skin = 0) { return ItemConfigEvent{coin, candy, skin}; }

// The calendar with `count` days of 100 coins; `skins` puts a skin on those days (0-based).
std::vector<ItemConfigEvent> Calendar(int count, std::vector<std::pair<int, int>> skins = {}) {
    // An ordinary day gives 2 candies beside its coins.
    std::vector<ItemConfigEvent> days(static_cast<size_t>(count), Day(100, 2));
    // A skin day replaces the ordinary one: no coins, 5 candies and the skin. Calendar(14, {{6,
    // 20}}) thus puts skin 20 on the seventh day. The index isn't checked, so it has to stay below
    // the count.
    for (auto [day, skin] : skins) days[static_cast<size_t>(day)] = Day(0, 5, skin);
    return days;
}

// SetUp leaves `popup` null because a test has to fill the day list before showing. The helpers
// that look up weeks, cards and gifts go through `popup`, so they need Show first.
class SeasonalPopup : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        PublishShippedCatalogs();
        if (HasFatalFailure()) return;
        // Takes the place of the shipped reward catalog with no days in it. The test keeps a
        // shared pointer to it and can therefore change the days after it is published.
        catalog = std::make_shared<DailyRewardEventResources>();
        // Two gifts: the first needs 5 candies and gives hero skin 23, the second needs 60 and
        // gives princess skin 7. The last flag picks the princess catalog.
        catalog->EventCollectRewards = {{"GIFT_A", 5, 23, false}, {"GIFT_B", 60, 7, true}};
        ResourcesController::DailyEventReward = catalog;
        config->SeasonalEventDays = 365;
        ResourcesController::Config = config;
        Localization::Clear();
        GameLocalization::Init();
        Localization::SetCurrentLanguage("en");
        // The last evening of a month, so the next claim has to cross into February.
        Clock::SetNow(*Clock::Make(2027, 1, 31, 20));
        // Counted from this start, 365 days keep the window open for the dates the tests move to,
        // the latest being 10 March.
        Data::SetDateTimeStart("2027-01-20T09:00:00");
        pc = MakePopups({DailyRewardPopupEvent::Template()});
        engine->StepFrames(1);
    }
    void TearDown() override {
        Clock::UseSystem();
        ResourcesController::Unpublish();
        Localization::Clear();
        PopupFixture::TearDown();
    }
    DailyRewardPopupEvent* Show() {
        pc->ShowNamed("DailyRewardPopupEvent", {}, ShowAction::DoNothing);
        Seconds(0.4);
        return pc->Get<DailyRewardPopupEvent>();
    }
    // Closes everything, waits for that to finish and shows the popup again, which is how a new
    // date or day list reaches the cards. Look the cards up again afterwards, since showing
    // rebuilds the weeks.
    void Reopen() {
        pc->DismissAll();
        Seconds(0.6);
        popup = Show();
    }
    // Null when the grid is missing or has no such week, so a test can assert on it.
    PanalItemWeek* Week(int w) const {
        GameObject* c = popup->containerGird.Get();
        return c && static_cast<size_t>(w) < c->ChildCount() ? c->GetChild(static_cast<size_t>(w))->GetComponent<PanalItemWeek>()
                                                              : nullptr;
    }
    // The shown grid cards of a week, in order.
    std::vector<DailyRewardEventItem*> Cards(int w) const {
        // Unused cells are hidden and not removed, so only active children count. The large
        // seventh-day card stands outside this grid and is not included.
        std::vector<DailyRewardEventItem*> out;
        GameObject* grid = Week(w)->containerGrid.Get();
        for (size_t i = 0; i < grid->ChildCount(); ++i)
            if (grid->GetChild(i)->activeSelf()) out.push_back(grid->GetChild(i)->GetComponent<DailyRewardEventItem>());
        return out;
    }
    // The card that shows calendar day `day`, wherever it stands.
    DailyRewardEventItem* CardOfDay(int day) const {
        // Searches the grid and then the seventh-day card of each visible week. Hidden weeks and
        // cards are passed over because they may still carry a day number; null means that the day
        // is not on screen.
        for (int w = 0; w < 2; ++w) {
            if (!Week(w) || !Week(w)->gameObject().activeSelf()) continue;
            for (auto* c : Cards(w))
                if (c->_day == day) return c;
            if (auto* s = Week(w)->itemDay7.Get(); s && s->gameObject().activeSelf() && s->_day == day) return s;
        }
        return nullptr;
    }
    // Works the state out from the icons and buttons on show, not from the card's own state field,
    // so it checks what the player sees. Whatever matches neither of the first two looks counts as
    // waiting.
    static StateClaimDailyEvent Shows(const DailyRewardEventItem& c) {
        if (c.doneIcon->activeSelf() && !c.claimButton->activeSelf() && !c.claimDisableButton->activeSelf())
            return StateClaimDailyEvent::CLAIMED;
        if (c.claimButton->activeSelf() && !c.claimDisableButton->activeSelf()) return StateClaimDailyEvent::CAN_CLAIM;
        return StateClaimDailyEvent::WAITING_CLAIM;
    }
    ItemEventNoel* Gift(size_t i) const { return popup->tapGift->GetComponent<PopupEventNoel>()->ListItem[i].Get(); }

    std::shared_ptr<DailyRewardEventResources> catalog;
    PopupController* pc = nullptr;
    DailyRewardPopupEvent* popup = nullptr;
};

// The cell counts leave out the seventh-day card, which has its own flag. `week1Cells` is read
// only when the second week is expected to show.
struct WeekCase {
    const char* name;
    std::vector<ItemConfigEvent> days;
    int week0Cells, week1Cells;
    bool week0Seventh, week1Shown;
};

class CalendarWeeks : public SeasonalPopup, public ::testing::WithParamInterface<WeekCase> {};

TEST_P(CalendarWeeks, EveryDayHasExactlyOneCardInItsWeek) {
    const WeekCase& c = GetParam();
    catalog->DailyRewards = c.days;
    popup = Show();
    ASSERT_TRUE(popup && Week(0));
    EXPECT_EQ(static_cast<int>(Cards(0).size()), c.week0Cells);
    EXPECT_EQ(Week(0)->itemDay7->gameObject().activeSelf(), c.week0Seventh);
    ASSERT_TRUE(Week(1));
    EXPECT_EQ(Week(1)->gameObject().activeSelf(), c.week1Shown);
    if (c.week1Shown) {
        EXPECT_EQ(static_cast<int>(Cards(1).size()), c.week1Cells);
    }
    // No day lost, none shown twice; each card says its own day.
    for (int d = 0; d < static_cast<int>(c.days.size()); ++d) {
        DailyRewardEventItem* card = CardOfDay(d);
        ASSERT_TRUE(card) << "day " << d;
        EXPECT_EQ(card->dayText->text, "Day " + std::to_string(d + 1));
        const bool skin = c.days[static_cast<size_t>(d)].SkinId > 0;
        EXPECT_EQ(card->hero->gameObject().activeSelf(), skin) << "day " << d;
    }
}

// A skin on a week's seventh day moves to the large card and leaves 6 cells in the grid; on other
// days it stays in its cell. In the last case days 6 and 13 each end a week, while day 9 is the
// third day of the second week, so both grids keep 6. Ten days split 7 and 3, and seven need no
// second panel.
INSTANTIATE_TEST_SUITE_P(
    Calendars, CalendarWeeks,
    ::testing::Values(WeekCase{"FourteenDays", Calendar(14), 7, 7, false, true},
                      WeekCase{"TenDays", Calendar(10), 7, 3, false, true},
                      WeekCase{"SevenDays", Calendar(7), 7, 0, false, false},
                      WeekCase{"SkinOnTheSeventhDay", Calendar(14, {{6, 20}}), 6, 7, true, true},
                      WeekCase{"SkinOnTheThirdDayStaysOnItsCard", Calendar(14, {{2, 20}}), 7, 7, false, true},
                      WeekCase{"SkinsInBothWeeks", Calendar(14, {{6, 20}, {13, 21}, {9, 22}}), 6, 6, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The second showing has 10 - 7 = 3 days for a panel that held 7 before, so cards left over from
// the first would be counted.
TEST_F(SeasonalPopup, ShowingRebuildsTheWeeksOfAShorterCalendar) {
    catalog->DailyRewards = Calendar(14);
    popup = Show();
    catalog->DailyRewards = Calendar(10);
    Reopen();
    EXPECT_EQ(Cards(1).size(), 3u) << "the second panel hides its other cells";
}

TEST_F(SeasonalPopup, AClaimPaysCoinsAndCandiesAndOpensTheNextDayOnTheNextDate) {
    catalog->DailyRewards = Calendar(14);
    // Amounts unlike those of the other days, so a payment can be traced to this one: 1000 + 50
    // coins and 3 candies.
    catalog->DailyRewards[0] = Day(50, 3);
    Data::SetCoinTotal(1000);
    int claims = 0;
    EventController::DailyEventClaim.Add([&] { ++claims; });
    popup = Show();
    DailyRewardEventItem* day0 = CardOfDay(0);
    ASSERT_TRUE(day0);
    // Both icons, side by side.
    EXPECT_TRUE(day0->coinIcon->activeSelf());
    EXPECT_TRUE(day0->candyIcon->activeSelf());
    EXPECT_EQ(day0->coinText->text, "50");
    EXPECT_EQ(day0->textCandy->text, "+3");
    // With both rewards on one card the coin moves left of the centre and the candy right of it.
    EXPECT_FLOAT_EQ(day0->coinIcon->GetComponent<RectTransform>()->anchoredPosition().x, -52.4f);
    EXPECT_FLOAT_EQ(day0->candyIcon->GetComponent<RectTransform>()->anchoredPosition().x, 49);
    EXPECT_EQ(Shows(*day0), StateClaimDailyEvent::CAN_CLAIM);
    EXPECT_EQ(Shows(*CardOfDay(1)), StateClaimDailyEvent::WAITING_CLAIM);

    day0->OnClickClaim();
    // Read before any frame has run, so the payment cannot depend on the animation.
    EXPECT_EQ(Data::CoinTotal(), 1050) << "paid at the claim, whatever the coins' flight does";
    EXPECT_EQ(Data::SeasonalCandyTotal(), 3);
    // This is the index of the next day to claim, so claiming day 0 leaves it at 1.
    EXPECT_EQ(Data::DailyRewardEventCurrent(), 1);
    EXPECT_EQ(Data::lastTimeClaimDailyEvent(), "2027-01-31T20:00:00");
    EXPECT_EQ(claims, 1);
    // Long enough for the coins to land, which must not add them a second time.
    Seconds(3);
    EXPECT_EQ(Data::CoinTotal(), 1050) << "the flight only shows the coins";
    EXPECT_EQ(Shows(*CardOfDay(0)), StateClaimDailyEvent::CLAIMED);
    day0->OnClickClaim();
    EXPECT_EQ(Data::CoinTotal(), 1050) << "a claimed day pays once";

    Reopen();
    EXPECT_EQ(Shows(*CardOfDay(0)), StateClaimDailyEvent::CLAIMED);
    EXPECT_EQ(Shows(*CardOfDay(1)), StateClaimDailyEvent::WAITING_CLAIM) << "same date";
    // Pressing a waiting card changes nothing: the index stays at 1.
    CardOfDay(1)->OnClickClaim();
    EXPECT_EQ(Data::DailyRewardEventCurrent(), 1);

    // Only twelve hours after the claim, but on a new date. The calendar date decides, not a full
    // day's wait.
    Clock::SetNow(*Clock::Make(2027, 2, 1, 8));
    Reopen();
    EXPECT_EQ(Shows(*CardOfDay(1)), StateClaimDailyEvent::CAN_CLAIM) << "1 February follows 31 January";
    EXPECT_EQ(Shows(*CardOfDay(2)), StateClaimDailyEvent::WAITING_CLAIM);
}

// After a claim on 10 March the clock reads 25 February. Compared by day of the month, 25 would
// pass for later than 10, so the whole date has to count.
TEST_F(SeasonalPopup, AClockSetBackCannotClaimADayTwice) {
    catalog->DailyRewards = Calendar(14);
    Clock::SetNow(*Clock::Make(2027, 3, 10, 12));
    popup = Show();
    CardOfDay(0)->OnClickClaim();
    ASSERT_EQ(Data::DailyRewardEventCurrent(), 1);
    // Taken after the first claim, to show that the second press adds nothing.
    const int32_t coins = Data::CoinTotal();
    // Set back to a later day of an earlier month: day by day it would look new.
    Clock::SetNow(*Clock::Make(2027, 2, 25, 12));
    Reopen();
    EXPECT_EQ(Shows(*CardOfDay(1)), StateClaimDailyEvent::WAITING_CLAIM);
    CardOfDay(1)->OnClickClaim();
    EXPECT_EQ(Data::DailyRewardEventCurrent(), 1);
    EXPECT_EQ(Data::CoinTotal(), coins);
}

TEST_F(SeasonalPopup, AClaimAfterTheWindowClosedIsRefused) {
    catalog->DailyRewards = Calendar(14);
    // Sets up one day claimed on the evening's previous date, which makes the second day claimable
    // without going through a first claim.
    Data::SetDailyRewardEventCurrent(1);
    Data::SetLastTimeClaimDailyEvent("2027-01-30T10:00:00");
    popup = Show();
    ASSERT_EQ(Shows(*CardOfDay(1)), StateClaimDailyEvent::CAN_CLAIM);
    // The window closed while the popup stood open: nothing is paid.
    config->SeasonalEventEnd = "2027-01-31T19:00:00";
    const int32_t coins = Data::CoinTotal();
    // The card was drawn while the window was open and still offers its button. The clock stands
    // at 20:00, an hour past the new end, so the press has to check the window for itself.
    CardOfDay(1)->OnClickClaim();
    EXPECT_EQ(Data::CoinTotal(), coins);
    EXPECT_EQ(Data::DailyRewardEventCurrent(), 1);
    EXPECT_NE(Shows(*CardOfDay(1)), StateClaimDailyEvent::CLAIMED);
}

TEST_F(SeasonalPopup, ASkinDayUnlocksTheSkinWithoutWearingIt) {
    catalog->DailyRewards = Calendar(14, {{6, 20}});
    // A reference into the catalog, so the check after the claim reads the same record's state
    // anew.
    const SkinData& skin = ResourcesController::Hero->SkinDatas.at(20);
    ASSERT_FALSE(skin.IsUnlocked());
    const std::string worn = Data::CurrentSkinHero();
    // Six days are done and the last claim was the day before, so the skin day at index 6 is the
    // one open.
    Data::SetDailyRewardEventCurrent(6);
    Data::SetLastTimeClaimDailyEvent("2027-01-30T10:00:00");
    popup = Show();
    DailyRewardEventItem* seventh = Week(0)->itemDay7.Get();
    ASSERT_TRUE(seventh->gameObject().activeSelf());
    EXPECT_EQ(seventh->_day, 6);
    EXPECT_TRUE(seventh->textHero->gameObject().activeSelf());
    EXPECT_FALSE(seventh->coinIcon->activeSelf());
    const int32_t coins = Data::CoinTotal();
    seventh->OnClickClaim();
    EXPECT_TRUE(skin.IsUnlocked());
    // Unlike a gift, a calendar skin is only unlocked. The day carries no coins, so that total
    // stays put and just its 5 candies are added.
    EXPECT_EQ(Data::CurrentSkinHero(), worn);
    EXPECT_EQ(Data::CoinTotal(), coins);
    EXPECT_EQ(Data::SeasonalCandyTotal(), 5);
    EXPECT_EQ(Data::DailyRewardEventCurrent(), 7);
}

TEST_F(SeasonalPopup, TheTabsShowOnePanelAndCheckItsToggle) {
    catalog->DailyRewards = Calendar(14);
    popup = Show();
    EXPECT_TRUE(popup->tapEvent->activeSelf());
    EXPECT_FALSE(popup->tapGift->activeSelf());
    EXPECT_TRUE(popup->btnEvent->isCheck());
    EXPECT_FALSE(popup->btnGift->isCheck());
    popup->onClickGift();
    EXPECT_TRUE(popup->tapGift->activeSelf());
    EXPECT_FALSE(popup->tapEvent->activeSelf());
    EXPECT_TRUE(popup->btnGift->isCheck());
    EXPECT_FALSE(popup->btnEvent->isCheck());
    // The popup closes on the gift tab here, so a remembered tab would show up in the next check.
    Reopen();
    EXPECT_TRUE(popup->tapEvent->activeSelf()) << "each showing opens on the calendar";
}

TEST_F(SeasonalPopup, GiftCardsOpenWithTheCandiesAndKeepTheirClaimsWhenReopened) {
    catalog->DailyRewards = Calendar(14);
    // Five candies are exactly what the first gift needs, so this one claim opens it.
    catalog->DailyRewards[0] = Day(0, 5);
    popup = Show();
    popup->onClickGift();
    Seconds(0.1);
    ASSERT_TRUE(Gift(0)->gameObject().activeSelf());
    // The panel has more cards than the catalog has rewards, and the spare ones are hidden.
    EXPECT_FALSE(Gift(2)->gameObject().activeSelf()) << "no reward for the third card";
    EXPECT_EQ(Gift(0)->textSock->text, "5");
    EXPECT_EQ(Gift(0)->_stateClaim, StateClaimDailyEvent::WAITING_CLAIM);
    Gift(0)->OnClickClaim();
    // A gift's claim is stored under its own key, made of the reward's name and a fixed suffix, so
    // gifts are tracked separately from the calendar's day index.
    EXPECT_FALSE(Data::GetBool(std::string("GIFT_A") + Constants::EVENT_COLLECT_CLAIMED, false)) << "not yet earned";

    popup->onClickEvent();
    CardOfDay(0)->OnClickClaim();
    ASSERT_EQ(Data::SeasonalCandyTotal(), 5);
    // Coming back to the tab has to read the new candy total; the card was drawn as waiting
    // before.
    popup->onClickGift();
    Seconds(0.1);
    EXPECT_EQ(Gift(0)->_stateClaim, StateClaimDailyEvent::CAN_CLAIM);
    EXPECT_TRUE(Gift(0)->claimActiveButton->activeSelf());
    EXPECT_EQ(Gift(1)->_stateClaim, StateClaimDailyEvent::WAITING_CLAIM) << "60 candies";

    int claims = 0;
    // Subscribed after the calendar claim, which raises the same event, so the count covers gift
    // claims alone.
    EventController::DailyEventClaim.Add([&] { ++claims; });
    Gift(0)->OnClickClaim();
    const SkinData& hero = ResourcesController::Hero->SkinDatas.at(23);
    EXPECT_TRUE(hero.IsUnlocked());
    EXPECT_EQ(Data::CurrentSkinHero(), hero.SkinName) << "the gift is worn";
    EXPECT_EQ(Data::currentSkinHeroId(), hero.Id);
    EXPECT_EQ(claims, 1);

    Reopen();
    popup->onClickGift();
    Seconds(0.1);
    EXPECT_EQ(Gift(0)->_stateClaim, StateClaimDailyEvent::CLAIMED) << "re-opening never resets a claim";
    EXPECT_TRUE(Gift(0)->doneIcon->activeSelf());
    // Another press on a claimed gift is ignored: no second event is raised.
    Gift(0)->OnClickClaim();
    EXPECT_EQ(claims, 1);
}

TEST_F(SeasonalPopup, APrincessGiftDressesThePrincess) {
    catalog->DailyRewards = Calendar(14);
    // Puts the total straight at the 60 candies the second gift needs, without claiming any days.
    Data::SetSeasonalCandyTotal(60);
    popup = Show();
    popup->onClickGift();
    Seconds(0.1);
    ASSERT_EQ(Gift(1)->_stateClaim, StateClaimDailyEvent::CAN_CLAIM);
    // Remembered so that the end of the test can show the hero's outfit left alone by a princess
    // gift.
    const std::string hero = Data::CurrentSkinHero();
    Gift(1)->OnClickClaim();
    const SkinData& princess = ResourcesController::Princess->SkinDatas.at(7);
    EXPECT_TRUE(princess.IsUnlocked());
    EXPECT_EQ(Data::CurrentSkinPrincess(), princess.SkinName);
    EXPECT_EQ(Data::CurrentSkinHero(), hero);
}

}  // namespace
}  // namespace lf::test
