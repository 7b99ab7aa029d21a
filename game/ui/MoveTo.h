#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace lf {

// Moves its element once, by `Offset` from where it starts, `Delay` seconds after it starts.
class MoveTo : public Component {
public:
    Vec3 Offset;
    float Duration = 0.5f;
    float Delay = 0;

protected:
    void Start() override;
};

}  // namespace lf
