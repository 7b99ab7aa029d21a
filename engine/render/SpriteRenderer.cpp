/*
 * Turns an object's size, pivot and colour into one draw call, asking the texture cache for a
 * raster suited to the pixels it covers.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"

namespace lf {

void SpriteRenderer::Draw(Renderer& renderer, const DrawContext& context) {
    Affine model = transform().LocalToWorld();
    Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Color tint = color;
    tint.a *= context.alpha;
    if (sprite.empty()) {
        renderer.FillRect(model, local, tint);
        return;
    }
    Vec2 px = renderer.PixelSize(model, size);
    Texture* t = renderer.textures().GetForDraw(sprite, px.x, px.y);
    if (flipX) {
        // The mirror is about the pivot, so the rectangle is mirrored too and the picture stays in
        // place: pivot 0.25 and width 4 span -1..3, passed as -3..1.
        Affine flip = model * Affine::Make({0, 0, 0}, 0, {-1, 1, 1});
        renderer.DrawSprite(t, flip, {-local.x - local.width, local.y, local.width, local.height}, tint);
        return;
    }
    renderer.DrawSprite(t, model, local, tint);
}

}  // namespace lf
