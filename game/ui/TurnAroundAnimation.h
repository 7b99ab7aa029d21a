#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"

namespace lf {

// A spinner: a full turn about z every 0.1 s, forever.
class TurnAroundAnimation : public Component {
public:
    const TweenHandle& run() const { return _run; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    TweenHandle _run;
};

}  // namespace lf
