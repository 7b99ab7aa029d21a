#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lf::soft {

namespace {

// Rounds toward minus infinity (C++ division truncates).
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// (b - a) x (c - a): twice the signed area, positive when a, b, c turn clockwise on a y-down output.
int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// The source after `mod`, blended: SDL's order of products and truncations.
inline uint32_t Blend(uint32_t d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa, const Format& f) {
    if (sa < 255) sr = Div255(sr * sa), sg = Div255(sg * sa), sb = Div255(sb * sa);
    const uint32_t na = 255 - sa;
    const uint32_t dr = sr + Div255(na * ((d >> f.rs) & 0xff));
    const uint32_t dg = sg + Div255(na * ((d >> f.gs) & 0xff));
    const uint32_t db = sb + Div255(na * ((d >> f.bs) & 0xff));
    uint32_t out = (dr << f.rs) | (dg << f.gs) | (db << f.bs);
    if (f.alpha) out |= (sa + Div255(na * ((d >> f.as) & 0xff))) << f.as;
    return out;
}

inline uint32_t Modulated(uint32_t argb, uint32_t mod, uint32_t d, const Format& f) {
    uint32_t sr = (argb >> 16) & 0xff, sg = (argb >> 8) & 0xff, sb = argb & 0xff, sa = argb >> 24;
    const uint32_t mr = mod >> 24, mg = (mod >> 16) & 0xff, mb = (mod >> 8) & 0xff, ma = mod & 0xff;
    if ((mod | 0xffu) != 0xffffffffu) sr = Div255(sr * mr), sg = Div255(sg * mg), sb = Div255(sb * mb);
    if (ma != 255) sa = Div255(sa * ma);
    return Blend(d, sr, sg, sb, sa, f);
}

bool ClipTo(const Target& dst, const Clip& clip, Clip& out) {
    out.x0 = std::max(0, clip.x0), out.y0 = std::max(0, clip.y0);
    out.x1 = std::min(dst.width, clip.x1), out.y1 = std::min(dst.height, clip.y1);
    return out.x0 < out.x1 && out.y0 < out.y1;
}

}  // namespace

uint32_t BlendPixel(uint32_t dst, uint32_t argb, uint32_t mod, const Format& f) { return Modulated(argb, mod, dst, f); }

