/*
 * Shows the reward of one milestone and pays it out. BeforeShow turns the index in `data` into a
 * catalog entry, decides between skin and coins, fills the widgets and then pays if the entry was
 * not yet claimed. The claim button pays nothing: it puts the skin on, closes, and opens the next
 * gift that is due. Template lays the skin figure and the coin pile over the same area, and
 * BeforeShow leaves one of them active.
 */
#include "game/achievements/AchievementGiftPopup.h"

#include <string>

#include "engine/anim/SkeletonComponent.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementResources.h"
#include "game/core/Data.h"
#include "game/core/EUnitType.h"
#include "game/core/EventController.h"
#include "game/core/ResourcesController.h"
#include "game/core/SkinResources.h"
#include "game/core/SoundController.h"
#include "game/core/Util.h"
#include "game/rewards/CoinTotal.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

void AchievementGiftPopup::BeforeShow() {
    // Clears what an earlier showing left, so that after a bad index the claim button finds no old
    // skin to put on.
    indexSkin = -1;
    skinData = nullptr;
    achievementTargetData = nullptr;
    if (const int* i = std::any_cast<int>(&data)) indexSkin = *i;
    AchievementResources* catalog = AchievementResources::Active();
    // The negative test has to come before the cast, since -1 as size_t would be a huge number.
    // This branch returns before paying, and the claim button then has no skin to put on.
    if (!catalog || indexSkin < 0 || static_cast<size_t>(indexSkin) >= catalog->AchievementTargetDatas.size()) {
        Log::Warning("AchievementGiftPopup: no milestone " + std::to_string(indexSkin));
        indexSkin = -1;
        if (SkeletonGraphic* h = hero.Get()) h->gameObject().SetActive(false);
        if (GameObject* c = coins.Get()) c->SetActive(false);
        if (Text* n = skinName.Get()) n->gameObject().SetActive(false);
        return;
    }
    const AchievementTargetData& milestone = catalog->AchievementTargetDatas[static_cast<size_t>(indexSkin)];
    // Points into the catalog's own list, not to a copy, so it is good only while that list stays
    // where it is.
    achievementTargetData = &milestone;
    // skinData stays null when the milestone names no skin or the hero resources are not there.
    // From here on null means a coin gift, both for what is shown and for what is paid.
    if (!milestone.SkinId.empty() && ResourcesController::Hero)
        skinData = ResourcesController::Hero->GetSkinDataById(milestone.SkinId);
    const bool paid = milestone.IsClaimed();
    if (SkeletonGraphic* h = hero.Get()) {
        h->gameObject().SetActive(skinData != nullptr);
        if (skinData) Util::ChangeSkin(h, skinData->SkinName, EUnitType::Hero);
    }
    if (GameObject* c = coins.Get()) c->SetActive(skinData == nullptr);
    if (Text* a = amount.Get()) a->text = std::string("+").append(std::to_string(milestone.Coins));
    if (Text* n = skinName.Get()) {
        n->gameObject().SetActive(skinData != nullptr);
        if (skinData) n->text = skinData->Name;
    }
    // A milestone claimed earlier has been drawn by now but goes no further: no second payment,
    // sound or event.
    if (paid) return;
    // Handed over now, before any button: the gift is the player's even if this popup is never claimed.
    milestone.SetIsClaimed(true);
    if (skinData)
        skinData->SetIsUnlocked(true);
    else
        Data::SetCoinTotal(sat::Add(Data::CoinTotal(), milestone.Coins));
    if (SoundController* s = SoundController::Instance()) s->PlayOnce(SoundType::CoinCollect);
    // Sent after the claimed flag and the reward are stored, so listeners that read them see the
    // new state. It is sent for coin gifts too.
    EventController::SkinPopupReseted.Invoke();
}

void AchievementGiftPopup::OnClickClaimButton() {
    // Id and skin name are stored separately and must be written together, or the two would point
    // to different skins.
    if (skinData && skinData->IsUnlocked()) {
        Data::SetCurrentSkinHeroId(skinData->Id);
        Data::SetCurrentSkinHero(skinData->SkinName);
    }
    // From here on only locals and shared instances are used, no member of the popup that has just
    // been closed.
    Close();
    // Claims that passed more than one milestone at once: the next gift follows.
    AchievementResources* catalog = AchievementResources::Active();
    // A negative MilestoneDue ends the chain of gifts. The index travels as an int, because
    // BeforeShow's any_cast<int> accepts no other type.
    PopupController* popups = PopupController::Instance();
    if (catalog && popups && catalog->MilestoneDue() >= 0)
        popups->Show<AchievementGiftPopup>(std::any(catalog->MilestoneDue()), ShowAction::DoNothing);
}

Prefab AchievementGiftPopup::Template() {
    return Prefab("AchievementGiftPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<AchievementGiftPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_purple.svg", {860, 1160});
        popup->SetContainer(panel);
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {800, 170}, {0.5f, 1}, {0, -20});
        PopupLayout::Label(panel, "Title", "AchievementGiftPopup_txtTitle", 64, {620, 110}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({800, 170}, {0, -20}));
        PopupLayout::Picture(panel, "Shine", "art/ui/star_on.svg", {520, 520}, {0.5f, 0.5f}, {0, 110})->color = {1, 1, 1, 0.35f};

        RectTransform* figure = PopupLayout::Rect(panel, "Hero", {420, 520}, {0.5f, 0.5f}, {0, -110});
        // With the pivot at the bottom centre the figure stands on y = -110, and its 520 of height
        // reach up to 410.
        figure->pivot = {0.5f, 0};
        auto* skel = figure->gameObject().AddComponent<SkeletonGraphic>();
        skel->skeletonDataFile = "skeletons/Hero.json";
        // The default skin is only a start: BeforeShow changes it to the gift's skin before the
        // figure is made active.
        skel->initialSkinName = Data::DefaultSkinHero;
        skel->startingAnimation = "Idle";
        skel->startingLoop = true;
        skel->unitsPerSkeletonUnit = 300;
        skel->unscaledTime = true;
        popup->hero = skel;

        GameObject* pile = &PopupLayout::Rect(panel, "Coins", {500, 400}, {0.5f, 0.5f}, {0, 110})->gameObject();
        PopupLayout::Picture(pile, "Pile", "art/ui/coin_stack.svg", {300, 300}, {0.5f, 0.5f}, {0, 50});
        // The amount is a child of the pile and so appears and disappears with it. The skin name
        // below hangs on the panel and has to be switched by itself.
        popup->amount = PopupLayout::Label(pile, "Amount", "", 90, {460, 120}, {0.5f, 0.5f}, {0, -160});
        popup->coins = pile;

        Text* name = PopupLayout::Label(panel, "SkinName", "", 64, {700, 90}, {0.5f, 0}, {0, 390});
        name->color = {1.0f, 0.82f, 0.3f, 1};
        popup->skinName = name;
        Text* message = PopupLayout::Label(panel, "Message", "AchievementGiftPopup_txtMessage", 42, {640, 110},
                                           {0.5f, 0}, {0, 270});
        message->wrap = true;
        Ref<AchievementGiftPopup> self = popup;
        PopupLayout::PictureButton(panel, "ClaimButton", "art/ui/button_green.svg", "Button_txtClaim", {440, 150},
                                   {0, -470}, [self] {
                                       if (AchievementGiftPopup* p = self.Get()) p->OnClickClaimButton();
                                   });
    });
}

}  // namespace lf
