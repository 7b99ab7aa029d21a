#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace lf {

// A label. `fontSize` and `outlineWidth` are in the rectangle's units. With
// `wrap` lines break at the rectangle's width; with `bestFit` the size shrinks
// (down to minFontSize) until the text fits the rectangle.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    bool wrap = false;
    bool bestFit = false;
    float minFontSize = 10;
    std::string font;  // empty: the game font

    Text() { raycastTarget = false; }

    // Shows a number with the current language's thousands separator.
    void SetNumber(int64_t value);
    // Size the text needs in rectangle units (its rectangle's width bounds it when wrapping).
    Vec2 PreferredSize() const;
    // The font size drawn after best fit.
    float EffectiveFontSize(Renderer* renderer) const;

    void Draw(Renderer& renderer, const DrawContext& context) override;

private:
    TextStyle Style(float size, const Color& c) const;

    // The last best fit and what it was worked out from: measuring is the font's work (every
    // try a line set in glyphs), and a label is drawn each frame while its text stays the same.
    struct Fit {
        const Renderer* renderer = nullptr;
        std::string text, font;
        float fontSize = 0, minFontSize = 0, outlineWidth = 0;
        float pixelScale = 0;  // the renderer's view: sizes are measured in its pixels
        Vec2 box;
        bool wrap = false;
        float size = 0;
    };
    mutable Fit _fit;
};

}  // namespace lf
