/*
 * Draws a picture or a plain colour in the element's rectangle. DrawnRect does the geometry: it
 * fits the picture's proportions first, then cuts the result to the fill amount, returning the
 * remaining rectangle and the matching part of the texture. Draw passes these to the renderer,
 * asking for a texture sized for the uncut picture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lf {

Vec2 Image::NativeSize() const {
    if (sprite.empty()) return {};
    if (Renderer* r = Renderer::Current()) return r->textures().NativeSize(sprite);
    // No renderer (headless without drawing): read the file through a cache with no GPU side.
    static TextureCache probe(nullptr);
    return probe.NativeSize(sprite);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    Vec2 n = NativeSize();
    // An empty sprite or a picture without a positive size leaves the rectangle as it was.
    if (!rt || n.x <= 0 || n.y <= 0) return;
    rt->SetSize(n);
}

Rect Image::DrawnRect(Rect* uvOut) const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    Rect uv{0, 0, 1, 1};
    if (preserveAspect && !sprite.empty()) {
        Vec2 n = NativeSize();
        if (n.x > 0 && n.y > 0 && r.width > 0 && r.height > 0) {
            float aspect = n.x / n.y;
            // The rectangle is wider than the picture, so the width shrinks and the rest is split
            // on both sides: a square picture in 200 x 100 becomes 100 wide and moves right by 50.
            if (r.width / r.height > aspect) {
                float w = r.height * aspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                float h = r.width / aspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
    }
    // Runs after the aspect fit, so the fraction counts from the fitted picture and not from the
    // empty bands beside it.
    if (type == Type::Filled) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * f;
            if (fillOrigin == FillOrigin::End) {
                r.x += r.width - w;
                // The rectangle and the texture window move together, so the picture is uncovered
                // and not squeezed: at 0.25 from the right, the last quarter of the picture shows
                // in the last quarter of the rectangle.
                uv.x = 1 - f;
            }
            r.width = w;
            uv.width = f;
        } else {
            float h = r.height * f;
            // Texture v runs downwards: the bottom of the picture is v = 1.
            if (fillOrigin == FillOrigin::End) {
                // Filling from the top keeps v at 0, where the picture's top row already is.
                r.y += r.height - h;
            } else {
                uv.y = 1 - f;
            }
            r.height = h;
            uv.height = f;
        }
    }
    if (uvOut) *uvOut = uv;
    return r;
}

void Image::Draw(Renderer& renderer, const DrawContext& context) {
    Color c = DrawColor(context);
    if (c.a <= 0) return;
    Rect uv;
    Rect r = DrawnRect(&uv);
    // A fill of 0 ends here, before any texture is requested.
    if (r.width <= 0 || r.height <= 0) return;
    Affine model = transform().LocalToWorld();
    if (sprite.empty()) {
        renderer.FillRect(model, r, c);
        return;
    }
    // Rasterise the whole picture at the size the full rectangle covers, then show the filled part.
    float fullW = uv.width > 0 ? r.width / uv.width : r.width, fullH = uv.height > 0 ? r.height / uv.height : r.height;
    Vec2 px = renderer.PixelSize(model, {fullW, fullH});
    Texture* t = renderer.textures().GetForDraw(sprite, px.x, px.y);
    renderer.DrawSprite(t, model, r, c, uv);
}

}  // namespace lf
