#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace lf {

// The follow part of a virtual camera: where the camera sits relative to the
// target it follows, in world units (z is the camera's depth offset).
class Transposer : public Component {
public:
    Vec3 followOffset{0, 0, -10};
};

}  // namespace lf
