/*
 * Fits the largest area of the design aspect into the output, centres it, and converts points
 * between the two. The state is static: the conversions read the viewport that SetOutputSize last
 * stored, so a new aspect or size counts only after that call.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace lf {

void Screen::FitDesignAspect(float minAspect, float maxAspect) {
    if (_outputW <= 0 || _outputH <= 0) return;
    const float aspect = static_cast<float>(_outputW) / static_cast<float>(_outputH);
    SetDesignAspect(std::clamp(aspect, minAspect, maxAspect));
    // Setting the aspect only stores the ratio; this rebuilds the viewport from it.
    SetOutputSize(_outputW, _outputH);
}

void Screen::SetOutputSize(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return;
    _outputW = outputWidth;
    _outputH = outputHeight;
    float ow = static_cast<float>(outputWidth), oh = static_cast<float>(outputHeight);
    int vw, vh;
    if (ow / oh > _aspect) {  // too wide: bars left and right
        vh = outputHeight;
        // At least 1, so an extreme output never rounds the area to nothing.
        vw = std::max(1, static_cast<int>(std::lround(oh * _aspect)));
    } else {  // too tall: bars above and below
        vw = outputWidth;
        vh = std::max(1, static_cast<int>(std::lround(ow / _aspect)));
    }
    // Within a pixel of the aspect: use the whole output rather than a one-pixel bar.
    if (std::abs(vw - outputWidth) <= 1 && std::abs(vh - outputHeight) <= 1) {
        // At 9:16, 1080x1921 gives a height of 1920, so all 1921 rows are used.
        vw = outputWidth;
        vh = outputHeight;
    }
    _width = vw;
    _height = vh;
    // Integer halves keep the corner on a whole pixel; an odd spare pixel goes right or below.
    _viewport = Rect{static_cast<float>((outputWidth - vw) / 2), static_cast<float>((outputHeight - vh) / 2),
                     static_cast<float>(vw), static_cast<float>(vh)};
}

Vec2 Screen::OutputToScreen(Vec2 output) {
    return {output.x - _viewport.x, _viewport.y + _viewport.height - output.y};
}

Vec2 Screen::ScreenToOutput(Vec2 screen) {
    return {screen.x + _viewport.x, _viewport.y + _viewport.height - screen.y};
}

Affine Screen::ScreenToOutputMatrix() {
    Affine m;
    m.a = 1;
    m.b = 0;
    m.c = 0;
    // Flips y, so the offset is the viewport's bottom edge, as in ScreenToOutput.
    m.d = -1;
    m.tx = _viewport.x;
    m.ty = _viewport.y + _viewport.height;
    return m;
}

bool Screen::InViewport(Vec2 output) {
    return output.x >= _viewport.x && output.x < _viewport.x + _viewport.width && output.y >= _viewport.y &&
           output.y < _viewport.y + _viewport.height;
}

}  // namespace lf
