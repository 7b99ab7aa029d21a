#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace lf {

enum class DirectionMoveOut : int32_t { TOP = 0, RIGHT = 1, BOTTOM = 2, LEFT = 3 };

// Slides a panel out of the screen by `offset` in `direction` (Play) and puts
// it back at once where it first stood (Reset).
class MoveOutAnimation : public Component {
public:
    DirectionMoveOut direction = DirectionMoveOut::TOP;
    Ease ease = Ease::InBack;
    float duration = 0.5f;
    float offset = 100;
    float delay = 0;

    void Play();
    void Reset();
    // (0, 0) until the first Play takes it.
    Vec2 PositionOrigin() const { return _positionOrigin; }

private:
    Vec2 _positionOrigin;
};

}  // namespace lf