void BlendTriangle(const Target& dst, const Clip& clipIn, const Image& src, const Corner (&c)[3], uint32_t mod) {
    Clip clip;
    if (!ClipTo(dst, clipIn, clip) || src.width <= 0 || src.height <= 0) return;
    // Positions in half pixels, so that pixel centres are whole.
    const int64_t x0 = int64_t{c[0].x} * 2, y0 = int64_t{c[0].y} * 2, x1 = int64_t{c[1].x} * 2, y1 = int64_t{c[1].y} * 2;
    const int64_t x2 = int64_t{c[2].x} * 2, y2 = int64_t{c[2].y} * 2;
    int64_t area = Cross(x0, y0, x1, y1, x2, y2);
    if (area == 0) return;
    const int bx0 = std::max(clip.x0, std::min({c[0].x, c[1].x, c[2].x}));
    const int bx1 = std::min(clip.x1 - 1, std::max({c[0].x, c[1].x, c[2].x}));
    const int by0 = std::max(clip.y0, std::min({c[0].y, c[1].y, c[2].y}));
    const int by1 = std::min(clip.y1 - 1, std::max({c[0].y, c[1].y, c[2].y}));
    if (bx0 > bx1 || by0 > by1) return;
    const int64_t px = int64_t{bx0} * 2 + 1, py = int64_t{by0} * 2 + 1;
    // Edge functions, each zero on the edge opposite a corner and `area` at that corner.
    const int64_t ex[3][2] = {{x1, y1}, {x2, y2}, {x0, y0}};
    const int64_t ey[3][2] = {{x2, y2}, {x0, y0}, {x1, y1}};
    int64_t row[3], stepX[3], stepY[3], bias[3];
    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    area *= sign;
    for (int k = 0; k < 3; ++k) {
        const int64_t ax = ex[k][0], ay = ex[k][1], bx = ey[k][0], by = ey[k][1];
        row[k] = sign * Cross(ax, ay, bx, by, px, py);
        stepX[k] = sign * -(by - ay) * 2;
        stepY[k] = sign * (bx - ax) * 2;
        // Top-left rule: a pixel centre on an edge belongs to the triangle only for a top or left edge.
        const bool topLeft = clockwise ? ((ay == by && ax < bx) || by < ay) : ((ay == by && bx < ax) || ay < by);
        bias[k] = topLeft ? 0 : -1;
    }
    // Texel coordinates: (w0 * s0 + w1 * s1 + w2 * s2) / area, rounded down, kept as quotient and remainder.
    int64_t su[3] = {c[0].u, c[1].u, c[2].u}, sv[3] = {c[0].v, c[1].v, c[2].v};
    // The corners at the far texel edge step back onto the last texel (SDL interpolates up to
    // the corner's value included).
    for (int64_t* s : {su, sv}) {
        const int64_t lo = std::min({s[0], s[1], s[2]}), hi = std::max({s[0], s[1], s[2]});
        if (hi > lo)
            for (int k = 0; k < 3; ++k) s[k] -= s[k] == hi;
    }
    auto numer = [&](const int64_t* w, const int64_t* s) { return w[0] * (s[0] - s[2]) + w[1] * (s[1] - s[2]) + s[2] * area; };
    const int64_t du = stepX[0] * (su[0] - su[2]) + stepX[1] * (su[1] - su[2]);
    const int64_t dv = stepX[0] * (sv[0] - sv[2]) + stepX[1] * (sv[1] - sv[2]);
    const int64_t duq = FloorDiv(du, area), dur = du - duq * area;
    const int64_t dvq = FloorDiv(dv, area), dvr = dv - dvq * area;
    const bool white = mod == 0xffffffffu;
    const int maxU = src.width - 1, maxV = src.height - 1;
    const Format& f = dst.format;
    for (int y = by0; y <= by1; ++y) {
        // The run of this row inside all three edges.
        int64_t k0 = 0, k1 = bx1 - bx0;
        for (int k = 0; k < 3 && k0 <= k1; ++k) {
            const int64_t w = row[k] + bias[k];
            if (stepX[k] == 0) {
                if (w < 0) k1 = -1;
            } else if (stepX[k] > 0) {
                k0 = std::max(k0, FloorDiv(-w + stepX[k] - 1, stepX[k]));
            } else {
                k1 = std::min(k1, FloorDiv(w, -stepX[k]));
            }
        }
        if (k0 <= k1) {
            int64_t w[3];
            for (int k = 0; k < 3; ++k) w[k] = row[k] + stepX[k] * k0;
            const int64_t nu = numer(w, su), nv = numer(w, sv);
            int64_t qu = FloorDiv(nu, area), ru = nu - qu * area;
            int64_t qv = FloorDiv(nv, area), rv = nv - qv * area;
            uint32_t* out = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + bx0;
            for (int64_t k = k0; k <= k1; ++k) {
                const int iu = static_cast<int>(std::clamp<int64_t>(qu, 0, maxU));
                const int iv = static_cast<int>(std::clamp<int64_t>(qv, 0, maxV));
                const uint32_t t = src.pixels[static_cast<std::ptrdiff_t>(iv) * src.pitch + iu];
                uint32_t& d = out[k];
                if (white) {
                    const uint32_t a = t >> 24;
                    // A see-through texel leaves the pixel as it was (SDL's sum gives it back unchanged).
                    if (a != 0) d = Blend(d, (t >> 16) & 0xff, (t >> 8) & 0xff, t & 0xff, a, f);
                } else {
                    d = Modulated(t, mod, d, f);
                }
                qu += duq, ru += dur;
                if (ru >= area) ru -= area, ++qu;
                qv += dvq, rv += dvr;
                if (rv >= area) rv -= area, ++qv;
            }
        }
        for (int k = 0; k < 3; ++k) row[k] += stepY[k];
    }
}

