#pragma once

#include <cstdint>

// Rasterisers for SDL's software renderer, over plain pixel memory: the paths where SDL's own
// blitters are slowest for what the game draws (textured triangles, blended copies). Each gives
// the same bytes as SDL 2's software renderer for the cases it takes, so a frame drawn partly
// here and partly by SDL (the retained layer, a partial redraw) reads as one picture.
namespace lf::soft {

// A 32-bit output pixel: where each 8-bit channel sits; `alpha` false when the fourth byte is
// padding (a window surface), which is then left as it is.
struct Format {
    uint8_t rs = 16, gs = 8, bs = 0, as = 24;
    bool alpha = true;
};

struct Target {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // in pixels
    Format format;
};

// Straight (not premultiplied) ARGB8888 texels.
struct Image {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // in pixels
};

// Output pixels that may change: x0 <= x < x1, y0 <= y < y1.
struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// x / 255 rounded down, for 0 <= x <= 255 * 255: SDL's blenders divide so.
constexpr uint32_t Div255(uint32_t x) { return (x * 0x8081u) >> 23; }

// SDL's per-pixel blend of a straight source over `dst` after the source's colour and alpha
// were multiplied by `mod` (0xRRGGBBAA; the multiply skipped where it is 255): the source's
// colour times its alpha, plus the output's times the rest, each product divided down.
uint32_t BlendPixel(uint32_t dst, uint32_t argb, uint32_t mod, const Format& f);

// One textured triangle as SDL's software renderer draws it. Corners are in whole output
// pixels (SDL truncates the float positions), texel corners in whole texels (uv times the
// texture's size, truncated); the texel of an output pixel is the nearest one below its centre's
// place; an edge pixel belongs to the triangle on its top or left (no gap, nothing drawn twice
// where triangles meet). `mod` multiplies the texels (0xRRGGBBAA), the result is alpha blended.
struct Corner {
    int x, y, u, v;
};
void BlendTriangle(const Target& dst, const Clip& clip, const Image& src, const Corner (&corners)[3], uint32_t mod);

// A mesh of triangles (every three indices one, or every three vertices when `indices` is
// null) with float positions (output pixels) and uv (0..1 over the image) placed as SDL places
// them. `colors` hold one SDL_Color (r, g, b, a bytes) per vertex. False, with nothing drawn,
// when the mesh has something only SDL draws the same way: a triangle whose corners differ in
// colour, or two triangles running that SDL would take for a rectangle and copy instead.
bool BlendMesh(const Target& dst, const Clip& clip, const Image& src, const float* xy, const float* uv, const uint32_t* colors,
               int vertexCount, const int* indices, int indexCount);

// An unscaled, unflipped copy of `src` (w x h texels from sx, sy) to dx, dy, alpha blended as
// SDL's blitter does for a picture with colour and alpha `mod` (0xRRGGBBAA).
void BlendCopy(const Target& dst, const Clip& clip, const Image& src, int sx, int sy, int w, int h, int dx, int dy, uint32_t mod);

// A copy of `src` (sw x sh texels from sx, sy) stretched to dw x dh at dx, dy, filtered as SDL's
// linear stretch filters (each output pixel centre placed in 16.16 fixed point, the four texels
// under it mixed by 7-bit weights), then blended as BlendCopy blends. SDL
// samples a stretched copy cut by the clip or the output's edge otherwise, and one a texel wide
// or high otherwise: false for those, with nothing drawn.
bool BlendStretched(const Target& dst, const Clip& clip, const Image& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
                    uint32_t mod);

}  // namespace lf::soft
