#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/NumberFormat.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lf {

void Text::SetNumber(int64_t value) { text = NumberFormat::Format(value); }

TextStyle Text::Style(float size, const Color& c) const {
    TextStyle s;
    s.font = font;
    // Renderer::DrawText scales these model-unit sizes to pixels.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(size)));
    s.color = {c.r, c.g, c.b, 1};
    s.outlinePixels = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth))) : 0;
    s.outlineColor = {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a};
    if (wrap)
        if (RectTransform* rt = rectTransform()) s.wrapWidth = std::max(1, static_cast<int>(rt->size().x));
    return s;
}

Vec2 Text::PreferredSize() const {
    if (text.empty()) return {0, fontSize * 1.2f};
    Renderer* r = Renderer::Current();
    if (!r) return {fontSize * 0.55f * static_cast<float>(text.size()), fontSize * 1.25f};
    return r->MeasureText(text, Style(fontSize, color), Affine{});
}

float Text::EffectiveFontSize(Renderer* renderer) const {
    if (!bestFit || !renderer) return fontSize;
    RectTransform* rt = rectTransform();
    if (!rt) return fontSize;
    Vec2 box = rt->size();
    Fit& f = _fit;
    const Affine& v = renderer->view();
    const float pixelScale = std::sqrt(std::fabs(v.a * v.d - v.b * v.c));
    if (f.renderer == renderer && f.pixelScale == pixelScale && f.fontSize == fontSize && f.minFontSize == minFontSize && f.outlineWidth == outlineWidth &&
        f.wrap == wrap && f.box.x == box.x && f.box.y == box.y && f.text == text && f.font == font)
        return f.size;
    // The sizes tried, largest first: steps of about 8% down to the smallest allowed, at most 24;
    // the first that fits is drawn, and `last` when none does.
    float sizes[24];
    int n = 0;
    float last = fontSize;
    for (; n < 24 && last > minFontSize; ++n) {
        sizes[n] = last;
        last = std::max(minFontSize, last * 0.92f);
    }
    auto fitsBox = [&](Vec2 need) { return need.x <= box.x + 0.5f && need.y <= box.y + 0.5f; };
    auto fits = [&](int i) { return fitsBox(renderer->MeasureText(text, Style(sizes[i], color), Affine{})); };
    // Each size measured loads its glyphs anew, so start from a guess: the font's widths scale
    // almost linearly with its size. A line's true width only grows with the size, so the first
    // size that fits is the guess when it fits and the size above it does not; otherwise walk
    // from the guess until that holds (the walk from the top when there is no guess).
    int k = 0;
    const Vec2 probe = n > 0 ? renderer->EstimateText(text, Style(sizes[0], color), Affine{}) : Vec2{};
    if (probe.x > 0) {
        const float outline = 2.0f * Style(sizes[0], color).outlinePixels;
        while (k < n && !fitsBox(probe * (sizes[k] / sizes[0]) + Vec2(outline, outline))) ++k;
    }
    if (k < n && !fits(k)) {
        while (++k < n && !fits(k)) {
        }
    } else {
        while (k > 0 && fits(k - 1)) --k;
    }
    const float size = k < n ? sizes[k] : last;
    f = {renderer, text, font, fontSize, minFontSize, outlineWidth, pixelScale, box, wrap, size};
    return size;
}

void Text::Draw(Renderer& renderer, const DrawContext& context) {
    if (text.empty()) return;
    Color c = DrawColor(context);
    if (c.a <= 0) return;
    RectTransform* rt = rectTransform();
    Rect box = rt ? rt->rect() : Rect{};
    TextStyle style = Style(EffectiveFontSize(&renderer), c);
    style.outlineColor.a = 1;
    renderer.DrawText(text, style, transform().LocalToWorld(), box, AnchorFraction(alignment), c.a);
}

}  // namespace lf
