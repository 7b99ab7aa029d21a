#include "engine/render/TurnedBlend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lf {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr uint32_t kLanes = 0x00ff00ffu;

// x / 255, rounded, for x up to 255 * 255.
inline uint32_t Mul255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
// Two 8-bit lanes (0x00ff00ff) blended by f / 256.
inline uint32_t Lerp2(uint32_t a, uint32_t b, uint32_t f) { return ((a * (256 - f) + b * f) >> 8) & kLanes; }

// One row's walk through the picture, in 16.16 fixed point from texel centres.
struct Row {
    uint32_t* out;
    int first, last;
    int32_t u, v;
};

struct Walk {
    const uint32_t* src;
    int w;
    int32_t dudx, dvdx, limitU, limitV;
    uint32_t alphaMod;
    int rs, gs, bs, as;
    bool hasAlpha;
    uint32_t keep;
};

inline bool Inside(const Walk& k, int32_t u, int32_t v) {
    return static_cast<uint32_t>(u) < static_cast<uint32_t>(k.limitU) && static_cast<uint32_t>(v) < static_cast<uint32_t>(k.limitV);
}

inline void BlendPixel(const Walk& k, uint32_t& d, int32_t u, int32_t v) {
    const int iu = u >> 16, iv = v >> 16;
    const uint32_t* t = k.src + static_cast<ptrdiff_t>(iv) * k.w + iu;
    const uint32_t p00 = t[0], p10 = t[1], p01 = t[k.w], p11 = t[k.w + 1];
    const uint32_t alphas = (p00 >> 24) + (p10 >> 24) + (p01 >> 24) + (p11 >> 24);
    if (alphas == 0) return;
    const uint32_t fu = (static_cast<uint32_t>(u) >> 8) & 0xff, fv = (static_cast<uint32_t>(v) >> 8) & 0xff;
    const uint32_t rb = Lerp2(Lerp2(p00 & kLanes, p10 & kLanes, fu), Lerp2(p01 & kLanes, p11 & kLanes, fu), fv);
    const uint32_t ag = Lerp2(Lerp2(p00 >> 8 & kLanes, p10 >> 8 & kLanes, fu), Lerp2(p01 >> 8 & kLanes, p11 >> 8 & kLanes, fu), fv);
    const uint32_t sr = rb >> 16, sg = ag & 0xff, sb = rb & 0xff;
    if (alphas == 4 * 255 && k.alphaMod == 255) {
        // Inside an opaque part: the sample replaces what is there.
        d = (sr << k.rs) | (sg << k.gs) | (sb << k.bs) | (k.hasAlpha ? 0xffu << k.as : d & k.keep);
        return;
    }
    const uint32_t a = Mul255((ag >> 16) * k.alphaMod);
    if (a == 0) return;
    const uint32_t na = 255 - a;
    const uint32_t dr = (d >> k.rs) & 0xff, dg = (d >> k.gs) & 0xff, db = (d >> k.bs) & 0xff;
    uint32_t out = (Mul255(sr * a + dr * na) << k.rs) | (Mul255(sg * a + dg * na) << k.gs) | (Mul255(sb * a + db * na) << k.bs);
    out |= k.hasAlpha ? (a + Mul255(((d >> k.as) & 0xff) * na)) << k.as : d & k.keep;
    d = out;
}

void ScalarRow(const Walk& k, const Row& r) {
    int32_t u = r.u, v = r.v;
    for (int x = r.first; x < r.last; ++x, u += k.dudx, v += k.dvdx)
        if (Inside(k, u, v)) BlendPixel(k, r.out[x], u, v);
}

#if defined(__SSE2__)
// Four output pixels at a time; the texel fetches stay scalar (two 8-byte loads a pixel), the
// filter and the blend run on 16-bit lanes with the scalar loop's exact integer steps.
struct Sse2Consts {
    __m128i zero = _mm_setzero_si128();
    __m128i alpha32 = _mm_set1_epi32(static_cast<int>(0xff000000u));
    __m128i colour32 = _mm_set1_epi32(0x00ffffff);
    __m128i alphaLane16 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i c128 = _mm_set1_epi16(128);
    __m128i c255 = _mm_set1_epi16(255);
    __m128i c256 = _mm_set1_epi32(256);
    __m128i cff = _mm_set1_epi32(0xff);
};

inline __m128i Mul255x8(const Sse2Consts& c, __m128i x) {
    const __m128i t = _mm_add_epi16(x, c.c128);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// The four texels under a sample: p00 p10 (top) then p01 p11 (below).
inline __m128i Quad(const uint32_t* t, int w) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + w)));
}

// Across the row: [top, bottom] of one pixel, 4 lanes each; weights are [256-f x4, f x4].
inline __m128i Across(const Sse2Consts& c, __m128i quad, __m128i weights) {
    const __m128i top = _mm_mullo_epi16(_mm_unpacklo_epi8(quad, c.zero), weights);
    const __m128i bottom = _mm_mullo_epi16(_mm_unpackhi_epi8(quad, c.zero), weights);
    return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(top, bottom), _mm_unpackhi_epi64(top, bottom)), 8);
}

