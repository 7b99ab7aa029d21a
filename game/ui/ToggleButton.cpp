/*
 * Stores the flag and switches the mark; without a mark, only the flag changes.
 */
#include "game/ui/ToggleButton.h"

#include "engine/scene/GameObject.h"

namespace lf {

void ToggleButton::SetIsCheck(bool value) {
    _isCheck = value;
    if (GameObject* mark = bg.Get()) mark->SetActive(value);
}

}  // namespace lf
