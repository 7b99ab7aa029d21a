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

// FloorDiv for the magnitudes a triangle's set-up meets (well inside 2^53): a double division,
// corrected to the exact integer result.
inline int64_t FastFloorDiv(int64_t a, int64_t b) {
    int64_t q = static_cast<int64_t>(static_cast<double>(a) / static_cast<double>(b));  // truncated: the loops below round down
    if (b > 0) {
        while (q * b > a) --q;
        while ((q + 1) * b <= a) ++q;
    } else {
        while (q * b < a) --q;
        while ((q + 1) * b >= a) ++q;
    }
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

#if defined(__SSE2__)
// `mod` (0xRRGGBBAA) in the 16-bit lanes of an unpacked ARGB pixel.
inline __m128i ModLanes(uint32_t mod) {
    return _mm_set_epi16(0, 0, 0, 0, static_cast<short>(mod & 0xff), static_cast<short>(mod >> 24), static_cast<short>((mod >> 16) & 0xff),
                         static_cast<short>((mod >> 8) & 0xff));
}

// Modulated for one ARGB pixel over an ARGB (or XRGB: `alpha` false) one, in 16-bit lanes.
inline uint32_t BlendLanes(uint32_t src, uint32_t dst, __m128i mods, bool white, bool alpha) {
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xff), magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i alphaLane = _mm_set_epi16(0, 0, 0, 0, -1, 0, 0, 0);
    auto div255 = [&](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, magic), 7); };
    __m128i sp = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(src)), zero);
    const __m128i dp = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst)), zero);
    if (!white) sp = div255(_mm_mullo_epi16(sp, mods));
    const __m128i a = _mm_shufflelo_epi16(sp, 0xff);
    sp = div255(_mm_mullo_epi16(sp, _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, ff))));
    const __m128i out = _mm_add_epi16(sp, div255(_mm_mullo_epi16(dp, _mm_sub_epi16(ff, a))));
    const uint32_t px = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero)));
    return alpha ? px : px & 0x00ffffffu;
}
#endif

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
    // Inside the triangle the texel lies between its corners' (the weights are never negative),
    // so corners on the picture need no clamp per pixel.
    const bool inRange = std::min({su[0], su[1], su[2], sv[0], sv[1], sv[2]}) >= 0 && std::max({su[0], su[1], su[2]}) <= maxU &&
                         std::max({sv[0], sv[1], sv[2]}) <= maxV;
    const Format& f = dst.format;
    const bool argbLanes = f.rs == 16 && f.gs == 8 && f.bs == 0 && (!f.alpha || f.as == 24);
#if defined(__SSE2__)
    const __m128i mods = ModLanes(mod);
#endif
    for (int y = by0; y <= by1; ++y) {
        // The run of this row inside all three edges.
        int64_t k0 = 0, k1 = bx1 - bx0;
        for (int k = 0; k < 3 && k0 <= k1; ++k) {
            const int64_t w = row[k] + bias[k];
            if (stepX[k] == 0) {
                if (w < 0) k1 = -1;
            } else if (stepX[k] > 0) {
                k0 = std::max(k0, FastFloorDiv(-w + stepX[k] - 1, stepX[k]));
            } else {
                k1 = std::min(k1, FastFloorDiv(w, -stepX[k]));
            }
        }
        if (k0 <= k1) {
            int64_t w[3];
            for (int k = 0; k < 3; ++k) w[k] = row[k] + stepX[k] * k0;
            const int64_t nu = numer(w, su), nv = numer(w, sv);
            int64_t qu = FastFloorDiv(nu, area), ru = nu - qu * area;
            int64_t qv = FastFloorDiv(nv, area), rv = nv - qv * area;
            uint32_t* out = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + bx0;
            for (int64_t k = k0; k <= k1; ++k) {
                const int iu = static_cast<int>(inRange ? qu : std::clamp<int64_t>(qu, 0, maxU));
                const int iv = static_cast<int>(inRange ? qv : std::clamp<int64_t>(qv, 0, maxV));
                const uint32_t t = src.pixels[static_cast<std::ptrdiff_t>(iv) * src.pitch + iu];
                uint32_t& d = out[k];
                const uint32_t a = t >> 24;
                if (white && a == 255 && argbLanes) {
                    // An opaque texel replaces the pixel.
                    d = f.alpha ? t : t & 0x00ffffffu;
                } else if (white && a == 0) {
                    // A see-through one leaves it as it was (SDL's sum gives it back unchanged).
                } else {
#if defined(__SSE2__)
                    if (argbLanes) {
                        d = BlendLanes(t, d, mods, white, f.alpha);
                    } else
#endif
                    d = Modulated(t, mod, d, f);
                }
                // Carries without branches: which way they go follows the texture's slope, not a pattern.
                ru += dur, rv += dvr;
                const int64_t cu = -static_cast<int64_t>(ru >= area), cv = -static_cast<int64_t>(rv >= area);
                ru -= area & cu, rv -= area & cv;
                qu += duq - cu, qv += dvq - cv;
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
    int x = 0;
    if (mod != 0xffffffffu) {
#if defined(__SSE2__)
        // The same sums in 16-bit lanes, two pixels at a time (x / 255 as the high half of
        // x * 0x8081, shifted by 7).
        if (f.rs == 16 && f.gs == 8 && f.bs == 0 && (!f.alpha || f.as == 24)) {
            const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xff), magic = _mm_set1_epi16(static_cast<short>(0x8081));
            const short mr = static_cast<short>(mod >> 24), mg = static_cast<short>((mod >> 16) & 0xff), mb = static_cast<short>((mod >> 8) & 0xff),
                        ma = static_cast<short>(mod & 0xff);
            const __m128i mods = _mm_set_epi16(ma, mr, mg, mb, ma, mr, mg, mb);
            const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
            const __m128i keepMask = f.alpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00ffffff);
            auto div255 = [&](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, magic), 7); };
            for (; x + 2 <= w; x += 2) {
                // A see-through source leaves the output's colours as they are.
                if (((s[x] | s[x + 1]) >> 24) == 0) continue;
                __m128i sp = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + x)), zero);
                const __m128i dp = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + x)), zero);
                sp = div255(_mm_mullo_epi16(sp, mods));
                const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sp, 0xff), 0xff);
                // Colours times alpha; the alpha lane stays.
                sp = div255(_mm_mullo_epi16(sp, _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, ff))));
                const __m128i out = _mm_add_epi16(sp, div255(_mm_mullo_epi16(dp, _mm_sub_epi16(ff, a))));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(_mm_packus_epi16(out, zero), keepMask));
            }
        }
