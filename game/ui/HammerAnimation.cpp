/*
 * Chains one tween per swing: when a rotation completes, the direction flips, that side's settings
 * are loaded and the next rotation starts. The direction carries over from one enabling to the
 * next.
 */
#include "game/ui/HammerAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace lf {

void HammerAnimation::PickSettings() {
    if (direction > 0) {
        _duration = durationForward;
        _ease = easeForward;
        _angle = angleForward;
    } else {
        _duration = durationBackward;
        _ease = easeBackward;
        _angle = angleBackward;
    }
}

void HammerAnimation::OnEnable() {
    _rotationOrigin = transform().rotation();
    PickSettings();
    Swing();
}

void HammerAnimation::Swing() {
    if (!isActiveAndEnabled()) return;
    Tween::Rotate(&gameObject(), _angle, _duration).SetEase(_ease).OnComplete([this] {
        direction = -direction;
        PickSettings();
        Swing();
    });
}

// Completing a forward swing still flips the direction, so the next enable starts with the
// backward one.
void HammerAnimation::OnDisable() {
    // Completing the swing must not start another: Swing checks that the element is still enabled.
    Tween::Kill(&gameObject(), true);
    // Must follow the kill, which leaves the element at the swing's end angle.
    transform().SetRotation(_rotationOrigin);
}

}  // namespace lf
