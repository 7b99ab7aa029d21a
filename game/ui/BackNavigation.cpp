/*
 * Routes one back press to one receiver. The top popup comes first and takes the press even when
 * it can't close yet; without a popup, the active scene is searched for a handler. Install must
 * run before presses arrive here.
 */
#include "game/ui/BackNavigation.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiFocus.h"
#include "game/ui/IBackHandler.h"
#include "game/ui/ITabs.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"

namespace lf {

namespace {
// Depth first: an object's own components come before its children, and the first match wins. An
// inactive or dying object hides its whole subtree.
IBackHandler* FindHandler(GameObject& o) {
    if (!o.activeInHierarchy() || o.IsBeingDestroyed()) return nullptr;
    for (auto& c : o.components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<IBackHandler*>(c.get())) return h;
    for (auto& child : o.children())
        if (IBackHandler* h = FindHandler(*child)) return h;
    return nullptr;
}
}  // namespace

void BackNavigation::Install() {
    InputSystem::SetBackHandler(&BackNavigation::Back);
    ITabs::InstallShoulderKeys();
    // The focus ring keeps to the top popup, as a pointer's clicks do.
    UiFocus::SetRootProvider([]() -> GameObject* {
        PopupController* pc = PopupController::Instance();
        Popup* top = pc ? pc->GetTopPopup() : nullptr;
        return top ? &top->gameObject() : nullptr;
    });
}

void BackNavigation::Back() {
    if (PopupController* pc = PopupController::Instance()) {
        if (Popup* top = pc->GetTopPopup()) {
            // Mid-animation a popup takes no input; back waits like a click would.
            if (!top->IsAnimating()) top->Close();
            return;
        }
    }
    World* w = World::Current();
    if (!w) return;
    for (auto& root : w->activeScene().roots())
        if (IBackHandler* h = FindHandler(*root)) {
            // Returns right after the call, so one press reaches one handler and the roots are not
            // walked further after OnBack may have asked for another scene.
            h->OnBack();
            return;
        }
}

}  // namespace lf