// Down the column for two pixels: [sample a, sample b], 4 lanes each.
inline __m128i Down(__m128i a, __m128i wa, __m128i b, __m128i wb) {
    const __m128i ma = _mm_mullo_epi16(a, wa), mb = _mm_mullo_epi16(b, wb);
    return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(ma, mb), _mm_unpackhi_epi64(ma, mb)), 8);
}

// Per-pixel weight pairs from four 16.16 coordinates: [256-f, f] spread over 4 lanes each.
inline void Weights(const Sse2Consts& c, __m128i coords, __m128i out[4]) {
    const __m128i f = _mm_and_si128(_mm_srli_epi32(coords, 8), c.cff);
    const __m128i pairs = _mm_or_si128(_mm_sub_epi32(c.c256, f), _mm_slli_epi32(f, 16));
    const __m128i lo = _mm_unpacklo_epi16(pairs, pairs), hi = _mm_unpackhi_epi16(pairs, pairs);
    out[0] = _mm_unpacklo_epi32(lo, lo), out[1] = _mm_unpackhi_epi32(lo, lo);
    out[2] = _mm_unpacklo_epi32(hi, hi), out[3] = _mm_unpackhi_epi32(hi, hi);
}

// Samples over two destination pixels (16-bit lanes), blended as BlendPixel does.
inline __m128i Over(const Sse2Consts& c, __m128i s, __m128i d, __m128i alphaMod) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    a = Mul255x8(c, _mm_mullo_epi16(a, alphaMod));
    const __m128i na = _mm_sub_epi16(c.c255, a);
    // With 255 in the source's alpha lane the same sum gives a + da * (255 - a) / 255.
    s = _mm_or_si128(s, c.alphaLane16);
    return Mul255x8(c, _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, na)));
}

void Sse2Row(const Walk& k, const Row& r) {
    const Sse2Consts c;
    const __m128i alphaMod = _mm_set1_epi16(static_cast<short>(k.alphaMod));
    // u + i * dudx for i = 0..3 (SSE2 has no 32-bit multiply).
    const __m128i du4 = _mm_set_epi32(3 * k.dudx, 2 * k.dudx, k.dudx, 0);
    const __m128i dv4 = _mm_set_epi32(3 * k.dvdx, 2 * k.dvdx, k.dvdx, 0);
    const bool opaqueMod = k.alphaMod == 255;
    const __m128i rowStep = _mm_set1_epi32(1 | k.w << 16);
    const int w = k.w;
    // The pixels on the picture form one run (u and v are linear along the row): trim its ends,
    // then nothing inside needs a check.
    int32_t u = r.u, v = r.v;
    int x = r.first;
    while (x < r.last && !Inside(k, u, v)) ++x, u += k.dudx, v += k.dvdx;
    int end = r.last;
    while (end > x && !Inside(k, u + (end - 1 - x) * k.dudx, v + (end - 1 - x) * k.dvdx)) --end;
    for (; x + 4 <= end; x += 4, u += 4 * k.dudx, v += 4 * k.dvdx) {
        // The four texel offsets, iv * w + iu, in one multiply-add of 16-bit pairs.
        const __m128i uu = _mm_add_epi32(_mm_set1_epi32(u), du4), vv = _mm_add_epi32(_mm_set1_epi32(v), dv4);
        const __m128i at = _mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(uu, 16), _mm_slli_epi32(_mm_srli_epi32(vv, 16), 16)), rowStep);
        const uint32_t* src = k.src;
        const __m128i q0 = Quad(src + _mm_cvtsi128_si32(at), w);
        const __m128i q1 = Quad(src + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, _MM_SHUFFLE(1, 1, 1, 1))), w);
        const __m128i q2 = Quad(src + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, _MM_SHUFFLE(2, 2, 2, 2))), w);
        const __m128i q3 = Quad(src + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, _MM_SHUFFLE(3, 3, 3, 3))), w);
        const __m128i any = _mm_and_si128(_mm_or_si128(_mm_or_si128(q0, q1), _mm_or_si128(q2, q3)), c.alpha32);
        uint32_t* out = r.out + x;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, c.zero)) != 0xffff) {
            __m128i wu[4], wv[4];
            Weights(c, uu, wu);
            Weights(c, vv, wv);
            const __m128i s01 = Down(Across(c, q0, wu[0]), wv[0], Across(c, q1, wu[1]), wv[1]);
            const __m128i s23 = Down(Across(c, q2, wu[2]), wv[2], Across(c, q3, wu[3]), wv[3]);
            const __m128i all = _mm_and_si128(_mm_and_si128(_mm_and_si128(q0, q1), _mm_and_si128(q2, q3)), c.alpha32);
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
            __m128i result;
            if (opaqueMod && _mm_movemask_epi8(_mm_cmpeq_epi32(all, c.alpha32)) == 0xffff) {
                // Inside an opaque part: the samples replace what is there (their alpha is 255).
                result = _mm_packus_epi16(s01, s23);
            } else {
                result = _mm_packus_epi16(Over(c, s01, _mm_unpacklo_epi8(d, c.zero), alphaMod),
                                          Over(c, s23, _mm_unpackhi_epi8(d, c.zero), alphaMod));
            }
            if (!k.hasAlpha) result = _mm_or_si128(_mm_and_si128(result, c.colour32), _mm_and_si128(d, c.alpha32));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), result);
        }
    }
    for (; x < end; ++x, u += k.dudx, v += k.dvdx) BlendPixel(k, r.out[x], u, v);
}
#endif
}  // namespace

