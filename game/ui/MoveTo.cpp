/*
 * Turns the relative offset into an absolute target, taken from the local position when Start
 * runs.
 */
#include "game/ui/MoveTo.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace lf {

void MoveTo::Start() {
    GameObject* self = &gameObject();
    Tween::LocalMove(self, transform().localPosition() + Offset, Duration).SetEase(Ease::Linear).SetDelay(Delay);
}

}  // namespace lf
