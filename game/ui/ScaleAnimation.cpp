#include "game/ui/ScaleAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace lf {

void ScaleAnimation::Awake() { _startValue = transform().localScale(); }

void ScaleAnimation::Start() {
    if (loopOnAwake) StartScale();
}

void ScaleAnimation::StartScale() {
    auto tween = Tween::Scale(&gameObject(), endValue, duration).SetEase(ease);
    if (isLoop) tween.OnComplete([this] { ResetScale(); });
}

void ScaleAnimation::ResetScale() {
    Tween::Scale(&gameObject(), _startValue, duration).SetEase(ease).OnComplete([this] { StartScale(); });
}

void ScaleAnimation::OnDestroy() { Tween::Kill(&gameObject()); }

}  // namespace lf
