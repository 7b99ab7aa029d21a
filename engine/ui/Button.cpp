/*
 * Passes a click on to onClick while the button is interactable, active and enabled.
 */
#include "engine/ui/Button.h"

namespace lf {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace lf
