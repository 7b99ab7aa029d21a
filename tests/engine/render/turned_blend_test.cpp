/*
 * Runs BlendTurnedPicture with the scalar and the SSE2 kernel and checks the pixels it leaves. The
 * first suite compares the kernels with each other over a range of angles, alphas, clips and
 * channel layouts, and watches that nothing outside the output or the clip changes. Agreement
 * alone would not show an error common to both, so the second suite holds each kernel to colours
 * worked out by hand. Pictures and backgrounds are built from fixed values or fixed seeds, so
 * separate runs start from identical pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/TurnedBlend.h"

using namespace lf;

namespace {

// A picture like a cached wheel: a transparent margin, an opaque disc, a see-through ring and
// a corner of noise with every alpha.
std::vector<uint32_t> WheelPicture(int w, int h) {
    std::mt19937 rng(7);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0);
    const float cx = w / 2.0f, cy = h / 2.0f;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            // Distances are measured from pixel centres, hence the 0.5. The limits below are
            // squared radii: 0.09 and 0.16 of w squared mean 0.3 and 0.4 of the width, about 29
            // and 39 pixels for a picture 97 wide.
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy, r2 = dx * dx + dy * dy;
            const uint32_t rgb = rng() & 0xffffff;
            uint32_t& p = px[static_cast<size_t>(y) * w + x];
            if (x < w / 4 && y < h / 4)
                p = (rng() & 0xff000000u) | rgb;
            else if (r2 < 0.09f * w * w)
                p = 0xff000000u | rgb;
            else if (r2 < 0.16f * w * w)
                p = 0x80000000u | rgb;
        }
    return px;
}

// Bit positions of the channels in an output pixel. hasAlpha is separate from ashift: kXrgb gives
// a shift of 24 and still has no alpha.
struct Layout {
    int rshift, gshift, bshift, ashift;
    bool hasAlpha;
};
constexpr Layout kXrgb{16, 8, 0, 24, false};
constexpr Layout kArgb{16, 8, 0, 24, true};
constexpr Layout kAbgr{0, 8, 16, 24, true};

// One way of laying the picture on the output. The clip is x, y, width and height, and a width of
// zero or less stands for no clip at all.
struct BlendCase {
    const char* name;
    float angle;
    uint8_t alpha;
    float dst[2];
    int clip[4];
    Layout layout;
};

class TurnedBlendKernels : public ::testing::TestWithParam<BlendCase> {};

// Rows are 180 pixels apart but only 173 wide, which leaves 7 spare pixels per row where a write
// past the end shows. The widths are odd, so a full row does not divide evenly into SSE2 registers
// of four 32-bit pixels.
constexpr int kPicW = 97, kPicH = 83, kOutW = 173, kOutH = 151, kPitchPixels = 180;

// Noise over the whole pitch, spare pixels included. The fixed seed gives both kernels the same
// start and lets the test rebuild the state from before the blend.
std::vector<uint32_t> Background() {
    std::mt19937 rng(11);
    std::vector<uint32_t> out(static_cast<size_t>(kPitchPixels) * kOutH);
    for (uint32_t& p : out) p = rng();
    return out;
}

std::vector<uint32_t> Blend(const std::vector<uint32_t>& picture, const BlendCase& bc, TurnedKernel kernel) {
    std::vector<uint32_t> out = Background();
    TurnedTarget t;
    t.pixels = out.data();
    // The pitch counts bytes, four to a pixel, while width and height count pixels.
    t.pitch = kPitchPixels * 4, t.width = kOutW, t.height = kOutH;
    t.rshift = bc.layout.rshift, t.gshift = bc.layout.gshift, t.bshift = bc.layout.bshift, t.ashift = bc.layout.ashift;
    t.hasAlpha = bc.layout.hasAlpha;
    TurnedCopy c;
    c.angle = bc.angle;
    c.alpha = bc.alpha;
    c.dst[0] = bc.dst[0], c.dst[1] = bc.dst[1];
    // The turning point lies a little off the picture's middle: (48.75, 41) instead of (48.5,
    // 41.5).
    c.center[0] = kPicW / 2.0f + 0.25f, c.center[1] = kPicH / 2.0f - 0.5f;
    for (int i = 0; i < 4; ++i) c.clip[i] = bc.clip[i];
    BlendTurnedPicture({picture.data(), kPicW, kPicH}, t, c, kernel);
    return out;
}

TEST_P(TurnedBlendKernels, VectorAndScalarLoopsGiveTheSamePixels) {
    if (!HasTurnedKernel(TurnedKernel::Sse2)) GTEST_SKIP() << "no SSE2 in this build";
    const BlendCase& bc = GetParam();
    const std::vector<uint32_t> picture = WheelPicture(kPicW, kPicH);
    const std::vector<uint32_t> before = Background();
    const std::vector<uint32_t> scalar = Blend(picture, bc, TurnedKernel::Scalar);
    const std::vector<uint32_t> vector = Blend(picture, bc, TurnedKernel::Sse2);
    int differ = 0, changed = 0, outsideTouched = 0;
    for (int y = 0; y < kOutH; ++y)
        for (int x = 0; x < kPitchPixels; ++x) {
            const size_t i = static_cast<size_t>(y) * kPitchPixels + x;
            if (scalar[i] != vector[i]) {
                // Five differing pixels are printed at most, and the rest are only counted.
                if (differ++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": scalar " << std::hex << scalar[i] << " vector " << vector[i];
            }
            if (vector[i] != before[i]) ++changed;
            // The clip is half open: an x of 53 with a width of 47 covers columns 53 to 99.
            const bool inClip = bc.clip[2] <= 0 || (x >= bc.clip[0] && x < bc.clip[0] + bc.clip[2] && y >= bc.clip[1] &&
                                                    y < bc.clip[1] + bc.clip[3]);
            if ((x >= kOutW || !inClip) && vector[i] != before[i]) ++outsideTouched;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(outsideTouched, 0) << "pixels outside the clip or past the row's end changed";
    // A case may leave the output untouched for two reasons: an alpha of zero, or a clip that
    // starts at or past column 173, as clippedAway does with its x of 200.
    const bool visible = bc.alpha > 0 && !(bc.clip[2] > 0 && bc.clip[0] >= kOutW);
    if (visible)
        EXPECT_GT(changed, 100) << "the picture lands on the output";
    else
        EXPECT_EQ(changed, 0);
}

// clippedOddWidth keeps 3 columns of 90 rows. That is narrower than one register of four pixels,
// yet its 270 pixels still leave room for the check that more than 100 change.
INSTANTIATE_TEST_SUITE_P(
    AnglesAlphasClips, TurnedBlendKernels,
    ::testing::Values(BlendCase{"slight", 0.5f, 255, {30, 20}, {0, 0, 0, 0}, kXrgb},
                      BlendCase{"thirty", 30, 255, {30.5f, 20.25f}, {0, 0, 0, 0}, kXrgb},
                      BlendCase{"quarter", 90, 255, {40, 30}, {0, 0, 0, 0}, kArgb},
                      BlendCase{"oddAngleHalfSeen", 137.25f, 128, {41.75f, 33.5f}, {0, 0, 0, 0}, kXrgb},
                      BlendCase{"backwardsFaint", -73.5f, 1, {35, 25}, {0, 0, 0, 0}, kArgb},
                      BlendCase{"halfTurnWithAlpha", 200, 200, {20, 40}, {0, 0, 0, 0}, kArgb},
                      BlendCase{"almostFull", 359.9f, 255, {38, 31}, {0, 0, 0, 0}, kArgb},
                      BlendCase{"overTheLeftEdge", 45, 255, {-50, 20}, {0, 0, 0, 0}, kXrgb},
                      BlendCase{"overTheRightAndBottom", 250, 230, {120, 100}, {0, 0, 0, 0}, kArgb},
                      BlendCase{"clipped", 63, 255, {40, 30}, {53, 41, 47, 39}, kXrgb},
                      BlendCase{"clippedOddWidth", 311, 140, {40, 30}, {61, 20, 3, 90}, kArgb},
                      BlendCase{"clippedAway", 20, 255, {40, 30}, {200, 0, 10, 10}, kArgb},
                      BlendCase{"transparent", 20, 0, {40, 30}, {0, 0, 0, 0}, kArgb},
                      BlendCase{"otherChannelOrder", 75, 180, {40, 30}, {0, 0, 0, 0}, kAbgr}),
    [](const auto& info) { return std::string(info.param.name); });

class TurnedBlendOneKernel : public ::testing::TestWithParam<TurnedKernel> {};

// A flat picture shows its own colour wherever it covers the output, at any turn, and half
// seen it lies halfway over what was there.
TEST_P(TurnedBlendOneKernel, AFlatPictureKeepsItsColour) {
    if (!HasTurnedKernel(GetParam())) GTEST_SKIP() << "not in this build";
    constexpr int w = 40, h = 40;
    std::vector<uint32_t> picture(w * h, 0);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) picture[y * w + x] = 0xff3c78c8u;
    for (const float angle : {10.0f, 90.0f, 233.0f}) {
        for (const uint8_t alpha : {uint8_t{255}, uint8_t{128}}) {
            // The ground is opaque black, so at half alpha a channel is just its share of the
            // picture's colour: 0xc8 is 200, and 200 * 128 / 255 rounds to 100, which is 0x64.
            std::vector<uint32_t> out(64 * 64, 0xff000000u);
            TurnedTarget t;
            t.pixels = out.data();
            t.pitch = 64 * 4, t.width = 64, t.height = 64;
            t.hasAlpha = true;
            TurnedCopy c;
            c.angle = angle, c.alpha = alpha;
            // Position 12 plus centre 20 puts the turning point at (32, 32), the middle of the
            // output.
            c.dst[0] = 12, c.dst[1] = 12;
            c.center[0] = 20, c.center[1] = 20;
            BlendTurnedPicture({picture.data(), w, h}, t, c, GetParam());
            // x * a / 255 rounded: 0x3c, 0x78, 0xc8 at 128 of 255.
            const uint32_t expected = alpha == 255 ? 0xff3c78c8u : 0xff1e3c64u;
            // These pixels lie within 11 pixels of the turning point, and the flat colour reaches
            // 19 from it even along the shortest direction, so they are covered at every angle.
            for (const auto& [x, y] : {std::pair{32, 32}, std::pair{28, 37}, std::pair{40, 25}})
                EXPECT_EQ(out[y * 64 + x], expected) << "at " << x << "," << y << " turned " << angle << " alpha " << int(alpha);
            // Pixel (1, 1) is about 43 pixels from the turning point, while the picture's corners
            // reach only about 28, so no turn can cover it.
            EXPECT_EQ(out[1 * 64 + 1], 0xff000000u) << "the corner is off the picture at " << angle;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, TurnedBlendOneKernel, ::testing::Values(TurnedKernel::Scalar, TurnedKernel::Sse2),
                         [](const auto& info) { return info.param == TurnedKernel::Scalar ? "scalar" : "sse2"; });

}  // namespace
