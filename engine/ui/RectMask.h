#pragma once

#include "engine/render/Drawable.h"

namespace lf {

// Clips its object and everything below to its rectangle (scroll views), for
// drawing and for pointer hits alike. Axis-aligned on screen.
class RectMask : public DrawGroup {
public:
    bool Clip(Rect& clip) const override;
};

}  // namespace lf
