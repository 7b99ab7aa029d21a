/*
 * Tests the skin screens: how a catalog becomes rows of cells, which control a locked skin shows,
 * and how wearing, buying and ad rewards change the stored data. Most tests build a small catalog
 * in code and pass it to a helper that publishes it, makes the popups and returns the open screen;
 * they then press cells and read widgets and Data. The catalog stays shared with the test, so
 * records can change behind a drawn screen. The last test covers the head piece that follows the
 * worn skin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RescuePartyWindow.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Skin.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/SkinResources.h"
#include "game/core/SubjectSkinChange.h"
#include "game/home/CurrentSkin.h"
#include "game/home/SkinPopup.h"
#include "tests/game/ui/popup_fixture.h"

namespace lf {
namespace {

// The display name is built from the id, so Skin("Hero3", "S2", ...) is shown as "Name of S2" and
// cannot be mixed up with its skin name. A coin value of 0 means no price.
SkinData Skin(const std::string& name, const std::string& id, SkinType type, int coin = 0) {
    SkinData d;
    d.SkinName = name;
    d.Id = id;
    d.Name = "Name of " + id;
    d.SkinType = type;
    d.Coin = coin;
    return d;
}

std::shared_ptr<SkinResources> Catalog(std::vector<SkinData> skins) {
    auto c = std::make_shared<SkinResources>();
    c->skeletonDataAsset = "skeletons/Hero.json";
    // The first skin is the default. It has to be read before the move below empties the list, and
    // an empty catalog has no first entry to read.
    c->skinNameDefault = skins.empty() ? "" : skins.front().SkinName;
    c->SkinDatas = std::move(skins);
    return c;
}

// Skin i is named Hero<i>, has the id S<i> and costs 100 * i, so a test can tell the order of
// cells from their ids.
std::shared_ptr<SkinResources> Numbered(int count) {
    std::vector<SkinData> skins;
    for (int i = 1; i <= count; ++i)
        skins.push_back(Skin("Hero" + std::to_string(i), "S" + std::to_string(i), SkinType::Coin, 100 * i));
    return Catalog(skins);
}

// Tests here swap the process-wide hero and princess catalogs, so the fixture keeps the ones it
// found and puts them back.
class SkinPopupTest : public test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Read after the base SetUp, so what is saved is the state that the base leaves behind.
        _hero = ResourcesController::Hero;
        _princess = ResourcesController::Princess;
    }
    void TearDown() override {
        // Restored before the base TearDown, so that it meets the same catalogs it set up with.
        ResourcesController::Hero = _hero;
        ResourcesController::Princess = _princess;
        PopupFixture::TearDown();
    }
    // Publishes the catalogs, makes the controller and shows the screen.
    SkinPopup* Open(std::shared_ptr<SkinResources> hero, std::shared_ptr<SkinResources> princess = nullptr,
                    EUnitType kind = EUnitType::Hero) {
        // Both catalogs are set before the popups are made, because both screens are made here
        // whichever one is shown. A test that doesn't care about the princess gets two numbered
        // skins.
        ResourcesController::Hero = hero;
        ResourcesController::Princess = princess ? princess : Numbered(2);
        popups = MakePopups({SkinPopup::Template(EUnitType::Hero), SkinPopup::Template(EUnitType::Princess)});
        Seconds(0.05);
        // The princess screen is a type of its own, so it has to be shown and fetched by that
        // type, though it is handed back as a SkinPopup.
        if (kind == EUnitType::Princess) popups->Show<SkinPrincessPopup>();
        else popups->Show<SkinPopup>();
        Seconds(0.5);
        SkinPopup* p = kind == EUnitType::Princess ? popups->Get<SkinPrincessPopup>() : popups->Get<SkinPopup>();
        // ASSERT_NE cannot be used in a function that returns a value, so this only records the
        // failure and each caller asserts again before using the pointer.
        EXPECT_NE(p, nullptr);
        return p;
    }
    // Looks up by id because two records may share a skin name. A missing cell is recorded as a
    // failure and gives null.
    static SkinItem* Cell(SkinPopup* p, const std::string& id) {
        for (SkinItem* i : p->Items())
            if (i->skinData && i->skinData->Id == id) return i;
        ADD_FAILURE() << "no cell " << id;
        return nullptr;
    }
    // The names of the cell's shown controls and marks.
    static std::vector<std::string> Shown(SkinItem* i) {
        // Returns object names, with the unlock buttons first and the marks after them. A test
        // that expects one name therefore also proves that the worn and selected marks are off.
        std::vector<std::string> out;
        // The braces hold addresses of handles of one type, which lets a single loop check them
        // all; an empty handle is skipped.
        for (auto* b : {&i->buttonBuy, &i->buttonDisableBuy, &i->buttonAds, &i->buttonDailyReward,
                        &i->buttonFacebook, &i->buttonAchievement, &i->buttonGiftcode, &i->buttonRescueParty,
                        &i->buttonTG, &i->buttonTGLuckySpin})
            if (b->Get() && (*b)->gameObject().activeSelf()) out.push_back((*b)->gameObject().name);
        for (auto* o : {&i->eventRoute, &i->dockActive, &i->usedLabel, &i->fx})
            if (o->Get() && (*o)->activeSelf()) out.push_back((*o)->name);
        return out;
    }
    // Kept so that a test can show the screen a second time through the same controller.
    PopupController* popups = nullptr;

private:
    std::shared_ptr<SkinResources> _hero, _princess;
};

// --- building -------------------------------------------------------------------

struct RowsCase {
    // The catalog size, and the number of cells expected in each row from the top.
    int skins;
    std::vector<int> rows;
};

class SkinRowsTest : public SkinPopupTest, public ::testing::WithParamInterface<RowsCase> {};

// Seven skins should give rows of 3, 3 and 1. The running index carries on from row to row, so the
// ids prove that the cells follow the catalog's order as well as its size.
TEST_P(SkinRowsTest, TheCatalogFillsRowsOfThreeInOrder) {
    SkinPopup* p = Open(Numbered(GetParam().skins));
    ASSERT_NE(p, nullptr);
    std::vector<int> rows;
    int index = 1;
    for (auto& r : p->skinRows) {
        rows.push_back(static_cast<int>(r->skinItems.size()));
        for (auto& item : r->skinItems) EXPECT_EQ(item->skinData->Id, "S" + std::to_string(index++));
    }
    EXPECT_EQ(rows, GetParam().rows);
    // Built once: showing again adds nothing.
    p->Close();
    Seconds(0.3);
    popups->Show<SkinPopup>();
    Seconds(0.5);
    // The same popup object is read after it was closed and shown again; rows built a second time
    // would double this number.
    EXPECT_EQ(p->skinRows.size(), GetParam().rows.size());
}

// Covers full rows, a last row of one and of two, and an empty catalog, which makes no row at all
// instead of an empty one.
INSTANTIATE_TEST_SUITE_P(Catalogs, SkinRowsTest,
                         ::testing::Values(RowsCase{7, {3, 3, 1}}, RowsCase{6, {3, 3}}, RowsCase{1, {1}},
                                           RowsCase{8, {3, 3, 2}}, RowsCase{0, {}}),
                         [](const auto& info) { return "Skins" + std::to_string(info.param.skins); });

TEST_F(SkinPopupTest, ThePrincessScreenListsThePrincessCatalogAndWearsHers) {
    auto princess = Catalog({Skin("Princess1", "P1", SkinType::Coin), Skin("Princess2", "P2", SkinType::Coin, 10)});
    // The catalogs differ in size, 4 heroes against 2 princesses, so the cell count shows which
    // one the screen has read.
    SkinPopup* p = Open(Numbered(4), princess, EUnitType::Princess);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Items().size(), 2u);
    // Unlocked after the cells were drawn, so the tap has to read the record's present state to
    // put the skin on.
    princess->SkinDatas[1].SetIsUnlocked(true);
    Cell(p, "P2")->OnClick();
    EXPECT_EQ(Data::CurrentSkinPrincess(), "Princess2");
    EXPECT_EQ(Data::currentSkinHeroId(), "");  // the hero's id is not touched
}

// --- the unlock control of each kind ------------------------------------------

struct ControlCase {
    SkinType type;
    int coin;
    int coins;      // coin total
    bool unlocked;
    std::string shown;  // the one control shown, or "" for none
};

class SkinControlTest : public SkinPopupTest, public ::testing::WithParamInterface<ControlCase> {};

// The skin under test comes second, behind a plain first one that serves as the catalog's default,
// which keeps the worn mark off the cell being checked.
TEST_P(SkinControlTest, ALockedSkinShowsTheOneControlItsKindAllows) {
    // Held in a local for the whole test, since the screen is opened further down.
    const auto over = test::RescuePartyWindow::Over();  // the rescue-party route shows only while it runs
    const ControlCase& c = GetParam();
    Data::SetCoinTotal(c.coins);
    auto cat = Catalog({Skin("Hero1", "S1", SkinType::Coin), Skin("Hero2", "S2", c.type, c.coin)});
    // The ad fields are filled for every kind, so their presence alone must not bring up the ads
    // button.
    cat->SkinDatas[1].nameads = "ADS_S2";
    cat->SkinDatas[1].adcounter = 3;
    cat->SkinDatas[1].SetIsUnlocked(c.unlocked);
    SkinPopup* p = Open(cat);
    ASSERT_NE(p, nullptr);
    std::vector<std::string> expected;
    // An owned skin has no control, so an empty name has to become an empty list and not a list
    // holding an empty name.
    if (!c.shown.empty()) expected.push_back(c.shown);
    EXPECT_EQ(Shown(Cell(p, "S2")), expected) << ToString(c.type);
}

// Coins equal to the price are enough, and one fewer gives the disabled button. With the event
// over, a rescue-party skin priced at 800 is sold like a coin skin, while one priced at 0 keeps
// its event sign; otherwise it would cost nothing. Kinds tied to other events show that sign too,
// until the skin is owned.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SkinControlTest,
    ::testing::Values(ControlCase{SkinType::Coin, 1000, 1000, false, "buttonBuy"},
                      ControlCase{SkinType::Coin, 1000, 999, false, "buttonDisableBuy"},
                      ControlCase{SkinType::Coin, 1000, 5000, true, ""},
                      ControlCase{SkinType::Ads, 0, 0, false, "buttonAds"},
                      ControlCase{SkinType::Facebook, 0, 0, false, "buttonFacebook"},
                      ControlCase{SkinType::Achievement, 0, 0, false, "buttonAchievement"},
                      ControlCase{SkinType::Giftcode, 0, 0, false, "buttonGiftcode"},
                      // The rescue party ended long ago: its skins are sold for coins.
                      ControlCase{SkinType::RescueParty, 800, 800, false, "buttonBuy"},
                      // ...but one without a price (the top-100 reward) is not given away.
                      ControlCase{SkinType::RescueParty, 0, 800, false, "eventRoute"},
                      ControlCase{SkinType::TGLuckySpin, 0, 0, false, "eventRoute"},
                      ControlCase{SkinType::ThanksGiving, 0, 0, false, "eventRoute"},
                      ControlCase{SkinType::Noel, 0, 0, false, "eventRoute"},
                      ControlCase{SkinType::Noel, 0, 0, true, ""}),
    [](const auto& info) {
        // Test names have to be unique. The two rescue-party cases agree in kind, lock and coins,
        // so the index at the end is what tells them apart.
        const ControlCase& c = info.param;
        return std::string(ToString(c.type)) + (c.unlocked ? "Owned" : "Locked") + std::to_string(c.coins) + "Coins" +
               std::to_string(info.index);
    });

// The watches so far are stored under the record's own `nameads` key, while the target comes from
// `adcounter`: 2 stored against 3 needed reads "2/3".
TEST_F(SkinPopupTest, TheAdsLabelCountsTheStoredWatchesAgainstTheTarget) {
    auto cat = Catalog({Skin("Hero1", "S1", SkinType::Coin), Skin("Hero2", "S2", SkinType::Ads)});
    cat->SkinDatas[1].nameads = "ADS_S2";
    cat->SkinDatas[1].adcounter = 3;
    Data::SetInt("ADS_S2", 2);
    SkinPopup* p = Open(cat);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Cell(p, "S2")->adcounter->text, "Watch Ads 2/3");
}

// --- worn mark, tapping, buying ----------------------------------------------------

TEST_F(SkinPopupTest, AnEmptyStoredIdMarksEveryCellOfTheWornNameAndASetIdOnlyItsOwn) {
    // Two records share a skin name (a re-issued skin): the id tells them apart.
    auto cat = Catalog({Skin("Hero1", "S1", SkinType::Coin), Skin("Hero2", "S2", SkinType::Coin),
                        Skin("Hero2", "S3", SkinType::Coin)});
    // Only the name is stored at first, so it alone decides and both Hero2 records carry the mark.
    // Once an id is stored the id decides.
    Data::SetCurrentSkinHero("Hero2");
    SkinPopup* p = Open(cat);
    ASSERT_NE(p, nullptr);
    auto used = [&](const char* id) { return Cell(p, id)->usedLabel->activeSelf(); };
    EXPECT_FALSE(used("S1"));
    EXPECT_TRUE(used("S2"));
    EXPECT_TRUE(used("S3"));
    Data::SetCurrentSkinHeroId("S3");
    // Draws the marks again after the stored id has changed.
    p->Reset();
    EXPECT_FALSE(used("S2"));
    EXPECT_TRUE(used("S3"));
    EXPECT_TRUE(Cell(p, "S3")->dockActive->activeSelf());
}

// Two marks move separately: the dock follows the tapped cell and the used label follows the worn
// skin. A tap on a locked skin moves the dock, the name and the figure, and leaves the stored skin
// as it was.
TEST_F(SkinPopupTest, TappingALockedSkinPreviewsItButWearsNothing) {
    auto cat = Catalog({Skin("Hero1", "S1", SkinType::Coin), Skin("Hero3", "S2", SkinType::Coin, 500)});
    cat->SkinDatas[0].SetIsUnlocked(true);
    Data::SetCurrentSkinHero("Hero1");
    SkinPopup* p = Open(cat);
    ASSERT_NE(p, nullptr);
    Cell(p, "S2")->OnClick();
    EXPECT_EQ(Data::CurrentSkinHero(), "Hero1");
    EXPECT_TRUE(Cell(p, "S1")->usedLabel->activeSelf());
    EXPECT_FALSE(Cell(p, "S2")->usedLabel->activeSelf());
    EXPECT_TRUE(Cell(p, "S2")->dockActive->activeSelf());
    EXPECT_FALSE(Cell(p, "S1")->dockActive->activeSelf());
    EXPECT_EQ(p->characterName->text, "Name of S2");
    ASSERT_TRUE(p->character.Get());
    // The figure's skin is compared only when its skeleton has loaded and a skin is set on it; the
    // label and mark checks above hold either way.
    if (Skeleton* s = p->character->skeleton(); s && s->skin()) {
        EXPECT_EQ(s->skin()->name(), "Hero3");
    }
    // Tapping an owned one wears it.
    Cell(p, "S1")->OnClick();
    EXPECT_EQ(Data::currentSkinHeroId(), "S1");
}

TEST_F(SkinPopupTest, BuyingAtExactlyThePriceLeavesNothingAndWearsTheSkinOnce) {
    Data::SetCoinTotal(500);
    auto cat = Catalog({Skin("Hero1", "S1", SkinType::Coin), Skin("Hero3", "S2", SkinType::Coin, 500)});
    SkinPopup* p = Open(cat);
    ASSERT_NE(p, nullptr);
    SkinItem* cell = Cell(p, "S2");
    // The price of 500 takes the whole total, to exactly 0. The same press unlocks the skin,
    // stores its name and id and moves the used label.
    cell->OnClickButtonBuy();
    EXPECT_EQ(Data::CoinTotal(), 0);
    EXPECT_TRUE(cat->SkinDatas[1].IsUnlocked());
    EXPECT_EQ(Data::CurrentSkinHero(), "Hero3");
    EXPECT_EQ(Data::currentSkinHeroId(), "S2");
    EXPECT_TRUE(cell->usedLabel->activeSelf());
    // A second press (a stale button) pays nothing more.
    Data::SetCoinTotal(700);
    // The total is high enough for a second sale at 500, so only the skin's being owned can stop
    // it.
    cell->OnClickButtonBuy();
    EXPECT_EQ(Data::CoinTotal(), 700);
}

TEST_F(SkinPopupTest, TheCoinsAreCheckedAgainAtThePress) {
    Data::SetCoinTotal(500);
    auto cat = Catalog({Skin("Hero1", "S1", SkinType::Coin), Skin("Hero3", "S2", SkinType::Coin, 500)});
    SkinPopup* p = Open(cat);
    ASSERT_NE(p, nullptr);
    SkinItem* cell = Cell(p, "S2");
    // Shows that the screen was drawn with the buy button, so the refusal below comes from the
    // press and not from a hidden control.
    ASSERT_TRUE(cell->buttonBuy->gameObject().activeSelf());
    Data::SetCoinTotal(499);  // spent elsewhere while the screen was drawn
    cell->OnClickButtonBuy();
    EXPECT_EQ(Data::CoinTotal(), 499);
    EXPECT_FALSE(cat->SkinDatas[1].IsUnlocked());
    // The refused press also redraws the cell, which trades the buy button for its disabled form.
    EXPECT_TRUE(cell->buttonDisableBuy->gameObject().activeSelf());
    EXPECT_FALSE(cell->buttonBuy->gameObject().activeSelf());
}

// The unlock happens in the record alone and the drawn cell does not notice. The event is what
// makes the open screen look again.
TEST_F(SkinPopupTest, SkinPopupResetedRefreshesTheCells) {
    auto cat = Catalog({Skin("Hero1", "S1", SkinType::Coin), Skin("Hero3", "S2", SkinType::Achievement)});
    SkinPopup* p = Open(cat);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Cell(p, "S2")->buttonAchievement->gameObject().activeSelf());
    cat->SkinDatas[1].SetIsUnlocked(true);  // an achievement gift elsewhere
    EventController::SkinPopupReseted.Invoke();
    EXPECT_FALSE(Cell(p, "S2")->buttonAchievement->gameObject().activeSelf());
}

// --- the ads route's guards ---------------------------------------------------------

TEST_F(SkinPopupTest, ARewardThisCellDidNotAskForPaysNothing) {
    auto cat = Catalog({Skin("Hero1", "S1", SkinType::Coin), Skin("Hero3", "S2", SkinType::Ads)});
    cat->SkinDatas[1].nameads = "ADS_S2";
    // A single watch is enough here, so one reward counted by mistake would unlock the skin and be
    // seen.
    cat->SkinDatas[1].adcounter = 1;
    SkinPopup* p = Open(cat);
    ASSERT_NE(p, nullptr);
    // A stale flag from a video closed early elsewhere, then some other reward.
    AdsController::UnlockSkinVideo = true;
    // The shared flag says that some skin video was asked for, not which cell asked. The cell has
    // to go by its own request, and this one made none, so neither the watch count nor the lock
    // may change.
    Cell(p, "S2")->AfterVideoUpdateadunit();
    EXPECT_EQ(Data::GetInt("ADS_S2", 0), 0);
    EXPECT_FALSE(cat->SkinDatas[1].IsUnlocked());
}

TEST_F(SkinPopupTest, WithoutInternetOrWhileAnotherAdIsPendingTheAdsButtonDoesNothing) {
    auto cat = Catalog({Skin("Hero1", "S1", SkinType::Coin), Skin("Hero3", "S2", SkinType::Ads)});
    cat->SkinDatas[1].nameads = "ADS_S2";
    cat->SkinDatas[1].adcounter = 1;
    SkinPopup* p = Open(cat);
    ASSERT_NE(p, nullptr);
    // The ads route needs a controller in the scene; the short step lets it start before the first
    // press.
    GameObject::Create("AdsController")->AddComponent<AdsController>();
    Seconds(0.05);
    SkinItem* cell = Cell(p, "S2");
    // The three presses take the guards one at a time: first offline, then online with another ad
    // pending, then with both obstacles gone but no ad to play.
    Network::SetOverride(false);
    cell->OnClickButtonAds();
    EXPECT_FALSE(AdsController::UnlockSkinVideo);
    // The shared flag and the cell's own wait are both checked, since either one left set could
    // let a later reward count for this cell.
    EXPECT_FALSE(cell->AwaitingReward());
    Network::SetOverride(true);
    AdsController::addwaiter = true;
    cell->OnClickButtonAds();
    EXPECT_FALSE(AdsController::UnlockSkinVideo);
    EXPECT_FALSE(cell->AwaitingReward());
    // Free, but no ad is loaded (no network installed): the button is free again at once.
    AdsController::addwaiter = false;
    // This press gets past both guards, so it shows that a request which finds no ad takes back
    // the flags it raised and counts no watch.
    cell->OnClickButtonAds();
    EXPECT_FALSE(AdsController::addwaiter);
    EXPECT_FALSE(AdsController::UnlockSkinVideo);
    EXPECT_EQ(Data::GetInt("ADS_S2", 0), 0);
}

// --- the head piece -------------------------------------------------------------------

TEST_F(SkinPopupTest, TheHeadPieceFollowsTheWornSkinAndDropsWithoutOne) {
    auto cat = Catalog({Skin("Hero1", "S1", SkinType::Coin), Skin("Hero4", "S4", SkinType::Coin)});
    // Only the second skin has a head piece; the first names none, which is the case where the
    // head has to disappear.
    cat->SkinDatas[1].FeatureHead = "HeadSamurai";
    ResourcesController::Hero = cat;
    // Declared outside the block because the objects are used after the build scope has closed.
    GameObject* figure = nullptr;
    GameObject* headObj = nullptr;
    SkeletonGraphic* head = nullptr;
    FeatureHeadSkin* feature = nullptr;
    {
        // The whole figure is put together inside one scope, so the links to the head and the
        // character are set before the frames below run.
        World::BuildScope scope;
        figure = GameObject::Create("Hero");
        auto* skel = figure->AddComponent<SkeletonGraphic>();
        figure->AddComponent<SubjectSkinChange>();
        headObj = GameObject::Create("Head", figure);
        head = headObj->AddComponent<SkeletonGraphic>();
        feature = figure->AddComponent<FeatureHeadSkin>();
        feature->skeleton = head;
        auto* current = figure->AddComponent<CurrentSkin>();
        current->character = skel;
    }
    // The id is stored before the name here and in the later changes, so that it already fits when
    // the name changes.
    Data::SetCurrentSkinHeroId("S4");
    Data::SetCurrentSkinHero("Hero4");
    Seconds(0.05);
    EXPECT_TRUE(headObj->activeSelf());
    // The head takes its skin from the worn record's FeatureHead, not from the worn skin's own
    // name.
    EXPECT_EQ(head->initialSkinName, "HeadSamurai");
    // A change of the worn skin reaches the head piece through the store's event.
    Data::SetCurrentSkinHeroId("S1");
    Data::SetCurrentSkinHero("Hero1");
    // Checked without stepping a frame, so the event has to reach the head piece within the call
    // that stores the skin.
    EXPECT_FALSE(headObj->activeSelf());
    Data::SetCurrentSkinHeroId("S4");
    Data::SetCurrentSkinHero("Hero4");
    EXPECT_TRUE(headObj->activeSelf());
    // Unsubscribed, it no longer follows.
    feature->Unsubscribe();
    // The same change hid the head a moment ago. That it now stays visible shows that the event no
    // longer reaches it.
    Data::SetCurrentSkinHeroId("S1");
    Data::SetCurrentSkinHero("Hero1");
    EXPECT_TRUE(headObj->activeSelf());
}

}  // namespace
}  // namespace lf
