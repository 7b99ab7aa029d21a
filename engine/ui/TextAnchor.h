#pragma once

#include <cstdint>

#include "engine/base/Math.h"

namespace lf {

// Where content sits in a box: text in its rectangle, children in a layout group.
enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// (0,0) lower-left .. (1,1) upper-right.
inline Vec2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    float x = (i % 3) * 0.5f;
    float y = 1.0f - (i / 3) * 0.5f;
    return {x, y};
}

}  // namespace lf
