/*
 * Runs the entry of a gift code and the two popups that hand over a hero skin. GiftcodePopup
 * checks the typed text and, on a match, opens GiftcodeGiftPopup by name; the skin is granted
 * there, on claim. GiftPopup instead takes its skin from Data::SkinGift, which has to be set
 * before it is shown. The two reward popups share one layout in RewardTemplate, and both claims go
 * through WearHeroSkin.
 */
#include "game/ui/GiftPopups.h"

#include <cctype>

#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/EUnitType.h"
#include "game/core/EventController.h"
#include "game/core/ResourcesController.h"
#include "game/core/SkinResources.h"
#include "game/core/Util.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {

// Null when the hero resources are missing, so callers test the result.
const SkinData* GiftcodeSkin() {
    SkinResources* hero = ResourcesController::Hero.get();
    return hero ? hero->SkinGiftcode() : nullptr;
}

// With no hero or no skin the preview keeps the look it had.
void Preview(SkeletonGraphic* hero, const SkinData* skin) {
    if (hero && skin) Util::ChangeSkin(hero, skin->SkinName, EUnitType::Hero);
}

SkeletonGraphic* HeroPreview(GameObject* panel, Vec2 position) {
    RectTransform* rt = PopupLayout::Rect(panel, "Hero", {360, 440}, {0.5f, 0.5f}, position);
    auto* hero = rt->gameObject().AddComponent<SkeletonGraphic>();
    hero->skeletonDataFile = "skeletons/Hero.json";
    // The figure starts in the skin the player wears now; Preview changes it when the popup is
    // shown.
    hero->initialSkinName = Data::CurrentSkinHero();
    hero->startingAnimation = "Idle";
    hero->startingLoop = true;
    hero->unitsPerSkeletonUnit = 230;
    return hero;
}

}  // namespace

// Unlocks the skin and makes it the worn one. The id and the name are stored separately and must
// name the same skin, so change them together; HeroPreview reads the name.
void WearHeroSkin(const SkinData& skin) {
    skin.SetIsUnlocked(true);
    Data::SetCurrentSkinHeroId(skin.Id);
    Data::SetCurrentSkinHero(skin.SkinName);
}

std::string GiftcodePopup::Capitals(const std::string& text) {
    std::string out = text;
    // Changes the ASCII letters a to z and nothing else. The bytes of a multi-byte UTF-8 character
    // lie outside that range, so such characters pass through whole and the length stays the same.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

size_t GiftcodePopup::Characters(const std::string& utf8) {
    size_t n = 0;
    // Counts each byte except UTF-8 continuation bytes, whose top two bits are 10. "É" is C3 89:
    // C3 masks to C0 and counts, 89 masks to 80 and does not, so the result is 1 and not 2.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

void GiftcodePopup::AfterInstantiate() { skinGiftcode = GiftcodeSkin(); }

void GiftcodePopup::BeforeShow() {
    // Tries again if the hero resources were not there when the popup was created.
    // OnClickUseButton does the same.
    if (!skinGiftcode) skinGiftcode = GiftcodeSkin();
    if (InputField* in = input.Get()) in->SetText("");
    if (GameObject* w = textWarning.Get()) w->SetActive(false);
    // Called directly, so that the use button and its cover match the emptied field even if
    // SetText raised no change event.
    OnChangeInput();
}

void GiftcodePopup::OnChangeInput() {
    InputField* in = input.Get();
    if (!in || _rewriting) return;
    const std::string caps = Capitals(in->text());
    if (caps != in->text()) {
        // If SetText raises onValueChanged, the listener leads back into this method. The flag
        // makes that inner call return at once, and the outer one goes on to check the rewritten
        // text.
        _rewriting = true;
        in->SetText(caps);
        _rewriting = false;
    }
    // The length must match exactly, so a text that is too long also counts as incomplete. The
    // cover and the button's interactable flag are set from the same value and must stay opposite.
    const bool complete = Characters(in->text()) == kCodeLength;
    if (GameObject* cover = useButtonDeactive.Get()) cover->SetActive(!complete);
    if (GameObject* b = useButton.Get())
        if (auto* button = b->GetComponent<Button>()) button->interactable = complete;
}

void GiftcodePopup::OnClickUseButton() {
    InputField* in = input.Get();
    // The length is checked here again, so the method does not rely on the button having been
    // disabled.
    if (!in || Characters(in->text()) != kCodeLength) return;
    if (!skinGiftcode) skinGiftcode = GiftcodeSkin();
    // Without a gift skin no code can match, and a text of full length ends at the warning.
    if (skinGiftcode && skinGiftcode->MatchesGiftcode(in->text())) {
        if (GameObject* w = textWarning.Get()) w->SetActive(false);
        // Just opens the reward popup; nothing is unlocked yet. The controller is asked for before
        // Close, while this popup is still open.
        if (PopupController* p = controller()) p->ShowNamed("GiftcodeGiftPopup", {}, ShowAction::DoNothing);
        Close();
        return;
    }
    // The popup stays open for another try. Typing does not hide the warning; a matching code or
    // the next show does.
    if (GameObject* w = textWarning.Get()) w->SetActive(true);
}

void GiftcodePopup::OnClickFacebookGroupButton() {
    if (PopupController* p = controller()) p->ShowNamed("FacebookPopup", {}, ShowAction::DoNothing);
    Close();
}

Prefab GiftcodePopup::Template() {
    return Prefab("GiftcodePopup", [](GameObject& root) {
        auto* popup = root.AddComponent<GiftcodePopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {880, 980});
        popup->SetContainer(panel);
        Ref<GiftcodePopup> self = popup;
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {840, 190}, {0.5f, 1}, {0, -40});
        PopupLayout::Label(panel, "Title", "GiftcodePopup_txtTitle", 66, {680, 120}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({840, 190}, {0, -40}));
        PopupLayout::Picture(panel, "Icon", "art/ui/btn_giftcode.svg", {200, 200}, {0.5f, 1}, {0, -230});

        // The field: a bar with the typed text; a click gives it the keyboard.
        Image* bar = PopupLayout::Picture(panel, "Input", "art/ui/bar_bg.svg", {700, 130}, {0.5f, 0.5f}, {0, 0});
        bar->preserveAspect = false;
        // The bar must accept raycasts for a click to reach the InputField on it.
        bar->raycastTarget = true;
        auto* field = bar->gameObject().AddComponent<InputField>();
        field->characterLimit = 16;
        Text* typed = PopupLayout::Label(&bar->gameObject(), "Text", "", 60, {640, 110});
        field->textComponent = typed;
        Text* hint = PopupLayout::Label(&bar->gameObject(), "Placeholder", "", 52, {640, 110});
        hint->text = "XXXXXXXXXXXX";
        hint->color = {1, 1, 1, 0.35f};
        field->placeholder = &hint->gameObject();
        // Each change of the text goes through OnChangeInput, which capitalises it and updates the
        // use button.
        field->onValueChanged.AddListener([self](const std::string&) {
            if (GiftcodePopup* p = self.Get()) p->OnChangeInput();
        });
        popup->input = field;

        Text* warning = PopupLayout::Label(panel, "Warning", "GiftcodePopup_txtWarning", 48, {700, 80},
                                           {0.5f, 0.5f}, {0, -105});
        warning->color = {1.0f, 0.45f, 0.4f, 1};
        popup->textWarning = &warning->gameObject();

        Button* use = PopupLayout::PictureButton(panel, "UseButton", "art/ui/button_green.svg", "Button_txtUse",
                                                 {380, 140}, {200, -260}, [self] {
                                                     if (GiftcodePopup* p = self.Get()) p->OnClickUseButton();
                                                 });
        popup->useButton = &use->gameObject();
        // A grey cover over the use button that takes its presses.
        Image* cover = PopupLayout::Picture(panel, "UseButtonDeactive", "art/ui/button_grey.svg", {380, 140},
                                            {0.5f, 0.5f}, {200, -260});
        // The cover repeats the size and position of the use button, so a change to one has to be
        // made to the other.
        cover->raycastTarget = true;
        PopupLayout::Label(&cover->gameObject(), "Label", "Button_txtUse", 56, {300, 100})->color = {0.8f, 0.8f, 0.8f, 1};
        popup->useButtonDeactive = &cover->gameObject();

        PopupLayout::PictureButton(panel, "FacebookGroupButton", "art/ui/button_blue.svg", "Button_txtJoin",
                                   {380, 140}, {-200, -260}, [self] {
                                       if (GiftcodePopup* p = self.Get()) p->OnClickFacebookGroupButton();
                                   });
        PopupLayout::CloseButton(panel, popup);
    });
}

