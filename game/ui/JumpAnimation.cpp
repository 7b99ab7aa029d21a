/*
 * Builds one looping sequence per enabling, at once or after the delay, and kills both the wait
 * and the loop on disabling.
 */
#include "game/ui/JumpAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace lf {

void JumpAnimation::OnEnable() {
    transform().SetLocalPosition(Vec3(0, 0, 0));
    if (delay > 0)
        _wait = Tween::Delay(gameObject().Handle(), delay, [this] { Run(); });
    else
        Run();
}

void JumpAnimation::Run() {
    GameObject* self = &gameObject();
    const float half = duration / 2;
    Sequence seq(self->Handle());
    // Join runs a tween alongside the one appended before it. With duration 0.7 the rise and the
    // fall take 0.35 each and the rest 0.7, so a loop lasts 1.4 seconds.
    seq.Append(Tween::LocalMoveY(self, offset, half).SetEase(easeOut))
        .Join(Tween::Scale(self, Vec3(offsetScale, offsetScale, offsetScale), half))
        .Append(Tween::LocalMoveY(self, 0, half).SetEase(easeIn))
        .Join(Tween::Scale(self, Vec3(1, 1, 1), half))
        .AppendInterval(duration);
    _sequence = seq.handle();
    _sequence.SetLoops(-1);
}

void JumpAnimation::OnDisable() {
    // A wait left pending could still call Run after the disable.
    _wait.Kill();
    _sequence.Kill();
    Tween::Kill(&gameObject());
}

}  // namespace lf