bool HasTurnedKernel(TurnedKernel kernel) {
#if defined(__SSE2__)
    return kernel == TurnedKernel::Sse2 || kernel == TurnedKernel::Scalar;
#else
    return kernel == TurnedKernel::Scalar;
#endif
}

void BlendTurnedPicture(const TurnedPicture& pic, const TurnedTarget& out, const TurnedCopy& c, TurnedKernel kernel) {
    const int w = pic.width, h = pic.height;
    if (!pic.pixels || w < 2 || h < 2 || !out.pixels) return;
    int ax = 0, ay = 0, ax1 = out.width, ay1 = out.height;
    if (c.clip[2] > 0 && c.clip[3] > 0) {
        ax = std::max(ax, c.clip[0]), ay = std::max(ay, c.clip[1]);
        ax1 = std::min(ax1, c.clip[0] + c.clip[2]), ay1 = std::min(ay1, c.clip[1] + c.clip[3]);
    }
    if (ax >= ax1 || ay >= ay1 || c.alpha == 0) return;
    // Output pixel centre -> picture: the inverse turn about the centre.
    const float ca = std::cos(c.angle / kRadToDeg), sa = std::sin(c.angle / kRadToDeg);
    const float cx = c.dst[0] + c.center[0], cy = c.dst[1] + c.center[1];
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const float corners[4][2] = {{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
    for (const auto& q : corners) {
        const float rx = q[0] - c.center[0], ry = q[1] - c.center[1];
        const float x = cx + ca * rx - sa * ry, y = cy + sa * rx + ca * ry;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    const int px0 = std::max(ax, static_cast<int>(std::floor(x0))), px1 = std::min(ax1, static_cast<int>(std::ceil(x1)));
    const int py0 = std::max(ay, static_cast<int>(std::floor(y0))), py1 = std::min(ay1, static_cast<int>(std::ceil(y1)));
    if (px0 >= px1 || py0 >= py1) return;

    constexpr float kOne = 65536.0f;
    Walk k{};
    k.src = pic.pixels;
    k.w = w;
    k.dudx = static_cast<int32_t>(std::lround(ca * kOne)), k.dvdx = static_cast<int32_t>(std::lround(-sa * kOne));
    k.limitU = (w - 1) << 16, k.limitV = (h - 1) << 16;
    k.alphaMod = c.alpha;
    k.rs = out.rshift, k.gs = out.gshift, k.bs = out.bshift, k.as = out.ashift;
    k.hasAlpha = out.hasAlpha;
    k.keep = out.hasAlpha ? 0 : ~((0xffu << k.rs) | (0xffu << k.gs) | (0xffu << k.bs));
    auto row = ScalarRow;
#if defined(__SSE2__)
    // The vector loop keeps the picture's own channel order and takes texel coordinates as 16-bit.
    if (kernel == TurnedKernel::Sse2 && k.rs == 16 && k.gs == 8 && k.bs == 0 && (!k.hasAlpha || k.as == 24) && w <= 32767 &&
        h <= 32767)
        row = Sse2Row;
#else
    (void)kernel;
#endif
    for (int y = py0; y < py1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - cy;
        const float dx = static_cast<float>(px0) + 0.5f - cx;
        int32_t u = static_cast<int32_t>(std::lround((ca * dx + sa * dy + c.center[0] - 0.5f) * kOne));
        int32_t v = static_cast<int32_t>(std::lround((-sa * dx + ca * dy + c.center[1] - 0.5f) * kOne));
        // Only the run of the row that falls on the picture (a pixel of slack; each pixel is checked).
        double k0 = 0, k1 = px1 - px0;
        for (auto [start, step, limit] : {std::tuple<double, double, double>{u, k.dudx, k.limitU}, {v, k.dvdx, k.limitV}}) {
            if (step == 0) {
                if (start < 0 || start >= limit) k1 = -1;
                continue;
            }
            double a = (0 - start) / step, b = (limit - start) / step;
            if (a > b) std::swap(a, b);
            k0 = std::max(k0, std::floor(a) - 1), k1 = std::min(k1, std::ceil(b) + 1);
        }
        if (k1 <= k0) continue;
        Row r;
        r.out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out.pixels) + static_cast<ptrdiff_t>(y) * out.pitch);
        r.first = px0 + static_cast<int>(k0), r.last = px0 + static_cast<int>(k1);
        r.u = u + k.dudx * static_cast<int32_t>(k0), r.v = v + k.dvdx * static_cast<int32_t>(k0);
        row(k, r);
    }
}

}  // namespace lf
