/*
 * Hooks into the drag's movement steps on waking, so that each step can mark real movement and
 * then trigger validation.
 */
#include "game/units/PlayerDragTranslate.h"

namespace lf {

void PlayerDragTranslate::Awake() {
    afterStep = [this](Vec2 screenDelta) {
        if (screenDelta.x * screenDelta.x + screenDelta.y * screenDelta.y > 1e-10f) DragTranslateFlag = true;
        if (valiateAction) valiateAction();
    };
}

}  // namespace lf
