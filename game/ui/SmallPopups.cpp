/*
 * Builds three small popups and handles their content and buttons. Each Template wraps a function
 * that adds the popup component to the root, builds a framed panel, registers it as the container
 * and fills it with labels and buttons. BeforeShow then brings in what can differ between shows:
 * the notice's text, or the tick of the update prompt, which follows a flag kept in Data.
 */
#include "game/ui/SmallPopups.h"

#include <any>

#include "engine/platform/OpenUrl.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/RateUs.h"

namespace lf {

// The pointer form of any_cast yields null on a type mismatch instead of throwing, so each type is
// tried in turn. Only std::string and const char* match exactly; a std::string_view, for instance,
// ends in the clear. A null C string also gives an empty message.
void NotificationPopup::BeforeShow() {
    Text* t = txtMessage.Get();
    if (!t) return;
    if (const auto* s = std::any_cast<std::string>(&data)) t->text = *s;
    else if (const auto* c = std::any_cast<const char*>(&data)) t->text = *c ? *c : "";
    else t->text.clear();
}

Prefab NotificationPopup::Template() {
    return Prefab("NotificationPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<NotificationPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_blue.svg", {800, 560});
        popup->SetContainer(panel);
        // The button's lambda keeps this Ref and checks it at press time, so it does not depend on
        // a raw pointer to the popup.
        Ref<NotificationPopup> self = popup;
        Text* message = PopupLayout::Label(panel, "Message", "", 54, {680, 280}, {0.5f, 0.5f}, {0, 60});
        message->wrap = true;
        popup->txtMessage = message;
        PopupLayout::PictureButton(panel, "OK", "art/ui/button_green.svg", "Button_txtOK", {340, 130}, {0, -180},
                                   [self] {
                                       if (NotificationPopup* p = self.Get()) p->Close();
                                   });
        PopupLayout::CloseButton(panel, popup);
    });
}

Prefab CoomingSoonPopup::Template() {
    return Prefab("CoomingSoonPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<CoomingSoonPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_purple.svg", {800, 760});
        popup->SetContainer(panel);
        Ref<CoomingSoonPopup> self = popup;
        PopupLayout::Picture(panel, "Picture", "art/ui/coming_soon.svg", {360, 300}, {0.5f, 1}, {0, -200});
        PopupLayout::Label(panel, "Message", "CoomingSoonPopup_txtMessage", 72, {680, 130}, {0.5f, 0.5f}, {0, -90});
        PopupLayout::PictureButton(panel, "OK", "art/ui/button_green.svg", "Button_txtOK", {340, 130}, {0, -270},
                                   [self] {
                                       if (CoomingSoonPopup* p = self.Get()) p->Close();
                                   });
        PopupLayout::CloseButton(panel, popup);
    });
}

// Reads the flag from Data rather than keeping a copy, so the tick follows changes made elsewhere
// as of the next refresh.
void NewUpdatePopup::RefreshTick() {
    if (GameObject* c = checkIcon.Get()) c->SetActive(Data::DontShowUpdateAgain());
}

void NewUpdatePopup::BeforeShow() { RefreshTick(); }

void NewUpdatePopup::OnClickCheckButton() {
    // The flag is stored before the refresh, because RefreshTick reads it back from Data.
    Data::SetDontShowUpdateAgain(!Data::DontShowUpdateAgain());
    RefreshTick();
}

// Opens the store page without calling Close here, and leaves the "don't show again" flag as it
// is.
void NewUpdatePopup::OnClickUpdateButton() { OpenUrl::Open(RateUs::StoreUrl()); }

Prefab NewUpdatePopup::Template() {
    return Prefab("NewUpdatePopup", [](GameObject& root) {
        auto* popup = root.AddComponent<NewUpdatePopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {840, 760});
        popup->SetContainer(panel);
        Ref<NewUpdatePopup> self = popup;
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon_green.svg", {800, 180}, {0.5f, 1}, {0, -40});
        // The title's position is computed from the ribbon's size and offset, so {800, 180} and
        // {0, -40} must change together with those of the ribbon picture above.
        PopupLayout::Label(panel, "Title", "Button_txtUpdate", 80, {600, 120}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({800, 180}, {0, -40}));
        Text* d = PopupLayout::Label(panel, "Description", "NewUpdatePopup_txtMessage", 56, {700, 200}, {0.5f, 0.5f},
                                     {0, 90});
        d->wrap = true;
        popup->description = d;
        Button* box = PopupLayout::PictureButton(panel, "CheckButton", "art/ui/bar_bg.svg", "", {100, 100},
                                                 {-250, -80}, [self] {
                                                     if (NewUpdatePopup* p = self.Get()) p->OnClickCheckButton();
                                                 });
        // The tick is a child of the box, so it moves with it, and it is a separate object so that
        // RefreshTick can hide it while the box stays visible.
        popup->checkIcon = &PopupLayout::Picture(&box->gameObject(), "CheckIcon", "art/ui/icon_check.svg", {90, 90})
                                ->gameObject();
        Text* dont = PopupLayout::Label(panel, "DontShow", "NewUpdatePopup_txtDontShow", 48, {460, 90}, {0.5f, 0.5f},
                                        {60, -80});
        // Starts the caption at its left edge, the side where the box stands, however short the
        // text is.
        dont->alignment = TextAnchor::MiddleLeft;
        PopupLayout::PictureButton(panel, "UpdateButton", "art/ui/button_green.svg", "Button_txtUpdate", {420, 140},
                                   {0, -250}, [self] {
                                       if (NewUpdatePopup* p = self.Get()) p->OnClickUpdateButton();
                                   });
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf
