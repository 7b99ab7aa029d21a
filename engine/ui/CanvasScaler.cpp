/*
 * Derives a root canvas's scale factor from the screen size and writes it to the canvas; nested
 * and world-space canvases are left alone.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace lf {

float CanvasScaler::ScaleFor(float w, float h) const {
    if (uiScaleMode == Mode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    if (referenceWidth <= 0 || referenceHeight <= 0 || w <= 0 || h <= 0) return 1;
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float lw = std::log2(w / referenceWidth), lh = std::log2(h / referenceHeight);
    // A 2160x1920 screen against 1080x1920 gives logs 1 and 0; at match 0.5 the result is 2^0.5,
    // about 1.41.
    return std::exp2(Lerp(lw, lh, m));
}

void CanvasScaler::Apply() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode == RenderMode::WorldSpace) return;
    canvas->scaleFactor = ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

}  // namespace lf
