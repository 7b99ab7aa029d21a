#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"

namespace lf {

// Bobs its element up by `offset` and back, `duration` each way, forever.
class WavyAnimation : public Component {
public:
    float offset = 5;
    float duration = 0.5f;

    float OriginY() const { return _originY; }
    const TweenHandle& sequence() const { return _sequence; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float _originY = 0;
    TweenHandle _sequence;
};

}  // namespace lf
