/*
 * Computes a figure's world rectangle by transforming the corners of its skeleton bounds and
 * boxing the results.
 */
#include "game/units/FigureBounds.h"

#include <algorithm>
#include <limits>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/GameObject.h"

namespace lf {

Rect FigureBounds(const SkeletonGraphic& figure) {
    const Skeleton* sk = figure.skeleton();
    if (!sk) return {};
    const Rect r = sk->Bounds();
    if (r.width <= 0 || r.height <= 0) return {};
    const Affine m = figure.transform().LocalToWorld() * figure.SkeletonToLocal();
    // The limits start reversed so that the first corner replaces them all.
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    // All four corners are needed because a rotation can make any of them the outermost: a 2 by 1
    // rectangle turned by 90 degrees becomes 1 wide and 2 high.
    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                   Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec3 p = m.Apply({c.x, c.y, 0});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace lf
