/*
 * Lets a developer type a coin total and a level and writes them straight to the saved data.
 * Template builds the fields, BeforeShow empties them, and OnClickOK parses each on its own, so a
 * bad number in one does not stop the other. OK closes the dialog whatever was typed.
 */
#include "game/ui/DebugPopup.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigResources.h"
#include "game/core/Data.h"
#include "game/core/ResourcesController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

std::optional<int32_t> DebugPopup::ParseInt32(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int32_t v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    // from_chars takes no leading spaces and no plus sign. "-5" gives -5; "12a" stops at the
    // letter, so p is not e and the text is refused; "2147483648" does not fit and sets an error.
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc{} || p != e) return std::nullopt;
    return v;
}

void DebugPopup::BeforeShow() {
    // A field that is not there is skipped.
    for (auto* f : {LevelInput.Get(), CoinInput.Get(), TurkeyInput.Get()})
        if (f) f->SetText("");
}

void DebugPopup::OnClickOK() {
    // The number replaces the coin total; it is not added to it.
    if (InputField* c = CoinInput.Get())
        if (auto coins = ParseInt32(c->text()); coins && *coins >= 0) Data::SetCoinTotal(*coins);
    if (InputField* l = LevelInput.Get())
        if (auto level = ParseInt32(l->text())) {
            // With MaxLevelCanReach at 50, top is 49: a typed 80 becomes 49 and -3 becomes 0. The
            // number is stored as typed, counting from zero. Without a config top stays 0, so each
            // number gives level 0. The std::max keeps top from going below 0, since std::clamp
            // needs a lower bound no higher than the upper one.
            int32_t top = 0;
            if (ConfigResources* cfg = ResourcesController::Config.get()) top = std::max(cfg->MaxLevelCanReach - 1, 0);
            Data::SetCurrentLevel(std::clamp(*level, 0, top));
        }
    Close();
}

namespace {
// Builds a caption and an input bar at the same height y. The bar must accept raycasts, as the
// InputField sits on it.
InputField* Field(GameObject* panel, const std::string& name, const std::string& caption, float y) {
    Text* label = PopupLayout::Label(panel, name + "Caption", "", 50, {260, 100}, {0.5f, 0.5f}, {-250, y});
    label->text = caption;
    label->alignment = TextAnchor::MiddleLeft;
    Image* bar = PopupLayout::Picture(panel, name, "art/ui/bar_bg.svg", {440, 110}, {0.5f, 0.5f}, {120, y});
    bar->preserveAspect = false;
    bar->raycastTarget = true;
    auto* field = bar->gameObject().AddComponent<InputField>();
    // Room enough for "-2147483648", the longest 32-bit value, at 11 characters.
    field->characterLimit = 12;
    field->textComponent = PopupLayout::Label(&bar->gameObject(), "Text", "", 54, {400, 96});
    return field;
}
}  // namespace

Prefab DebugPopup::Template() {
    return Prefab("DebugPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<DebugPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_blue.svg", {840, 860});
        popup->SetContainer(panel);
        // Captured by the OK handler, which tests it on each click before using the popup.
        Ref<DebugPopup> self = popup;
        Text* title = PopupLayout::Label(panel, "Title", "", 70, {600, 110}, {0.5f, 1}, {0, -80});
        title->text = "Debug";
        popup->LevelInput = Field(panel, "LevelInput", "Level", 180);
        popup->CoinInput = Field(panel, "CoinInput", "Coins", 30);
        popup->TurkeyInput = Field(panel, "TurkeyInput", "Turkeys", -120);
        PopupLayout::PictureButton(panel, "OK", "art/ui/button_green.svg", "Button_txtOK", {340, 130}, {0, -300},
                                   [self] {
                                       if (DebugPopup* p = self.Get()) p->OnClickOK();
                                   });
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf
