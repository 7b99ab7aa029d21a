#pragma once

#include "engine/base/Math.h"

namespace lf {

// The game's screen: the letterboxed area of the window (or off-screen
// surface) that keeps the design aspect. Screen coordinates are pixels of
// that area with the origin at its lower-left corner, y up. Output
// coordinates are pixels of the whole window, origin top-left, y down.
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    // Letterboxed viewport inside the output, in output pixels (x, y = top-left).
    static Rect viewport() { return _viewport; }
    static int outputWidth() { return _outputW; }
    static int outputHeight() { return _outputH; }

    // Design aspect (width / height) kept by the letterbox; 9:16 by default.
    static float designAspect() { return _aspect; }
    static void SetDesignAspect(float aspect) { _aspect = aspect > 0 ? aspect : 9.0f / 16.0f; }
    // The design aspect becomes the output's, kept within [minAspect, maxAspect]
    // (bars only beyond them), and the viewport follows at once.
    static void FitDesignAspect(float minAspect, float maxAspect);

    // Recomputes the viewport for an output of this size (the render system calls
    // it every frame; tests call it to fake a screen).
    static void SetOutputSize(int outputWidth, int outputHeight);

    // Window/output pixel (top-left origin) -> screen pixel (bottom-left origin).
    static Vec2 OutputToScreen(Vec2 output);
    static Vec2 ScreenToOutput(Vec2 screen);
    // Screen pixels -> output pixels as a transform (for the renderer's view).
    static Affine ScreenToOutputMatrix();
    static bool InViewport(Vec2 output);

private:
    static inline int _width = 540, _height = 960, _outputW = 540, _outputH = 960;
    static inline Rect _viewport{0, 0, 540, 960};
    static inline float _aspect = 9.0f / 16.0f;
};

}  // namespace lf