void GiftcodeGiftPopup::BeforeShow() {
    // Looked up on each show, so the preview and the claim use the same skin.
    skinData = GiftcodeSkin();
    Preview(hero.Get(), skinData);
}

void GiftcodeGiftPopup::OnClickClaimButton() {
    if (skinData) {
        WearHeroSkin(*skinData);
        // Sent after the skin is unlocked and worn, so that listeners such as the ButtonNoti
        // badges evaluate the new state.
        EventController::SkinPopupReseted.Invoke();
    }
    Close();
}

namespace {

// Builds the shared reward layout for a popup type P, which needs a hero member. The claim method
// comes in as a member pointer because its name differs between the two popups.
template <class P>
Prefab RewardTemplate(const char* name, void (P::*claim)()) {
    // The lambda copies the member pointer, as the prefab runs it after this function has
    // returned.
    return Prefab(name, [claim](GameObject& root) {
        auto* popup = root.AddComponent<P>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {860, 1100});
        popup->SetContainer(panel);
        Ref<P> self = popup;
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon_green.svg", {820, 190}, {0.5f, 1}, {0, -40});
        PopupLayout::Label(panel, "Title", "GiftPopup_txtTitle", 74, {680, 120}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({820, 190}, {0, -40}));
        PopupLayout::Picture(panel, "Glow", "art/fx/smoke.svg", {520, 160}, {0.5f, 0.5f}, {0, -170})->color = {0, 0, 0, 0.2f};
        // Kept in the popup so that its BeforeShow can dress the figure in the reward skin.
        popup->hero = HeroPreview(panel, {0, 30});
        PopupLayout::PictureButton(panel, "ClaimButton", "art/ui/button_green.svg", "Button_txtClaim", {420, 150},
                                   {0, -400}, [self, claim] {
                                       if (P* p = self.Get()) (p->*claim)();
                                   });
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace

Prefab GiftcodeGiftPopup::Template() {
    return RewardTemplate<GiftcodeGiftPopup>("GiftcodeGiftPopup", &GiftcodeGiftPopup::OnClickClaimButton);
}

void GiftPopup::BeforeShow() {
    const SkinData* skin = Data::SkinGift;
    // With no gift set nothing is unlocked, and the figure keeps the player's current skin.
    if (!skin) return;
    // Owned from now on, claimed or not.
    skin->SetIsUnlocked(true);
    Preview(hero.Get(), skin);
}

void GiftPopup::OnClickClaim() {
    // Reads the gift again at the click. The skin was already unlocked on show, so what the claim
    // adds is wearing it.
    if (const SkinData* skin = Data::SkinGift) WearHeroSkin(*skin);
    Close();
}

Prefab GiftPopup::Template() { return RewardTemplate<GiftPopup>("GiftPopup", &GiftPopup::OnClickClaim); }

}  // namespace lf
