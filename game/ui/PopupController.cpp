/*
 * Instantiates one popup per template, indexes it by class and by name, and keeps the open ones in
 * a list whose back is the top. Requests by name or type meet in ShowRegistered, which adds the
 * sound and the touch lock around Show. Showing and dismissing both edit the list and renumber the
 * drawing orders before the popup's own hooks run, so a hook that asks for the top popup sees the
 * new state.
 */
#include "game/ui/PopupController.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/SoundController.h"
#include "game/ui/ILevelController.h"

namespace lf {

namespace {
constexpr const char* kNotFound = "Cannot find that popup!";
}

// The list is created on the first call, so templates can be registered before a controller
// exists.
std::vector<Prefab>& PopupController::Registered() {
    static std::vector<Prefab> list;
    return list;
}

void PopupController::RegisterTemplate(Prefab prefab) {
    auto& list = Registered();
    for (Prefab& p : list)
        if (p.name() == prefab.name()) {
            // A later template of the same name takes the earlier one's place, keeping its
            // position in the list.
            p = std::move(prefab);
            return;
        }
    list.push_back(std::move(prefab));
}

void PopupController::Start() {
    if (gameObject().parent() == nullptr) GameObject::DontDestroyOnLoad(&gameObject());
    float aspect = Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                        : 0.0f;
    Log::Info(std::to_string(aspect) + "cam");
    // A 1080 by 1920 screen has aspect 0.5625 and gets 0; 1536 by 2048 has 0.75 and gets 1.
    if (CanvasScaler* s = canvasScaler.Get()) s->matchWidthOrHeight = aspect > 0.6f ? 1.0f : 0.0f;
    Initialize();
}

void PopupController::Initialize() {
    // Start and the first show request both come here; whichever is first does the work, so a
    // popup can be shown before Start has run.
    if (_initialized) return;
    _initialized = true;
    popupDict.clear();
    _byName.clear();
    popups.clear();
    GameObject* parent = canvas ? &canvas->gameObject() : &gameObject();
    for (const Prefab& prefab : popupTemplates) {
        if (!prefab) continue;
        GameObject* instance = prefab.Instantiate(parent);
        instance->SetActive(false);
        auto* popup = instance->GetComponent<Popup>();
        if (!popup) {
            Log::Error("PopupController: template '" + prefab.name() + "' has no popup component");
            GameObject::DestroyImmediate(instance);
            continue;
        }
        // Taken from the object, not the pointer, so the key is the concrete popup class and not
        // Popup.
        std::type_index type(typeid(*popup));
        if (popupDict.count(type) || _byName.count(prefab.name())) {
            Log::Error("PopupController: a second template of popup class '" + prefab.name() + "' is ignored");
            GameObject::DestroyImmediate(instance);
            continue;
        }
        popup->Initialize(this);
        popup->SetOrder(BaseOrder() + 1);
        popupDict.emplace(type, popup);
        _byName.emplace(prefab.name(), popup);
    }
}

int PopupController::BaseOrder() const {
    Canvas* c = canvas.Get();
    return c ? c->sortingOrder : 0;
}

Popup* PopupController::Find(std::type_index type) const {
    auto it = popupDict.find(type);
    return it == popupDict.end() ? nullptr : it->second.Get();
}

Popup* PopupController::Get(std::string_view className) const {
    auto it = _byName.find(className);
    return it == _byName.end() ? nullptr : it->second.Get();
}

void PopupController::ShowNamed(std::string_view className, std::any data, ShowAction action) {
    if (!_initialized) Initialize();
    ShowRegistered(Get(className), std::move(data), action);
}

void PopupController::ShowType(std::type_index type, std::any data, ShowAction action) {
    if (!_initialized) Initialize();
    ShowRegistered(Find(type), std::move(data), action);
}

void PopupController::ShowRegistered(Popup* popup, std::any data, ShowAction action) {
    if (!popup) {
        Log::Error(kNotFound);
        return;
    }
    if (SoundController* sound = SoundController::Instance()) sound->PlayOnce(SoundType::OpenPopup);
    Show(std::move(data), popup, action);
    if (ILevelController* level = ILevelController::Find()) level->SetEnableTouch(false);
}

void PopupController::Show(std::any data, Popup* basePopup, ShowAction action) {
    // Rejects values cast from outside the three actions before the stack is touched.
    if (static_cast<int32_t>(action) < 0 || static_cast<int32_t>(action) > 2)
        throw std::out_of_range("showAction");
    if (!basePopup) return;
    Remove(nullptr);  // entries of popups destroyed with their scene
    Popup* top = GetTopPopup();
    // Asking for the popup already on top changes nothing: its data stays and no hook runs.
    if (top == basePopup) return;
    if (top) {
        top->showAction = action;
        switch (action) {
            case ShowAction::DoNothing:
                break;
            case ShowAction::PauseCurrent:
                top->Pause(true);
                break;
            case ShowAction::DismissCurrent:
                // Taken off the list before its hooks run. This calls the popup's own Dismiss, not
                // the controller's, so the popup beneath is not resumed and touch stays as it was.
                popups.pop_back();
                Reorder();
                top->Dismiss(true);
                break;
        }
    }
    // A popup open further down moves to the top instead of appearing twice: with A below B,
    // showing A gives B, A.
    Remove(basePopup);
    popups.push_back(basePopup);
    Reorder();
    basePopup->Show(data);
}

void PopupController::DismissRegistered(Popup* popup) {
    if (!popup) {
        Log::Error(kNotFound);
        return;
    }
    Dismiss(popup);
}

void PopupController::Dismiss(Popup* basePopup) {
    if (!basePopup) return;
    Remove(basePopup);
    Reorder();
    basePopup->Dismiss(true);
    // Board touch comes back only when the last popup has gone.
    if (popups.empty())
        if (ILevelController* level = ILevelController::Find()) level->SetEnableTouch(true);
    // Whichever popup is now on top is resumed, even one left showing under DoNothing, so its
    // resume hooks run as well.
    if (Popup* top = GetTopPopup()) top->Resume();
}

void PopupController::DismissCurrent() {
    if (Popup* top = GetTopPopup()) Dismiss(top);
}

void PopupController::DismissAll() {
    // Close() may be overridden; a popup that stays on top after it is dismissed directly.
    while (Popup* top = GetTopPopup()) {
        top->Close();
        // This direct dismissal removes the popup from the list, so the loop moves on even when an
        // override of Close does not. Popups beneath can be resumed briefly before their own turn.
        if (GetTopPopup() == top) Dismiss(top);
    }
}

Popup* PopupController::GetTopPopup() const {
    // Skips references whose popup was destroyed, so the top is the last one still alive.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
        if (Popup* p = it->Get()) return p;
    return nullptr;
}

std::vector<Popup*> PopupController::Stack() const {
    std::vector<Popup*> out;
    for (auto& r : popups)
        if (Popup* p = r.Get()) out.push_back(p);
    return out;
}

void PopupController::Remove(Popup* popup) {
    // Dead references go on each call, whatever the argument; passing null removes just those.
    popups.remove_if([popup](const Ref<Popup>& r) { return !r || r.Get() == popup; });
}

void PopupController::Reorder() {
    // Numbers the open popups upwards from just above the base canvas: with base order 10, three
    // popups get 11, 12 and 13, the top one last.
    int order = BaseOrder() + 1;
    for (auto& r : popups)
        if (Popup* p = r.Get()) p->SetOrder(order++);
}

}  // namespace lf
