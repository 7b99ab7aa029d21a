/*
 * Lets the player try languages and then keep or undo the choice. BeforeShow notes the language in
 * force and sets the toggles to match; Update notices a newly switched-on toggle and applies its
 * language as a preview. Two references carry the state: currentLanguage is the choice to return
 * to, selectLanguage the one previewed, and while they are equal there is nothing to undo. OK
 * makes them equal before closing, while the other ways out go through Restore, which applies the
 * old language again.
 */
#include "game/ui/PopupSelectLanguage.h"

#include "engine/i18n/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Data.h"
#include "game/core/GameLocalization.h"
#include "game/ui/ButtonCustom.h"
#include "game/ui/PopupLayout.h"

namespace lf {

bool LanguageToggle::IsSelected() const {
    // An empty code never counts as selected, so a toggle that was given no language stays off.
    return !language.empty() && Localization::CurrentLanguageCode() == language;
}

void LanguageToggle::Apply() const {
    if (Localization::HasLanguage(language)) Localization::SetCurrentLanguage(language);
}

LanguageToggle* PopupSelectLanguage::LanguageOf(Toggle* t) { return t ? t->GetComponent<LanguageToggle>() : nullptr; }

void PopupSelectLanguage::Collect() {
    // Runs on every show but works only on the first: a second pass would add each listener again,
    // and one press on OK would then run SelectLanguage twice.
    if (_collected) return;
    _collected = true;
    if (Button* ok = btnOk.Get()) {
        Ref<PopupSelectLanguage> self = this;
        ok->onClick.AddListener([self] {
            if (PopupSelectLanguage* p = self.Get()) p->SelectLanguage();
        });
    }
    tgLanguage.clear();
    if (GameObject* group = languageGroup.Get())
        for (Toggle* t : group->GetComponentsInChildren<Toggle>(true)) {
            tgLanguage.emplace_back(t);
            // One language at a time: a toggle switched on switches the others off,
            // and the one that is on cannot be switched off by pressing it again.
            Ref<PopupSelectLanguage> self = this;
            Ref<Toggle> me = t;
            t->onValueChanged.AddListener([self, me](bool on) {
                PopupSelectLanguage* p = self.Get();
                Toggle* m = me.Get();
                if (!p || !m) return;
                if (!on) {
                    // The previewed toggle was pressed again, so it goes back on. Setting it
                    // without notification keeps this listener from being called from inside
                    // itself.
                    if (p->selectLanguage.Get() == m) m->SetIsOnWithoutNotify(true);
                    return;
                }
                for (auto& other : p->tgLanguage)
                    if (Toggle* o = other.Get(); o && o != m) o->SetIsOnWithoutNotify(false);
            });
        }
}

void PopupSelectLanguage::BeforeShow() {
    _closing = false;
    Collect();
    _openedWith = Localization::CurrentLanguageCode();
    // When nothing is stored yet, the language in force stands in, so a preview has a value to
    // write back.
    _storedAtOpen = Data::GetString(GameLocalization::CURRENT_LANGUAGE, _openedWith);
    // Only the language in force is on; when no toggle stands for it, none is
    // (previewing the first toggle here would change the language unasked).
    currentLanguage = nullptr;
    for (auto& r : tgLanguage) {
        Toggle* t = r.Get();
        if (!t) continue;
        LanguageToggle* lang = LanguageOf(t);
        const bool selected = lang && lang->IsSelected();
        // Also clears what an undone preview left behind: Restore changes the language but not the
        // toggles.
        t->SetIsOnWithoutNotify(selected);
        if (selected) currentLanguage = t;
    }
    // Equal references mean no preview is pending, so Update does not apply the language that is
    // already in force.
    selectLanguage = currentLanguage;
}

void PopupSelectLanguage::Update() {
    // After an undo the previewed toggle is still on but no longer matches selectLanguage; without
    // this check the next frame would preview it again.
    if (_closing) return;
    for (auto& r : tgLanguage) {
        Toggle* t = r.Get();
        if (!t || !t->isOn() || t == selectLanguage.Get()) continue;
        selectLanguage = t;
        if (LanguageToggle* lang = LanguageOf(t)) {
            lang->Apply();
            // Only a preview: the stored choice stays until OK, so a game closed now starts as before.
            Data::SetString(GameLocalization::CURRENT_LANGUAGE, _storedAtOpen);
        }
    }
}

void PopupSelectLanguage::SelectLanguage() {
    // Must come before Back: with both references equal, its Restore returns at once and does not
    // undo the choice just made. With no toggle selected both are null and the popup just closes.
    currentLanguage = selectLanguage;
    if (LanguageToggle* lang = LanguageOf(currentLanguage.Get())) {
        lang->Apply();
        _openedWith = _storedAtOpen = lang->language;
        Data::SetString(GameLocalization::CURRENT_LANGUAGE, lang->language);
    }
    Back();
}

void PopupSelectLanguage::Restore() {
    if (currentLanguage.Get() == selectLanguage.Get()) return;
    // A toggle that matched at opening brings its language back; if none did, the code noted in
    // BeforeShow is used. Example: opened in "fr", previewed "de", Back applies "fr".
    if (LanguageToggle* lang = LanguageOf(currentLanguage.Get())) lang->Apply();
    else if (!_openedWith.empty() && Localization::HasLanguage(_openedWith))
        Localization::SetCurrentLanguage(_openedWith);
    selectLanguage = currentLanguage;
}

void PopupSelectLanguage::Back() {
    Restore();
    // Set before the base Close, so that the close already under way is not turned into another
    // Back by the override below.
    _closing = true;
    Popup::Close();
}

// Put away by another popup: a preview never outlives the chooser.
void PopupSelectLanguage::BeforeDismiss() {
    Restore();
    _closing = true;
}

// The close button and Esc undo the preview like Back.
void PopupSelectLanguage::Close() {
    // Already undone or confirmed, so only the base class's part is left to do.
    if (_closing) {
        Popup::Close();
        return;
    }
    Back();
}

Prefab PopupSelectLanguage::Template() {
    return Prefab("PopupSelectLanguage", [](GameObject& root) {
        auto* popup = root.AddComponent<PopupSelectLanguage>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {900, 1320});
        popup->SetContainer(panel);
        Ref<PopupSelectLanguage> self = popup;
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {840, 190}, {0.5f, 1}, {0, -40});
        PopupLayout::Label(panel, "Title", "SettingPopup_txtLanguage", 80, {640, 120}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({840, 190}, {0, -40}));

        // Two columns of toggles, each language named in its own language.
        RectTransform* group = PopupLayout::Rect(panel, "LanguageGroup", {800, 820}, {0.5f, 1}, {0, -660});
        popup->languageGroup = &group->gameObject();
        const std::vector<std::string> codes = Localization::Languages();
        for (size_t i = 0; i < codes.size(); ++i) {
            const Localization::Language* lang = Localization::FindLanguage(codes[i]);
            const float x = i % 2 == 0 ? -200.0f : 200.0f;
            // Rows go down 165 units per pair: entries 0 and 1 sit at y 330, 2 and 3 at 165. The
            // fifth row, at -330, is the last to fit in the group's 820 units, which makes room
            // for ten languages.
            const float y = 330.0f - 165.0f * static_cast<float>(i / 2);
            RectTransform* rt = PopupLayout::Rect(&group->gameObject(), "Language_" + codes[i], {370, 140},
                                                  {0.5f, 0.5f}, {x, y});
            GameObject* o = &rt->gameObject();
            auto* back = o->AddComponent<Image>();
            back->sprite = "art/ui/button_grey.svg";
            auto* toggle = o->AddComponent<Toggle>();
            Image* mark = PopupLayout::Picture(o, "Checkmark", "art/ui/button_green.svg", {370, 140});
            // Picture keeps the art's proportions; here the mark must cover the whole grey button
            // instead.
            mark->preserveAspect = false;
            toggle->graphic = &mark->gameObject();
            Text* name = PopupLayout::Label(o, "Name", "", 54, {320, 100});
            name->text = lang ? lang->name : codes[i];
            o->AddComponent<LanguageToggle>()->language = codes[i];
        }
        // No action is given here because Collect adds the listener through btnOk on the first
        // show.
        Button* ok = PopupLayout::PictureButton(panel, "OK", "art/ui/button_green.svg", "Button_txtOK", {340, 140},
                                                {190, -540}, nullptr);
        popup->btnOk = ok;
        PopupLayout::PictureButton(panel, "Back", "art/ui/button_grey.svg", "Button_txtBack", {340, 140},
                                   {-190, -540}, [self] {
                                       if (PopupSelectLanguage* p = self.Get()) p->Back();
                                   });
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf
