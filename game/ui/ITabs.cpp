/*
 * Routes the shoulder keys to the popup on top of the controller's stack, provided it also
 * implements ITabs. Step does the wrapping, so SelectTab receives an index in range.
 */
#include "game/ui/ITabs.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"

namespace lf {

ITabs* ITabs::OfTopPopup() {
    PopupController* pc = PopupController::Instance();
    Popup* top = pc ? pc->GetTopPopup() : nullptr;
    return top ? dynamic_cast<ITabs*>(top) : nullptr;
}

bool ITabs::Step(int step) {
    ITabs* tabs = OfTopPopup();
    PopupController* pc = PopupController::Instance();
    Popup* top = pc ? pc->GetTopPopup() : nullptr;
    if (!tabs || !top || tabs->TabCount() < 2) return false;
    // Mid-animation a popup takes no input, as with a click.
    if (top->IsAnimating()) return true;
    const int n = tabs->TabCount();
    // C++ remainders keep the sign, hence the added n: with 3 tabs, a step of -1 from tab 0 gives
    // -1, then (-1 + 3) % 3 = 2.
    tabs->SelectTab(((tabs->CurrentTab() + step) % n + n) % n);
    return true;
}

void ITabs::InstallShoulderKeys() {
    static int handler = 0;
    if (handler) InputSystem::RemoveKeyHandler(handler);
    handler = InputSystem::AddKeyHandler([](std::string_view name) {
        if (name == "LeftShoulder") return Step(-1);
        if (name == "RightShoulder") return Step(1);
        return false;
    });
}

}  // namespace lf