#endif
        for (; x < w; ++x) d[x] = Modulated(s[x], mod, d[x], f);
        return;
    }
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xff), full = _mm_set1_epi32(255);
    const __m128i alphaLane = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    // Two pixels (in 16-bit lanes) blended.
    auto mix = [&](__m128i sp, __m128i dp) {
        __m128i al = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sp, 0xff), 0xff);  // each pixel's alpha in its lanes
        const __m128i inv = _mm_xor_si128(al, ff);
        al = _mm_or_si128(al, alphaLane);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sp, al), 8), _mm_srli_epi16(_mm_mullo_epi16(dp, inv), 8));
    };
    for (; x + 4 <= w; x += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i alpha = _mm_srli_epi32(sv, 24);
        const __m128i none = _mm_cmpeq_epi32(alpha, zero), whole = _mm_cmpeq_epi32(alpha, full);
        const int noneBits = _mm_movemask_epi8(none), wholeBits = _mm_movemask_epi8(whole);
        if (noneBits == 0xffff) continue;
        if (wholeBits == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
            continue;
        }
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        const __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero)),
                                               mix(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero)));
        // A pixel with alpha 0 keeps the output's bytes, one with 255 takes the source's.
        __m128i result = _mm_or_si128(_mm_and_si128(none, dv), _mm_andnot_si128(none, mixed));
        result = _mm_or_si128(_mm_and_si128(whole, sv), _mm_andnot_si128(whole, result));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), result);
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
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i wv = _mm_set1_epi16(static_cast<short>(128 - fv)), wv1 = _mm_set1_epi16(static_cast<short>(fv));
        for (; x < dw; ++x) {
            const int c = col[x];
            // Both columns down at once (at most 255 * 128 a lane), then across in 32-bit sums.
            const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + c)), zero);
            const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + c)), zero);
            const __m128i down = _mm_add_epi16(_mm_mullo_epi16(top, wv), _mm_mullo_epi16(bottom, wv1));
            const __m128i pairs = _mm_unpacklo_epi16(down, _mm_srli_si128(down, 8));
            const int fu = static_cast<int>(frac[x]);
            const __m128i across = _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32((fu << 16) | (128 - fu))), 14);
            row[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(across, zero), zero)));
        }
#endif
        for (; x < dw; ++x) {
            const int c = col[x];
            row[x] = Bilinear(r0[c], r0[c + 1], r1[c], r1[c + 1], frac[x], fv);
        }
        BlendRow(row.data(), dst.pixels + static_cast<std::ptrdiff_t>(dy + y) * dst.pitch + dx, dw, mod, dst.format);
    }
    return true;
}

}  // namespace lf::soft
