#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"

namespace lf {

void Toggle::Show() {
    if (GameObject* g = graphic.Get()) g->SetActive(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    Show();
}

void Toggle::SetIsOn(bool on) {
    bool changed = on != _isOn;
    SetIsOnWithoutNotify(on);
    if (changed) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() { Show(); }
// Builders set the mark after adding the toggle: show the state once the fields are in.
void Toggle::Start() { Show(); }

}  // namespace lf