bool BlendMesh(const Target& dst, const Clip& clip, const Image& src, const float* xy, const float* uv, const uint32_t* colors,
               int vertexCount, const int* indices, int indexCount) {
    const int n = indices ? indexCount : vertexCount;
    auto at = [&](int i) { return indices ? indices[i] : i; };
    // Checked first: SDL draws nothing of a mesh with a texel coordinate off the picture, and
    // takes two triangles running that make an upright rectangle for a copy.
    constexpr float kFar = 1 << 24;
    for (int i = 0; i < vertexCount; ++i) {
        if (!(uv[2 * i] >= 0 && uv[2 * i] <= 1 && uv[2 * i + 1] >= 0 && uv[2 * i + 1] <= 1)) return false;
        if (!(std::fabs(xy[2 * i]) < kFar && std::fabs(xy[2 * i + 1]) < kFar)) return false;
    }
    for (int t = 0; t + 2 < n; t += 3) {
        const int a = at(t), b = at(t + 1), c = at(t + 2);
        if (colors[a] != colors[b] || colors[b] != colors[c]) return false;
        if (t + 5 >= n) continue;
        float xs[2], ys[2];
        int nx = 0, ny = 0;
        bool upright = true;
        for (int k = 0; k < 6 && upright; ++k) {
            const int v = at(t + k);
            const float x = xy[2 * v], y = xy[2 * v + 1];
            if (!std::count(xs, xs + nx, x)) {
                if (nx == 2) upright = false;
                else xs[nx++] = x;
            }
            if (!std::count(ys, ys + ny, y)) {
                if (ny == 2) upright = false;
                else ys[ny++] = y;
            }
        }
        if (upright) return false;
    }
    for (int t = 0; t + 2 < n; t += 3) {
        Corner corners[3];
        for (int k = 0; k < 3; ++k) {
            const int v = at(t + k);
            corners[k] = {static_cast<int>(xy[2 * v]), static_cast<int>(xy[2 * v + 1]), static_cast<int>(uv[2 * v] * static_cast<float>(src.width)),
                          static_cast<int>(uv[2 * v + 1] * static_cast<float>(src.height))};
        }
        // SDL_Color bytes: r, g, b, a in memory.
        const uint32_t col = colors[at(t)];
        const uint32_t r = col & 0xff, g = (col >> 8) & 0xff, b = (col >> 16) & 0xff, al = col >> 24;
        BlendTriangle(dst, clip, src, corners, (r << 24) | (g << 16) | (b << 8) | al);
    }
    return true;
}

namespace {

// One row of a blended copy: SDL's blitter for a picture with a colour or alpha of its own, or
// else its 16-bit lane blender, each product shifted down by 8 (the alpha lane takes the
// source's alpha times 255 the same way); a pixel fully see-through is skipped, a fully opaque
// one copied as it is.
void BlendRow(const uint32_t* s, uint32_t* d, int w, uint32_t mod, const Format& f) {
    if (mod != 0xffffffffu) {
        for (int x = 0; x < w; ++x) d[x] = Modulated(s[x], mod, d[x], f);
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xff);
    const __m128i alphaLane = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    for (; x + 2 <= w; x += 2) {
        const uint32_t a0 = s[x] >> 24, a1 = s[x + 1] >> 24;
        if ((a0 | a1) == 0) continue;
        if ((a0 & a1) == 255) {
            d[x] = s[x], d[x + 1] = s[x + 1];
            continue;
        }
        const __m128i sp = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + x)), zero);
        const __m128i dp = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + x)), zero);
        // Each pixel's alpha in its four lanes.
        __m128i al = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sp, 0xff), 0xff);
        const __m128i inv = _mm_xor_si128(al, ff);
        al = _mm_or_si128(al, alphaLane);
        const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sp, al), 8), _mm_srli_epi16(_mm_mullo_epi16(dp, inv), 8));
        // A pixel with alpha 0 keeps the output's bytes, one with 255 takes the source's.
        const int k0 = a0 == 0 ? -1 : 0, k1 = a1 == 0 ? -1 : 0, t0 = a0 == 255 ? -1 : 0, t1 = a1 == 255 ? -1 : 0;
        const __m128i keep = _mm_set_epi32(k1, k1, k0, k0), take = _mm_set_epi32(t1, t1, t0, t0);
        __m128i result = _mm_or_si128(_mm_and_si128(keep, dp), _mm_andnot_si128(keep, mixed));
        result = _mm_or_si128(_mm_and_si128(take, sp), _mm_andnot_si128(take, result));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(result, zero));
    }
#endif
    for (; x < w; ++x) {
        const uint32_t p = s[x], a = p >> 24;
        if (a == 0) continue;
        if (a == 255) {
            d[x] = p;
            continue;
        }
        const uint32_t na = 255 - a, q = d[x];
        uint32_t out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            const uint32_t mul = sh == 24 ? 255 : a;
            out |= ((((p >> sh) & 0xff) * mul >> 8) + (((q >> sh) & 0xff) * na >> 8)) << sh;
        }
        d[x] = out;
    }
}

// SDL's linear stretch along one axis: the source position (16.16) of the first output pixel's
// centre less half a texel, and the step.
void StretchSteps(int srcN, int dstN, int64_t& start, int64_t& step) {
    step = (int64_t{srcN} << 16) / dstN;
    start = ((step * (1 << 15) + 0x8000) >> 16) - (1 << 15);
}

