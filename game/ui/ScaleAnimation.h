#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace lf {

// Pulses its element's scale between the scale it was created with and
// `endValue`, forever when `isLoop`.
class ScaleAnimation : public Component {
public:
    Ease ease = Ease::Linear;
    float duration = 1;
    Vec3 endValue{1.1f, 1.1f, 1.1f};
    bool isLoop = true;
    bool loopOnAwake = true;

    void StartScale();
    void ResetScale();
    void SetEndValue(Vec3 value) { endValue = value; }
    void SetDuration(float seconds) { duration = seconds; }
    Vec3 StartValue() const { return _startValue; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Vec3 _startValue{1, 1, 1};
};

}  // namespace lf
