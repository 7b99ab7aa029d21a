/*
 * Builds a small message popup with a row of five stars and closes it from either button. The
 * stars are plain pictures that take no presses, so no score is chosen or stored here.
 */
#include "game/ui/RatingPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupLayout.h"

namespace lf {

void RatingPopup::OnClickOKButton() { Close(); }

Prefab RatingPopup::Template() {
    return Prefab("RatingPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<RatingPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_blue.svg", {760, 640});
        popup->SetContainer(panel);
        Ref<RatingPopup> self = popup;
        // Centres are 120 apart, at x -240, -120, 0, 120 and 240; at 100 wide they leave gaps of
        // 20 and the row is centred on the panel.
        for (int i = 0; i < 5; ++i)
            PopupLayout::Picture(panel, "Star" + std::to_string(i), "art/ui/star_on.svg", {100, 100}, {0.5f, 1},
                                 {-240.0f + 120.0f * static_cast<float>(i), -110});
        PopupLayout::Label(panel, "Message", "RatingPopup_txtMessage", 56, {640, 200}, {0.5f, 0.5f}, {0, 10})->wrap =
            true;
        PopupLayout::PictureButton(panel, "OK", "art/ui/button_green.svg", "Button_txtOK", {360, 130}, {0, -210},
                                   [self] {
                                       if (RatingPopup* p = self.Get()) p->OnClickOKButton();
                                   });
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf
