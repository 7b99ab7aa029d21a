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

}  // namespace lf
