/*
 * Shows stored player settings as on/off rows and opens the popups and actions that belong with
 * them. A row's press goes to its SettingItem, which reads the value from Data, writes the
 * opposite back and redraws its two pictures from what Data then holds. Both popups build their
 * rows with AddSettingRow, so a new setting needs a case in State and in Toggle as well as a row.
 * The items keep no copy of the value, so Data stays the single source.
 */
#include "game/ui/SettingPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/ui/Backup.h"
#include "game/core/SoundController.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/RateUs.h"

namespace lf {

bool SettingItem::State() const {
    switch (settingType) {
        case SettingType::Vibration: return Data::VibrateState();
        case SettingType::Music: return Data::MusicState();
        case SettingType::Sound: return Data::SoundState();
        case SettingType::ReducedMotion: return Data::ReducedMotion();
        case SettingType::LargePowerLabels: return Data::LargePowerLabels();
        case SettingType::ColourSafeHighlights: return Data::ColourSafeHighlights();
        case SettingType::LargePopupText: return Data::LargePopupText();
    }
    // Reached only by a value outside the cases above; such an item reads as off.
    return false;
}

void SettingItem::Refresh() {
    // Read once, so that the two pictures can't disagree: exactly one of them is active
    // afterwards.
    const bool state = State();
    if (GameObject* o = on.Get()) o->SetActive(state);
    if (GameObject* o = off.Get()) o->SetActive(!state);
}

void SettingItem::Toggle() {
    // Taken from the stored value and not from the picture on show, so a press flips the real
    // setting even if the row was drawn earlier.
    const bool next = !State();
    switch (settingType) {
        case SettingType::Vibration: Data::SetVibrateState(next); break;
        case SettingType::Sound: Data::SetSoundState(next); break;
        case SettingType::Music:
            Data::SetMusicState(next);
            // Music needs more than the stored flag, because a track may be playing now. Switching
            // on asks for the home track, switching off pauses the background. Without a sound
            // controller only the flag changes.
            if (SoundController* s = SoundController::Instance()) {
                if (next) s->PlayBackground(SoundType::BackgroundHome);
                else s->PauseBackground();
            }
            break;
        case SettingType::ReducedMotion: Data::SetReducedMotion(next); break;
        case SettingType::LargePowerLabels: Data::SetLargePowerLabels(next); break;
        case SettingType::ColourSafeHighlights: Data::SetColourSafeHighlights(next); break;
        case SettingType::LargePopupText: Data::SetLargePopupText(next); break;
    }
    Refresh();
}

void SettingPopup::OnClickShowPopupSelect() {
    // The string must equal the name given to the chooser's Prefab. The action asks for this popup
    // to be dismissed, so the chooser takes its place and doesn't lie over it.
    if (PopupController* p = controller()) p->ShowNamed("PopupSelectLanguage", {}, ShowAction::DismissCurrent);
}

void SettingPopup::onrateus() { RateUs::Open(); }

void SettingPopup::OnClickAccessibility() {
    // Unlike the language chooser, this one pauses the settings: they stay in the controller's
    // stack and are resumed when the accessibility popup is dismissed.
    if (PopupController* p = controller()) p->ShowNamed("AccessibilityPopup", {}, ShowAction::PauseCurrent);
}

void AddSettingRow(GameObject* panel, const char* name, const char* term, SettingType type, const char* onSprite,
                   const char* offSprite, float y, float width) {
    RectTransform* row = PopupLayout::Rect(panel, std::string(name) + "Row", {width, 150}, {0.5f, 1}, {0, y});
    GameObject* r = &row->gameObject();
    // The 260 units left free hold the switch and its margins. At width 800 the caption is 540
    // wide and starts 10 from the row's left edge.
    const float captionWidth = width - 260;
    Text* caption = PopupLayout::Label(r, "Caption", term, 60, {captionWidth, 120}, {0, 0.5f},
                                       {captionWidth * 0.5f + 10, 0});
    caption->alignment = TextAnchor::MiddleLeft;
    // Measured from the row's centre: at width 800 this is 310, so the 150 wide button ends at
    // 385, 15 short of the right edge at 400.
    const float x = width * 0.5f - 90;
    Button* b = PopupLayout::PictureButton(r, name, "art/ui/white.svg", "", {150, 150}, {x, 0}, nullptr);
    // Alpha 0 hides the button's own picture, which leaves the On or Off picture as the visible
    // part. Those two take no presses themselves, as Picture turns that off, so they don't cover
    // the button.
    b->GetComponent<Image>()->color = {1, 1, 1, 0};
    auto* item = b->gameObject().AddComponent<SettingItem>();
    item->settingType = type;
    item->on = &PopupLayout::Picture(&b->gameObject(), "On", onSprite, {140, 140})->gameObject();
    item->off = &PopupLayout::Picture(&b->gameObject(), "Off", offSprite, {140, 140})->gameObject();
    Ref<SettingItem> ref = item;
    // The listener holds a Ref and checks it on each press, so it does nothing when the item is
    // gone.
    b->onClick.AddListener([ref] {
        if (SettingItem* i = ref.Get()) i->Toggle();
    });
}

Prefab SettingPopup::Template() {
    return Prefab("SettingPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<SettingPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {860, 1400});
        popup->SetContainer(panel);
        Ref<SettingPopup> self = popup;
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {820, 190}, {0.5f, 1}, {0, -40});
        PopupLayout::Label(panel, "Title", "SettingPopup_txtTitle", 80, {640, 120}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({820, 190}, {0, -40}));
        // Rows hang from the panel's top edge, 150 apart, which is exactly their height. The
        // buttons below are placed from its centre instead: the last row ends 645 below the top,
        // and the first button, centred at 700 + 35, begins at 665. Changing the panel's height
        // moves the two groups against each other.
        AddSettingRow(panel, "Sound", "SettingPopup_txtSound", SettingType::Sound, "art/ui/btn_sound_on.svg",
                      "art/ui/btn_sound_off.svg", -270);
        AddSettingRow(panel, "Music", "SettingPopup_txtMusic", SettingType::Music, "art/ui/btn_music_on.svg",
                      "art/ui/btn_music_off.svg", -420);
        AddSettingRow(panel, "Vibration", "SettingPopup_txtVibration", SettingType::Vibration,
                      "art/ui/btn_vibrate_on.svg", "art/ui/btn_vibrate_off.svg", -570);
        PopupLayout::PictureButton(panel, "AccessibilityButton", "art/ui/button_yellow.svg",
                                   "SettingPopup_txtAccessibility", {600, 140}, {0, -35}, [self] {
                                       if (SettingPopup* p = self.Get()) p->OnClickAccessibility();
                                   });
        PopupLayout::PictureButton(panel, "ShowPopupSelect", "art/ui/button_blue.svg", "SettingPopup_txtLanguage",
                                   {600, 140}, {0, -195}, [self] {
                                       if (SettingPopup* p = self.Get()) p->OnClickShowPopupSelect();
                                   });
        PopupLayout::PictureButton(panel, "onrateus", "art/ui/button_green.svg", "Button_txtRate", {600, 140},
                                   {0, -355}, [self] {
                                       if (SettingPopup* p = self.Get()) p->onrateus();
                                   });
        // Backup's functions are static, so these two listeners need no reference to the popup.
        PopupLayout::PictureButton(panel, "BackupButton", "art/ui/button_orange.svg", "BackupPopup_txtBackup",
                                   {340, 130}, {-180, -515}, [] { Backup::OfferBackup(); });
        PopupLayout::PictureButton(panel, "RestoreButton", "art/ui/button_purple.svg", "BackupPopup_txtRestore",
                                   {340, 130}, {180, -515}, [] { Backup::OfferRestore(); });
        PopupLayout::CloseButton(panel, popup);
    });
}

