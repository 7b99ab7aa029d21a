/*
 * Puts the home side's small dialogs on a popup controller, calls their click handlers directly,
 * and reads the outcome back from Data, the skin catalog, the language in force or the widgets
 * themselves. SmallPopups prepares catalogs and English text before a test and drops them
 * afterwards. The popup tests build their templates with MakePopups, step a frame, and open a
 * dialog with Show, which also runs the engine for a moment so that the checks see the popup after
 * its showing. DebugFields runs the same fixture over a table of typed texts, while the registry
 * test inspects the template list without a fixture.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/i18n/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/CatalogSet.h"
#include "game/core/Data.h"
#include "game/core/GameLocalization.h"
#include "game/core/SkinResources.h"
#include "game/home/SettingsPopups.h"
#include "game/ui/DebugPopup.h"
#include "game/ui/GiftPopups.h"
#include "game/ui/PopupSelectLanguage.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/SmallPopups.h"
#include "game/ui/popup_fixture.h"

namespace lf::test {
namespace {

class SmallPopups : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        PublishShippedCatalogs();
        // A fatal assertion inside a called function leaves only that function, so the result is
        // asked for here; otherwise the language setup would run on without its catalogs.
        if (HasFatalFailure()) return;
        // Texts left from earlier are dropped before Init loads the tables, and the language is
        // chosen last, once there are tables to choose from.
        Localization::Clear();
        GameLocalization::Init();
        Localization::SetCurrentLanguage("en");
    }
    void TearDown() override {
        ResourcesController::Unpublish();
        // The gift test points this at an entry of the hero catalog. Clearing it keeps the next
        // test from starting with a skin out of a catalog that was just unpublished.
        Data::SkinGift = nullptr;
        Localization::Clear();
        PopupFixture::TearDown();
    }
    // Opens a popup by its registered name and runs 0.3 seconds before returning. The payload
    // travels as std::any, which keeps the exact type, so a text has to be passed as a
    // std::string; without an argument the popup gets an empty any.
    void Show(PopupController* pc, std::string_view name, std::any data = {}) {
        pc->ShowNamed(name, std::move(data), ShowAction::DoNothing);
        Seconds(0.3);
    }
};

TEST_F(SmallPopups, TheUpdateTickShowsWhileDontShowAgainIsSet) {
    auto* pc = MakePopups({NewUpdatePopup::Template()});
    engine->StepFrames(1);
    auto* p = pc->Get<NewUpdatePopup>();
    ASSERT_TRUE(p);
    // Each pass writes its own starting value, so the second does not lean on the first. With
    // false stored, the tick starts hidden, the click stores true and the tick appears; with true
    // stored, the same steps run the other way.
    for (bool stored : {false, true}) {
        Data::SetDontShowUpdateAgain(stored);
        Show(pc, "NewUpdatePopup");
        EXPECT_EQ(p->checkIcon->activeSelf(), stored);
        p->OnClickCheckButton();
        EXPECT_EQ(Data::DontShowUpdateAgain(), !stored);
        EXPECT_EQ(p->checkIcon->activeSelf(), !stored) << "the box refreshes its tick";
        // Closing matters for the second pass: the popup must go through a new showing to pick up
        // the value stored at the top of the loop.
        p->Close();
        Seconds(0.1);
    }
}

TEST_F(SmallPopups, TheNoticeShowsTheTextItIsGiven) {
    auto* pc = MakePopups({NotificationPopup::Template()});
    engine->StepFrames(1);
    Show(pc, "NotificationPopup", std::string("The backup was saved."));
    EXPECT_EQ(pc->Get<NotificationPopup>()->txtMessage->text, "The backup was saved.");
    pc->DismissAll();
    Show(pc, "NotificationPopup", 42);  // not a text: an empty notice, not a crash
    // The previous showing left a message in this label, so an empty text also proves that a
    // payload of the wrong type does not leave the old message standing.
    EXPECT_EQ(pc->Get<NotificationPopup>()->txtMessage->text, "");
}

TEST_F(SmallPopups, TheProgressGiftSkinIsOwnedOnShowAndClaimWearsIt) {
    auto* pc = MakePopups({GiftPopup::Template()});
    engine->StepFrames(1);
    SkinResources* hero = ResourcesController::Hero.get();
    ASSERT_TRUE(hero);
    std::vector<SkinData*> coins = hero->SkinsCoin();
    // Two different skins are needed, because the first half already makes coins[0] owned and
    // could not show a second time that ownership is granted.
    ASSERT_GE(coins.size(), 2u);
    const std::string before = Data::CurrentSkinHero();
    // Closed without claiming: the skin stays the player's, the worn one is unchanged.
    Data::SkinGift = coins[0];
    // SkinGift has to be set before the popup opens, since the showing itself hands the skin over.
    // The check that follows comes before any click.
    Show(pc, "GiftPopup");
    EXPECT_TRUE(coins[0]->IsUnlocked());
    pc->Get<GiftPopup>()->Close();
    EXPECT_TRUE(coins[0]->IsUnlocked());
    EXPECT_EQ(Data::CurrentSkinHero(), before);
    // Claimed: worn as well.
    Data::SkinGift = coins[1];
    Show(pc, "GiftPopup");
    pc->Get<GiftPopup>()->OnClickClaim();
    EXPECT_TRUE(coins[1]->IsUnlocked());
    // The worn skin is kept both by name and by id, so a claim must update the two together.
    EXPECT_EQ(Data::CurrentSkinHero(), coins[1]->SkinName);
    EXPECT_EQ(Data::currentSkinHeroId(), coins[1]->Id);
    EXPECT_TRUE(pc->Stack().empty());
}

TEST_F(SmallPopups, TheRightGiftCodeLeadsToTheGiftAndClaimMakesItWornAndOwned) {
    // The fixture catalog's gift code is known; the shipped one is a secret.
    ResourcesController::Hero = SkinResources::Load(std::string(LF_FIXTURE_DIR) + "/catalogs/small_skins.json");
    auto* pc = MakePopups({GiftcodePopup::Template(), GiftcodeGiftPopup::Template()});
    engine->StepFrames(1);
    auto* entry = pc->Get<GiftcodePopup>();
    Show(pc, "GiftcodePopup");
    int reseted = 0;
    // Listening starts before the code is typed, so the final count of one covers entry, gift and
    // claim together.
    EventController::SkinPopupReseted.Add([&] { ++reseted; });
    entry->input->SetText("testcode0001");
    // The field turns lower case into capitals as the text is set, so a player may type the code
    // either way.
    EXPECT_EQ(entry->input->text(), "TESTCODE0001");
    EXPECT_FALSE(entry->useButtonDeactive->activeSelf());
    entry->OnClickUseButton();
    Seconds(0.3);
    // One popup on the stack means the gift took the place of the entry dialog instead of opening
    // over it.
    ASSERT_EQ(pc->Stack().size(), 1u);
    EXPECT_EQ(pc->GetTopPopup()->gameObject().name, "GiftcodeGiftPopup");
    SkinData* gift = ResourcesController::Hero->SkinGiftcode();
    // This differs from GiftPopup, where showing is enough to own the skin: here ownership and
    // wearing both wait for the claim.
    EXPECT_FALSE(gift->IsUnlocked()) << "nothing is handed out before the claim";
    pc->Get<GiftcodeGiftPopup>()->OnClickClaimButton();
    EXPECT_TRUE(gift->IsUnlocked());
    EXPECT_EQ(Data::CurrentSkinHero(), "Gift");
    EXPECT_EQ(Data::currentSkinHeroId(), "T_GIFT");
    EXPECT_EQ(reseted, 1);
}

TEST_F(SmallPopups, WithNoToggleForTheLanguageInForceTheChooserHoldsNothing) {
    auto* pc = MakePopups({PopupSelectLanguage::Template()});  // toggles for the languages loaded now
    engine->StepFrames(1);
    auto* chooser = pc->Get<PopupSelectLanguage>();
    // No toggle stands for English any more.
    auto toggles = chooser->gameObject().GetComponentsInChildren<LanguageToggle>(true);
    ASSERT_GE(toggles.size(), 2u);
    Localization::SetCurrentLanguage("en");
    // Renaming the toggle's language, with the popup already built, leaves English in force but
    // without a toggle to match it.
    for (auto* t : toggles)
        if (t->language == "en") t->language = "en-gone";
    Show(pc, "PopupSelectLanguage");
    Seconds(0.2);
    // Had the chooser fallen back to some other toggle, switching it on would have changed the
    // language as a preview.
    EXPECT_EQ(Localization::CurrentLanguageCode(), "en") << "the first toggle was not previewed";
    for (auto& t : chooser->tgLanguage) EXPECT_FALSE(t->isOn());
    // Confirming with nothing chosen must still close the popup and leave the language alone.
    chooser->SelectLanguage();
    EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
    EXPECT_TRUE(pc->Stack().empty());
}

// Texts typed into the coin and level fields, with the totals expected after OK. The test starts
// from 7 coins and level 3, so those two numbers in a row mean that the text was refused and the
// old value kept.
struct DebugCase {
    const char* coins;
    const char* level;
    int32_t wantCoins;
    int32_t wantLevel;
};

class DebugFields : public SmallPopups, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(DebugFields, TakeOnlyWholeSigned32BitNumbers) {
    const DebugCase c = GetParam();
    auto* pc = MakePopups({DebugPopup::Template()});
    engine->StepFrames(1);
    // The starting values are neither zero nor equal, so a refused text can be told from one read
    // as 0, and a mix-up of the two fields would show.
    Data::SetCoinTotal(7);
    Data::SetCurrentLevel(3);
    Show(pc, "DebugPopup");
    auto* d = pc->Get<DebugPopup>();
    d->CoinInput->SetText(c.coins);
    d->LevelInput->SetText(c.level);
    d->TurkeyInput->SetText("99");
    d->OnClickOK();
    EXPECT_EQ(Data::CoinTotal(), c.wantCoins);
    EXPECT_EQ(Data::CurrentLevel(), c.wantLevel);
    // OK closes the dialog even when both texts were refused.
    EXPECT_TRUE(pc->Stack().empty());
}

// Spaces, a plus sign, a fraction and a hex prefix are all refused, as is 2147483648, one past the
// largest int32. 2147483647 is accepted for coins, while as a level it reads back as 227, so a
// large level is cut down, not refused. Below zero the fields differ: -1 leaves the 7 coins, -5
// gives level 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugFields,
    ::testing::Values(DebugCase{"1200", "12", 1200, 12}, DebugCase{"", "", 7, 3}, DebugCase{"12x", "4.5", 7, 3},
                      DebugCase{" 5", "5 ", 7, 3}, DebugCase{"2147483647", "2147483647", INT32_MAX, 227},
                      DebugCase{"2147483648", "99999999999", 7, 3}, DebugCase{"-1", "-5", 7, 0},
                      DebugCase{"0", "0", 0, 0}, DebugCase{"+3", "0x10", 7, 3}));

TEST(SettingsPopupsRegistry, TheDebugDialogIsRegisteredOnlyWhenAsked) {
    std::vector<Prefab> list;
    // The lambda holds the list by reference, so after each reassignment it searches the new
    // templates.
    auto has = [&](const char* name) {
        for (auto& p : list)
            if (p.name() == name) return true;
        return false;
    };
    list = SettingsPopupTemplates(false);
    // Names are compared exactly and popups are opened by name, so the spellings here,
    // CoomingSoonPopup included, must match the templates.
    for (const char* name : {"SettingPopup", "AccessibilityPopup", "PopupSelectLanguage", "NotificationPopup", "CoomingSoonPopup",
                             "NewUpdatePopup", "GiftcodePopup", "GiftcodeGiftPopup", "GiftPopup", "FacebookPopup",
                             "BackupPopup"})
        EXPECT_TRUE(has(name)) << name;
    EXPECT_FALSE(has("DebugPopup")) << "a release build without the developer setting";
    list = SettingsPopupTemplates(true);
    EXPECT_TRUE(has("DebugPopup"));
}


// The larger popup text: each showing sizes the popup's texts after the option,
// and a popup on screen follows a change at once.
TEST_F(SmallPopups, LargerPopupTextAppliesOnShowAndAtOnceWhileShown) {
    auto* pc = MakePopups({SettingPopup::Template(), AccessibilityPopup::Template()});
    engine->StepFrames(1);
    auto* settings = pc->Get<SettingPopup>();
    ASSERT_TRUE(settings);
    Text* title = nullptr;
    for (Text* t : settings->gameObject().GetComponentsInChildren<Text>(true))
        if (t->gameObject().name == "Title") title = t;
    ASSERT_TRUE(title);
    Show(pc, "SettingPopup");
    // Measured on a showing before the option is set; later expectations are multiples of this one
    // number.
    const float normal = title->fontSize;
    settings->Close();
    Seconds(0.3);

    Data::SetLargePopupText(true);
    EXPECT_FLOAT_EQ(title->fontSize, normal) << "a hidden popup waits for its next showing";
    Show(pc, "SettingPopup");
    EXPECT_FLOAT_EQ(title->fontSize, normal * Popup::kLargeTextScale);
    // The accessibility page opens over the settings, already large; the option goes off while it shows.
    settings->OnClickAccessibility();
    Seconds(0.3);
    auto* access = pc->Get<AccessibilityPopup>();
    ASSERT_TRUE(access && access->gameObject().activeInHierarchy());
    // These sizes are taken while the option is on, so the normal size is found by dividing by the
    // scale.
    std::vector<std::pair<Text*, float>> large;
    for (Text* t : access->gameObject().GetComponentsInChildren<Text>(true)) large.emplace_back(t, t->fontSize);
    ASSERT_GE(large.size(), 5u) << "the title and four captions";
    Data::SetLargePopupText(false);
    for (auto& [t, size] : large) EXPECT_FLOAT_EQ(t->fontSize, size / Popup::kLargeTextScale) << t->gameObject().name;
    // Sizes never compound: showing again and again keeps the same size.
    Data::SetLargePopupText(true);
    access->Close();
    Seconds(0.3);
    settings->Close();
    Seconds(0.3);
    Show(pc, "SettingPopup");
    // If a showing multiplied the current size instead of the normal one, the title would by now
    // be larger than a single step of the scale.
    EXPECT_FLOAT_EQ(title->fontSize, normal * Popup::kLargeTextScale);
}

TEST_F(SmallPopups, ASizeThePopupSetsItselfBecomesThatTextsNormalSize) {
    auto* pc = MakePopups({NotificationPopup::Template()});
    engine->StepFrames(1);
    auto* p = pc->Get<NotificationPopup>();
    ASSERT_TRUE(p);
    Data::SetLargePopupText(true);
    Show(pc, "NotificationPopup");
    Text* message = p->txtMessage.Get();
    ASSERT_TRUE(message);
    // The text is already enlarged at this point, so ApplyTextSize must see that 40 is not the
    // size it set itself and take it as the new normal. The result is 40 times the scale, and
    // switching the option off returns to 40, not to the template's size.
    message->fontSize = 40;  // as a popup's own code might, for a long message
    p->ApplyTextSize();
    EXPECT_FLOAT_EQ(message->fontSize, 40 * Popup::kLargeTextScale);
    Data::SetLargePopupText(false);
    EXPECT_FLOAT_EQ(message->fontSize, 40);
}

// Each accessibility switch flips its own option and shows its state.
TEST_F(SmallPopups, EachAccessibilitySwitchFlipsItsOptionAndItsPicture) {
    auto* pc = MakePopups({AccessibilityPopup::Template()});
    engine->StepFrames(1);
    Show(pc, "AccessibilityPopup");
    auto* access = pc->Get<AccessibilityPopup>();
    ASSERT_TRUE(access);
    struct Row {
        SettingType type;
        bool (*get)();
    };
    const Row rows[] = {{SettingType::ReducedMotion, Data::ReducedMotion},
                        {SettingType::LargePowerLabels, Data::LargePowerLabels},
                        {SettingType::ColourSafeHighlights, Data::ColourSafeHighlights},
                        {SettingType::LargePopupText, Data::LargePopupText}};
    auto items = access->gameObject().GetComponentsInChildren<SettingItem>(true);
    // An exact count ties the table to the page: a switch added to the popup fails here until it
    // gets a row.
    ASSERT_EQ(items.size(), std::size(rows));
    int changes = 0;
    EventController::AccessibilityChanged.Add([&] { ++changes; });
    for (const Row& row : rows) {
        SettingItem* item = nullptr;
        for (SettingItem* i : items)
            if (i->settingType == row.type) item = i;
        ASSERT_TRUE(item) << static_cast<int>(row.type);
        EXPECT_FALSE(row.get());
        EXPECT_FALSE(item->on->activeSelf());
        item->Toggle();
        EXPECT_TRUE(row.get());
        EXPECT_TRUE(item->on->activeSelf());
        EXPECT_FALSE(item->off->activeSelf());
        for (const Row& other : rows) {
            // Rows already handled stay on, so only those still to come can be expected off. This
            // works only while the table is listed in ascending SettingType order.
            if (other.type > row.type) {
                EXPECT_FALSE(other.get()) << "only its own option";
            }
        }
    }
    // One event for each of the four toggles; a switch that announced its change twice, or not at
    // all, would break the sum.
    EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace lf::test
