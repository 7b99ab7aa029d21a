/*
 * Loops a rise and a return between fixed heights taken at Start: from y 100 with offset 5, it
 * goes to 105 and back to 100.
 */
#include "game/ui/WavyAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace lf {

void WavyAnimation::Start() {
    GameObject* self = &gameObject();
    _originY = transform().localPosition().y;
    Sequence seq(self->Handle());
    seq.Append(Tween::LocalMoveY(self, _originY + offset, duration)).Append(Tween::LocalMoveY(self, _originY, duration));
    _sequence = seq.handle();
    _sequence.SetLoops(-1);
}

void WavyAnimation::OnDestroy() {
    _sequence.Kill();
    Tween::Kill(&gameObject());
}

}  // namespace lf