// Needs no Ref to itself: the rows handle their own presses and the close button makes its own
// reference.
Prefab AccessibilityPopup::Template() {
    return Prefab("AccessibilityPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<AccessibilityPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {900, 1040});
        popup->SetContainer(panel);
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {860, 190}, {0.5f, 1}, {0, -40});
        PopupLayout::Label(panel, "Title", "SettingPopup_txtAccessibility", 80, {680, 120}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({860, 190}, {0, -40}));
        constexpr const char* on = "art/ui/switch_on.svg";
        constexpr const char* off = "art/ui/switch_off.svg";
        // Steps of 180 for rows 150 high leave gaps of 30. The last row, centred at -830, ends 905
        // below the top of the 1040 high panel, so one more at this step would not fit.
        AddSettingRow(panel, "ReducedMotion", "SettingPopup_txtReducedMotion", SettingType::ReducedMotion, on, off,
                      -290, 800);
        AddSettingRow(panel, "LargePowerLabels", "SettingPopup_txtLargePowerLabels", SettingType::LargePowerLabels,
                      on, off, -470, 800);
        AddSettingRow(panel, "ColourSafeHighlights", "SettingPopup_txtColourSafeHighlights",
                      SettingType::ColourSafeHighlights, on, off, -650, 800);
        AddSettingRow(panel, "LargePopupText", "SettingPopup_txtLargePopupText", SettingType::LargePopupText, on, off,
                      -830, 800);
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf
