/*
 * Ties the button to a time window: Start shows or hides it and announces the wheel's state, and
 * OnClick asks again before opening the popup.
 */
#include "game/spin/LuckySpinButton.h"

#include "engine/scene/GameObject.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/spin/LuckySpinPopup.h"
#include "game/ui/PopupController.h"

namespace lf {

bool LuckySpinButton::EventWindowOpen() { return Data::TimeToRescueParty().count() > 0; }

void LuckySpinButton::Start() {
    gameObject().SetActive(EventWindowOpen());
    EventController::LuckySpinChanged.Invoke();
}

void LuckySpinButton::OnClick() {
    // The window can close after Start has shown the button.
    if (!EventWindowOpen()) return;
    if (PopupController* p = PopupController::Instance()) p->ShowNamed("LuckySpinPopup", {}, ShowAction::DismissCurrent);
}

}  // namespace lf
