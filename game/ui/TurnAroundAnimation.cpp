/*
 * Runs one linear 360 degree turn in an endless loop, so that no easing shows between turns, and
 * kills the tweens when the component is destroyed.
 */
#include "game/ui/TurnAroundAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace lf {

void TurnAroundAnimation::Start() {
    GameObject* self = &gameObject();
    Sequence seq(self->Handle());
    seq.Append(Tween::Rotate(self, 360, 0.1f, RotateMode::FastBeyond360).SetEase(Ease::Linear));
    _run = seq.handle();
    _run.SetLoops(-1);
}

void TurnAroundAnimation::OnDestroy() {
    _run.Kill();
    Tween::Kill(&gameObject());
}

}  // namespace lf