// Each byte of four texels mixed by 7-bit weights: down by fv (p00, p10 the upper row), then
// across by fu, rounded down once at the end (as SDL's SSE2 stretch does).
inline uint32_t Bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fu, uint32_t fv) {
    const uint32_t gu = 128 - fu, gv = 128 - fv;
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        const uint32_t left = ((p00 >> sh) & 0xff) * gv + ((p01 >> sh) & 0xff) * fv;
        const uint32_t right = ((p10 >> sh) & 0xff) * gv + ((p11 >> sh) & 0xff) * fv;
        out |= ((left * gu + right * fu) >> 14) << sh;
    }
    return out;
}

}  // namespace

void BlendCopy(const Target& dst, const Clip& clipIn, const Image& src, int sx, int sy, int w, int h, int dx, int dy, uint32_t mod) {
    Clip clip;
    if (!ClipTo(dst, clipIn, clip)) return;
    // The source part inside the image, then the destination inside the clip.
    if (sx < 0) w += sx, dx -= sx, sx = 0;
    if (sy < 0) h += sy, dy -= sy, sy = 0;
    w = std::min(w, src.width - sx), h = std::min(h, src.height - sy);
    if (dx < clip.x0) w -= clip.x0 - dx, sx += clip.x0 - dx, dx = clip.x0;
    if (dy < clip.y0) h -= clip.y0 - dy, sy += clip.y0 - dy, dy = clip.y0;
    w = std::min(w, clip.x1 - dx), h = std::min(h, clip.y1 - dy);
    if (w <= 0 || h <= 0) return;
    for (int y = 0; y < h; ++y)
        BlendRow(src.pixels + static_cast<std::ptrdiff_t>(sy + y) * src.pitch + sx, dst.pixels + static_cast<std::ptrdiff_t>(dy + y) * dst.pitch + dx, w,
                 mod, dst.format);
}

bool BlendStretched(const Target& dst, const Clip& clipIn, const Image& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
                    uint32_t mod) {
    if (dw <= 0 || dh <= 0) return false;
    Clip clip;
    if (!ClipTo(dst, clipIn, clip) || dx < clip.x0 || dy < clip.y0 || dx + dw > clip.x1 || dy + dh > clip.y1) return false;
    if (sw < 2 || sh < 2 || sx < 0 || sy < 0 || sx + sw > src.width || sy + sh > src.height) return false;
    int64_t fx, stepX, fy, stepY;
    StretchSteps(sw, dw, fx, stepX);
    StretchSteps(sh, dh, fy, stepY);
    // Per output column: the source column and its weight; a column before the first texel or
    // past the last takes that texel whole.
    thread_local std::vector<int> col;
    thread_local std::vector<uint32_t> frac, row;
    col.resize(static_cast<size_t>(dw)), frac.resize(static_cast<size_t>(dw)), row.resize(static_cast<size_t>(dw));
    for (int x = 0; x < dw; ++x, fx += stepX) {
        if (fx < 0) {
            col[x] = 0, frac[x] = 0;
        } else if ((fx >> 16) > sw - 2) {
            col[x] = sw - 2, frac[x] = 128;
        } else {
            col[x] = static_cast<int>(fx >> 16), frac[x] = static_cast<uint32_t>((fx >> 9) & 127);
        }
    }
    for (int y = 0; y < dh; ++y, fy += stepY) {
        int iy = static_cast<int>(fy >> 16), next = 1;
        uint32_t fv = static_cast<uint32_t>((fy >> 9) & 127);
        if (fy < 0) iy = 0, fv = 0, next = 0;
        else if (iy > sh - 2) iy = sh - 1, fv = 0, next = 0;
        const uint32_t* r0 = src.pixels + static_cast<std::ptrdiff_t>(sy + iy) * src.pitch + sx;
        const uint32_t* r1 = r0 + static_cast<std::ptrdiff_t>(next) * src.pitch;
        for (int x = 0; x < dw; ++x) {
            const int c = col[x];
            row[x] = Bilinear(r0[c], r0[c + 1], r1[c], r1[c + 1], frac[x], fv);
        }
        BlendRow(row.data(), dst.pixels + static_cast<std::ptrdiff_t>(dy + y) * dst.pitch + dx, dw, mod, dst.format);
    }
    return true;
}

}  // namespace lf::soft
