#pragma once

#include <string>

#include "engine/render/Drawable.h"

namespace lf {

// A picture in the world: `size` world units centred on `pivot` (0..1) of
// the object, tinted by `color`. Empty `sprite` draws a filled rectangle.
class SpriteRenderer : public Drawable {
public:
    std::string sprite;  // asset path of an SVG or PNG
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    bool flipX = false;

    void Draw(Renderer& renderer, const DrawContext& context) override;
};

}  // namespace lf
