#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace lf {

// Swings its element back and forth between two absolute angles about z
// while it is enabled; disabling puts back the rotation it had when enabled.
class HammerAnimation : public Component {
public:
    float durationForward = 1;
    float durationBackward = 1;
    Ease easeForward = Ease::Linear;
    Ease easeBackward = Ease::Linear;
    float angleForward = 90;
    float angleBackward = 0;
    int direction = 1;

    float RotationOrigin() const { return _rotationOrigin; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PickSettings();
    void Swing();
    float _duration = 1;
    Ease _ease = Ease::Linear;
    float _angle = 90;
    float _rotationOrigin = 0;
};

}  // namespace lf
