#include "game/ui/ButtonCustom.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/SoundController.h"

namespace lf {

void ButtonCustom::Start() { _oldScale = transform().localScale(); }

bool ButtonCustom::Pressable() const { return canClick && IsInteractable() && isActiveAndEnabled(); }

void ButtonCustom::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!Pressable()) return;
    _pressed = true;
    // Unscaled: buttons of a paused game (pause panel, popups) still give feedback.
    Tween::Scale(&gameObject(), 0.9f, 0.01f).SetEase(Ease::OutQuint).SetUnscaled();
}

void ButtonCustom::OnPointerEnter(const PointerEventData& e) {
    Selectable::OnPointerEnter(e);
    _isMoveEnter = true;
}

void ButtonCustom::OnPointerExit(const PointerEventData& e) {
    Selectable::OnPointerExit(e);
    _isMoveEnter = false;
}

void ButtonCustom::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    const bool wasPressed = _pressed;
    _pressed = false;
    if (!canClick) return;
    if (wasPressed) {
        Tween::Kill(&gameObject());  // a press tween still running would shrink it again
        transform().SetLocalScale(_oldScale);
    }
    if (!_isMoveEnter || !wasPressed || !Pressable()) return;
    onClick.Invoke();
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(SoundType::ButtonClick);
}

}  // namespace lf
