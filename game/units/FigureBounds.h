#pragma once

#include "engine/base/Math.h"

namespace lf {

class SkeletonGraphic;

// World bounds of what a figure draws in its present pose (its visible
// attachments, not its nominal rectangle); empty without a skeleton.
Rect FigureBounds(const SkeletonGraphic& figure);

}  // namespace lf
