#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace lf {

// A hop repeated while its element is enabled: from the parent's origin up by
// `offset` while growing to `offsetScale`, back down, then a pause of `duration`.
class JumpAnimation : public Component {
public:
    float delay = 0;
    float offset = 20;
    float duration = 0.7f;
    float offsetScale = 1.2f;
    Ease easeOut = Ease::OutQuart;
    Ease easeIn = Ease::InOutBack;

    const TweenHandle& sequence() const { return _sequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Run();
    TweenHandle _sequence;
    TweenHandle _wait;
};

}  // namespace lf
