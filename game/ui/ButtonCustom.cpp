#include "game/ui/ButtonCustom.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/SoundController.h"

namespace lf {

void ButtonCustom::Start() { _oldScale = transform().localScale(); }

void ButtonCustom::OnPointerDown(const PointerEventData&) {
    if (!canClick) return;
    Tween::Scale(&gameObject(), 0.9f, 0.01f).SetEase(Ease::OutQuint);
}

void ButtonCustom::OnPointerEnter(const PointerEventData&) { _isMoveEnter = true; }

void ButtonCustom::OnPointerExit(const PointerEventData&) { _isMoveEnter = false; }

void ButtonCustom::OnPointerUp(const PointerEventData&) {
    if (!canClick) return;
    Tween::Kill(&gameObject());  // a press tween still running would shrink it again
    transform().SetLocalScale(_oldScale);
    if (!_isMoveEnter) return;
    onClick.Invoke();
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(SoundType::ButtonClick);
}

}  // namespace lf
