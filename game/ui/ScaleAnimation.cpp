#include "game/ui/ScaleAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace lf {

void ScaleAnimation::Awake() { _startValue = transform().localScale(); }

void ScaleAnimation::Start() {
    if (loopOnAwake) StartScale();
}

void ScaleAnimation::StartScale() {
    // A pulse that loops is idle motion: it does not keep the frame rate up.
    auto tween = Tween::Scale(&gameObject(), endValue, duration).SetEase(ease).SetAmbient(isLoop);
    if (isLoop) tween.OnComplete([this] { ResetScale(); });
}

void ScaleAnimation::ResetScale() {
    Tween::Scale(&gameObject(), _startValue, duration).SetEase(ease).SetAmbient(isLoop).OnComplete([this] { StartScale(); });
}

void ScaleAnimation::OnDestroy() { Tween::Kill(&gameObject()); }

}  // namespace lf
