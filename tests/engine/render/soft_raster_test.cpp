/*
 * Checks the software rasterisers against SDL's own software renderer. The parameterised tests
 * start from a seeded random backdrop held twice, let SDL draw on one copy and the soft::
 * functions on the other, then demand that no pixel differs. TwoWays owns both copies and does the
 * comparing, while Picture gives the same texels to both sides, as an SDL texture and as a plain
 * image. The remaining tests need no SDL drawing: they check the division by 255, that shared
 * edges are covered once, and that refused input returns false with the target untouched.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/SoftRaster.h"

using namespace lf;

namespace {

// SDL's software renderer on a surface of its own, beside a copy of the same pixels that the
// rasterisers draw into: every case draws both ways and compares.
struct TwoWays {
    SDL_Surface* sdlOut = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<uint32_t> ours;
    int w, h;

    // The seed fixes the backdrop, so a failing case fails the same way on each run. The copy into
    // ours is taken before anything is drawn, since both sides must blend over equal pixels.
    TwoWays(int width, int height, uint32_t format, uint32_t seed) : w(width), h(height) {
        sdlOut = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        renderer = SDL_CreateSoftwareRenderer(sdlOut);
        // A busy backdrop, so that every blend shows.
        std::mt19937 rng(seed);
        for (int y = 0; y < h; ++y) {
            // The pitch counts bytes and may exceed w * 4, so the row is found in bytes before the
            // cast to pixels.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sdlOut->pixels) + y * sdlOut->pitch);
            for (int x = 0; x < w; ++x) row[x] = rng();
            if (sdlOut->format->Amask == 0)
                for (int x = 0; x < w; ++x) row[x] &= 0x00ffffffu;
        }
        // Our copy has no padding between rows, unlike a surface, which may have some; hence one
        // memcpy for each row instead of one for the whole picture.
        ours.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) std::memcpy(&ours[static_cast<size_t>(y) * w], static_cast<uint8_t*>(sdlOut->pixels) + y * sdlOut->pitch, w * 4u);
    }
    ~TwoWays() {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(sdlOut);
    }
    // The target borrows the memory of ours, so it must not outlive this object. The channel
    // shifts come from SDL's surface, so that both sides put red, green, blue and alpha in the
    // same bits.
    soft::Target target() {
        soft::Target t{ours.data(), w, h, w, {}};
        const SDL_PixelFormat* f = sdlOut->format;
        t.format = {f->Rshift, f->Gshift, f->Bshift, f->Ashift, f->Amask != 0};
        return t;
    }
    uint32_t Sdl(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(sdlOut->pixels) + y * sdlOut->pitch)[x];
    }
    // Pixels that differ, and the largest difference of any colour channel (and alpha where the
    // output has one).
    struct Diff {
        int pixels = 0, worst = 0;
    };
    // Without an alpha mask the top byte means nothing and may differ between the two, so it is
    // masked off before comparing. For example 0xff102030 against 0xff102330 counts one pixel with
    // a worst difference of 3.
    Diff Compare() const {
        Diff d;
        const uint32_t mask = sdlOut->format->Amask ? 0xffffffffu : 0x00ffffffu;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t a = Sdl(x, y) & mask, b = ours[static_cast<size_t>(y) * w + x] & mask;
                if (a == b) continue;
                ++d.pixels;
                for (int s = 0; s < 32; s += 8) d.worst = std::max(d.worst, std::abs(int((a >> s) & 0xff) - int((b >> s) & 0xff)));
            }
        return d;
    }
};

// Straight ARGB texels with every kind of alpha: see-through, opaque, and between.
struct Picture {
    std::vector<uint32_t> px;
    int w, h;
    Picture(int width, int height, uint32_t seed) : w(width), h(height) {
        std::mt19937 rng(seed);
        px.resize(static_cast<size_t>(w) * h);
        for (uint32_t& p : px) {
            // One texel in four is fully clear, one in four fully opaque, and the other half take
            // a random alpha. The two ends are thus common in every picture, where a plain random
            // byte would hit each about once in 256.
            const uint32_t pick = rng() % 4;
            const uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : rng() % 256;
            p = (a << 24) | (rng() & 0xffffff);
        }
    }
    soft::Image image() const { return {px.data(), w, h, w}; }
    // The texture has the same ARGB layout as px, so the words are uploaded unchanged. Blend and
    // scale modes are set here because SDL keeps them on the texture; the caller destroys it while
    // the renderer still lives.
    SDL_Texture* Upload(SDL_Renderer* r) const {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }
};

TEST(SoftRaster, DivideBy255MatchesIntegerDivisionOverEveryProductOfTwoBytes) {
    // 255 * 255 = 65025 is the largest product of two bytes, so the bound is inclusive. The
    // division truncates: 254 must give 0 and 255 must give 1.
    for (uint32_t x = 0; x <= 255 * 255; ++x) ASSERT_EQ(soft::Div255(x), x / 255) << x;
}

// One mesh to draw both ways. xy and uv hold two floats a vertex and must be equally long; the one
// colour is given to every vertex, because BlendMesh refuses a mesh of mixed colours.
struct MeshCase {
    const char* name;
    std::vector<float> xy;   // output pixels
    std::vector<float> uv;
    std::vector<int> indices;  // empty: every three vertices
    SDL_Color color{255, 255, 255, 255};
    SDL_Rect clip{0, 0, 0, 0};  // empty: none
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

class SoftMesh : public ::testing::TestWithParam<std::tuple<MeshCase, uint32_t>> {};

// The same triangles drawn by SDL's software renderer and here give the same bytes, on an
// output with alpha (off-screen) and one without (a window).
TEST_P(SoftMesh, DrawsTheBytesSdlDraws) {
    const auto& [mc, format] = GetParam();
    TwoWays out(96, 80, format, 7);
    Picture pic(37, 29, 11);
    SDL_Texture* t = pic.Upload(out.renderer);
    const int n = static_cast<int>(mc.xy.size() / 2);
    std::vector<SDL_Color> colors(static_cast<size_t>(n), mc.color);
    if (mc.clip.w > 0) SDL_RenderSetClipRect(out.renderer, &mc.clip);
    // The strides are in bytes: 8 for a pair of floats, 4 for an SDL_Color, and the last 4 is the
    // size of one int index. With no indices SDL takes the vertices three by three, and BlendMesh
    // gets the same null and zero count.
    SDL_RenderGeometryRaw(out.renderer, t, mc.xy.data(), 8, colors.data(), 4, mc.uv.data(), 8, n, mc.indices.empty() ? nullptr : mc.indices.data(),
                          static_cast<int>(mc.indices.size()), 4);
    // SDL queues its draw commands. Compare reads the surface directly, so the queue must have run
    // by then.
    SDL_RenderFlush(out.renderer);
    soft::Clip clip{0, 0, out.w, out.h};
    // SDL's clip is a corner and a size, ours two corners with the far one exclusive: {20, 15, 30,
    // 33} becomes {20, 15, 50, 48}.
    if (mc.clip.w > 0) clip = {mc.clip.x, mc.clip.y, mc.clip.x + mc.clip.w, mc.clip.y + mc.clip.h};
    std::vector<uint32_t> packed(static_cast<size_t>(n));
    // The bytes are copied as they lie in SDL_Color, red first. On a little-endian machine {200,
    // 120, 40, 128} becomes 0x802878c8, with alpha on top and red at the bottom.
    std::memcpy(packed.data(), colors.data(), packed.size() * 4);
    // A refusal fails the test, so each mesh listed below has to be one that BlendMesh accepts,
    // including those that leave no pixel changed.
    ASSERT_TRUE(soft::BlendMesh(out.target(), clip, pic.image(), mc.xy.data(), mc.uv.data(), packed.data(), n,
                                mc.indices.empty() ? nullptr : mc.indices.data(), static_cast<int>(mc.indices.size())));
    const TwoWays::Diff d = out.Compare();
    EXPECT_EQ(d.pixels, 0) << "largest channel difference " << d.worst;
    SDL_DestroyTexture(t);
}

// Both windings are here, as are triangles that miss the output altogether. In "degenerate" the
// corners of each triangle lie on one line, so the area is zero. In "mirrored_texels" u grows from
// 0 to 1 while x falls from 60 to 10, so the texels are walked backwards. The last triangle of
// "fan" returns to vertex 1 to close the ring.
const MeshCase kMeshes[] = {
    {"turned_quad", {10.3f, 5.7f, 70.2f, 12.9f, 62.8f, 66.1f, 4.4f, 58.5f}, {0, 0, 1, 0, 1, 1, 0, 1}, {0, 1, 2, 0, 2, 3}},
    {"anticlockwise_quad", {10.3f, 5.7f, 4.4f, 58.5f, 62.8f, 66.1f, 70.2f, 12.9f}, {0, 0, 0, 1, 1, 1, 1, 0}, {0, 1, 2, 0, 2, 3}},
    {"fan", {48, 40, 48, 4, 80, 20, 84, 56, 40, 76, 10, 52, 14, 18},
     {0.5f, 0.5f, 0.5f, 0, 1, 0.2f, 1, 0.9f, 0.4f, 1, 0, 0.7f, 0.05f, 0.1f},
     {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 1}},
    {"sliver", {2, 3, 93, 9, 92, 11}, {0, 0, 1, 0.5f, 0.9f, 1}, {}},
    {"tinted_half_alpha", {10.3f, 5.7f, 70.2f, 12.9f, 62.8f, 66.1f}, {0, 0, 1, 0, 1, 1}, {}, {200, 120, 40, 128}},
    {"alpha_only", {5, 70, 50, 2, 90, 75}, {0.1f, 0.9f, 0.5f, 0, 0.95f, 1}, {}, {255, 255, 255, 77}},
    {"clipped", {10.3f, 5.7f, 70.2f, 12.9f, 62.8f, 66.1f, 4.4f, 58.5f}, {0, 0, 1, 0, 1, 1, 0, 1}, {0, 1, 2, 0, 2, 3}, {255, 255, 255, 255}, {20, 15, 30, 33}},
    {"partly_off_the_output", {-30.5f, -12, 120, 30, 40, 130}, {0, 0, 1, 0.4f, 0.3f, 1}, {}},
    {"wholly_off_the_output", {-50, -50, -10, -40, -30, -5}, {0, 0, 1, 0, 1, 1}, {}},
    {"degenerate", {10, 10, 40, 40, 70, 70, 5, 5, 5, 60, 5, 30}, {0, 0, 0.5f, 0.5f, 1, 1, 0, 0, 0, 1, 1, 1}, {}},
    {"mirrored_texels", {60, 10, 10, 12, 14, 70, 62, 66}, {0, 0, 1, 0, 1, 1, 0, 1}, {0, 1, 2, 2, 3, 0}},
};

INSTANTIATE_TEST_SUITE_P(Meshes, SoftMesh,
                         ::testing::Combine(::testing::ValuesIn(kMeshes), ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888)),
                         [](const auto& info) {
                             // GoogleTest needs unique names of letters, digits and underscores,
                             // so each case name must keep to that; the suffix tells the two
                             // formats apart, as in fan_window.
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == SDL_PIXELFORMAT_RGB888 ? "_window" : "_offscreen");
                         });

// Triangles that share an edge cover each pixel along it once: drawn with a half-transparent
// white over black, no pixel is left out (black) or blended twice (brighter).
TEST(SoftRaster, TrianglesSharingEdgesCoverEachPixelOnce) {
    struct Mesh {
        const char* name;
        std::vector<float> xy;
        std::vector<int> indices;
    };
    const Mesh meshes[] = {
        {"quad", {3.5f, 2.2f, 60.1f, 9.7f, 55.3f, 50.9f, 1.2f, 44.4f}, {0, 1, 2, 0, 2, 3}},
        {"fan", {32, 30, 32, 2, 60, 18, 58, 52, 20, 60, 3, 30}, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 1}},
        {"slivers", {2, 2, 62, 3, 62, 5, 2, 4}, {0, 1, 2, 0, 2, 3}},
    };
    // A single white texel, with all uv at zero, takes sampling out of the test: what a pixel
    // holds then depends on how often it was blended.
    const std::vector<uint32_t> white(1, 0xffffffffu);
    for (const Mesh& m : meshes) {
        SCOPED_TRACE(m.name);
        std::vector<uint32_t> px(64 * 64, 0xff000000u);
        soft::Target t{px.data(), 64, 64, 64, {}};
        const int n = static_cast<int>(m.xy.size() / 2);
        std::vector<float> uv(m.xy.size(), 0.0f);
        std::vector<uint32_t> colors(static_cast<size_t>(n), 0x80ffffffu);  // SDL_Color bytes: alpha 128
        ASSERT_TRUE(soft::BlendMesh(t, {0, 0, 64, 64}, {white.data(), 1, 1, 1}, m.xy.data(), uv.data(), colors.data(), n, m.indices.data(),
                                    static_cast<int>(m.indices.size())));
        // Inside the outline (the union of the triangles, tested at pixel centres well inside): one blend.
        int once = 0, twice = 0;
        for (uint32_t p : px) {
            const uint32_t r = (p >> 16) & 0xff;
            // White at alpha 128 over black gives 255 * 128 / 255 = 128. A second blend would add
            // about half of what is left, ending near 191, so any other value above zero counts as
            // drawn more than once.
            if (r == 128) ++once;
            else if (r != 0) ++twice;
        }
        EXPECT_EQ(twice, 0);
        // Every pixel whose centre lies strictly inside some triangle of the mesh was drawn.
        auto inside = [&](float x, float y) {
            for (size_t k = 0; k + 2 < m.indices.size(); k += 3) {
                float p[3][2];
                // The corners are cut to whole pixels, 3.5 to 3 and 2.2 to 2, and the expected
                // coverage is worked out from those.
                for (int j = 0; j < 3; ++j) p[j][0] = std::trunc(m.xy[2 * m.indices[k + j]]), p[j][1] = std::trunc(m.xy[2 * m.indices[k + j] + 1]);
                float e[3];
                for (int j = 0; j < 3; ++j) {
                    const auto& a = p[j];
                    const auto& b = p[(j + 1) % 3];
                    // The cross product tells on which side of the edge from a to b the point
                    // lies. For the quad's first triangle (3,2), (60,9), (55,50) and the point
                    // (30.5, 10.5) the three values are 292, 1202 and 878: all positive, so
                    // inside.
                    e[j] = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
                }
                // Either winding passes, as long as the signs agree. A centre exactly on an edge
                // gives a zero and is not counted as inside.
                if ((e[0] > 0 && e[1] > 0 && e[2] > 0) || (e[0] < 0 && e[1] < 0 && e[2] < 0)) return true;
            }
            return false;
        };
        int missed = 0, expected = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (inside(x + 0.5f, y + 0.5f)) {
                    ++expected;
                    missed += ((px[y * 64 + x] >> 16) & 0xff) == 0;
                }
        EXPECT_EQ(missed, 0);
        // At least, not exactly: centres that lie on an edge are left out of expected but may
        // rightly be drawn.
        EXPECT_GE(once, expected);
        // With nothing expected, the checks above would pass on an empty picture.
        EXPECT_GT(expected, 0);
    }
}

// What SDL takes another way is refused, so that the caller leaves it to SDL.
TEST(SoftRaster, RefusesMeshesSdlDrawsAnotherWay) {
    const std::vector<uint32_t> texel(1, 0xffffffffu);
    std::vector<uint32_t> px(16 * 16, 0);
    soft::Target t{px.data(), 16, 16, 16, {}};
    const soft::Image img{texel.data(), 1, 1, 1};
    const float upright[] = {1, 1, 9, 1, 9, 9, 1, 9};
    const float uv[] = {0, 0, 1, 0, 1, 1, 0, 1};
    const float offPicture[] = {0, 0, 1.5f, 0, 1, 1, 0, 1};
    const float turned[] = {1, 2, 9, 1, 10, 9, 2, 10};
    const int quad[] = {0, 1, 2, 0, 2, 3};
    const uint32_t same[] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
    const uint32_t shaded[] = {0xffffffffu, 0xff0000ffu, 0xffffffffu, 0xffffffffu};
    // Each refused call differs from the accepted one at the end in one thing: an axis-aligned
    // rectangle, a u of 1.5 beyond the picture's edge, or one vertex of another colour. The
    // refusal can therefore be put down to that alone.
    EXPECT_FALSE(soft::BlendMesh(t, {0, 0, 16, 16}, img, upright, uv, same, 4, quad, 6));
    EXPECT_FALSE(soft::BlendMesh(t, {0, 0, 16, 16}, img, turned, offPicture, same, 4, quad, 6));
    EXPECT_FALSE(soft::BlendMesh(t, {0, 0, 16, 16}, img, turned, uv, shaded, 4, quad, 6));
    // A refusal must come before the first write, or the caller that falls back to SDL would blend
    // over half-drawn pixels. This has to run ahead of the accepted call, which does draw.
    for (uint32_t p : px) ASSERT_EQ(p, 0u);
    EXPECT_TRUE(soft::BlendMesh(t, {0, 0, 16, 16}, img, turned, uv, same, 4, quad, 6));
}

// Also used by the stretch tests, where dst has another size than src and the clip is not read.
struct CopyCase {
    const char* name;
    SDL_Rect src;
    SDL_Rect dst;  // same size as src
    SDL_Color mod{255, 255, 255, 255};
    SDL_Rect clip{0, 0, 0, 0};
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class SoftCopy : public ::testing::TestWithParam<std::tuple<CopyCase, uint32_t>> {};

TEST_P(SoftCopy, BlendsTheBytesSdlBlends) {
    const auto& [cc, format] = GetParam();
    TwoWays out(96, 80, format, 3);
    Picture pic(41, 33, 5);
    SDL_Texture* t = pic.Upload(out.renderer);
    // For a copy SDL takes the tint from the texture, not from vertices, so it has to be set
    // before the draw call.
    SDL_SetTextureColorMod(t, cc.mod.r, cc.mod.g, cc.mod.b);
    SDL_SetTextureAlphaMod(t, cc.mod.a);
    if (cc.clip.w > 0) SDL_RenderSetClipRect(out.renderer, &cc.clip);
    SDL_RenderCopy(out.renderer, t, &cc.src, &cc.dst);
    SDL_RenderFlush(out.renderer);
    soft::Clip clip{0, 0, out.w, out.h};
    if (cc.clip.w > 0) clip = {cc.clip.x, cc.clip.y, cc.clip.x + cc.clip.w, cc.clip.y + cc.clip.h};
    // Here red is the top byte and alpha the lowest, {245, 200, 90, 255} giving 0xf5c85aff. That
    // is not the order of the vertex colours passed to BlendMesh, so the two cannot be exchanged.
    const uint32_t mod = (uint32_t{cc.mod.r} << 24) | (uint32_t{cc.mod.g} << 16) | (uint32_t{cc.mod.b} << 8) | cc.mod.a;
    // Only the corner of dst is passed, since texels map one to one to pixels. No result is
    // checked here; the comparison alone decides.
    soft::BlendCopy(out.target(), clip, pic.image(), cc.src.x, cc.src.y, cc.src.w, cc.src.h, cc.dst.x, cc.dst.y, mod);
    const TwoWays::Diff d = out.Compare();
    EXPECT_EQ(d.pixels, 0) << "largest channel difference " << d.worst;
    SDL_DestroyTexture(t);
}

// "off_the_edges" begins at x = -12 and would end at row 93 of 80, so 29 columns and 20 rows
// remain. Its first visible column must show texel 12, not texel 0: cutting the destination has to
// move the source start too.
const CopyCase kCopies[] = {
    {"whole", {0, 0, 41, 33}, {10, 7, 41, 33}},
    {"part", {5, 3, 20, 17}, {60, 50, 20, 17}},
    {"odd_width", {0, 0, 7, 5}, {3, 3, 7, 5}},
    {"alpha_mod", {0, 0, 41, 33}, {10, 7, 41, 33}, {255, 255, 255, 240}},
    {"colour_mod", {0, 0, 41, 33}, {30, 20, 41, 33}, {245, 200, 90, 255}},
    {"both_mods", {0, 0, 41, 33}, {30, 20, 41, 33}, {120, 250, 30, 100}},
    {"clipped", {0, 0, 41, 33}, {10, 7, 41, 33}, {255, 255, 255, 255}, {20, 15, 11, 9}},
    {"off_the_edges", {0, 0, 41, 33}, {-12, 60, 41, 33}},
};

INSTANTIATE_TEST_SUITE_P(Copies, SoftCopy,
                         ::testing::Combine(::testing::ValuesIn(kCopies), ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == SDL_PIXELFORMAT_RGB888 ? "_window" : "_offscreen");
                         });

// Stretched copies: SDL filters them linearly (the game's pictures ask for it) into a picture of
// the destination's size and blends that.
class SoftStretch : public ::testing::TestWithParam<std::tuple<CopyCase, uint32_t>> {};

TEST_P(SoftStretch, FiltersAndBlendsTheBytesSdlDoes) {
    const auto& [cc, format] = GetParam();
    TwoWays out(96, 80, format, 9);
    Picture pic(41, 33, 13);
    SDL_Texture* t = pic.Upload(out.renderer);
    SDL_SetTextureColorMod(t, cc.mod.r, cc.mod.g, cc.mod.b);
    SDL_SetTextureAlphaMod(t, cc.mod.a);
    SDL_RenderCopy(out.renderer, t, &cc.src, &cc.dst);
    SDL_RenderFlush(out.renderer);
    const uint32_t mod = (uint32_t{cc.mod.r} << 24) | (uint32_t{cc.mod.g} << 16) | (uint32_t{cc.mod.b} << 8) | cc.mod.a;
    // The clip is the whole output, because BlendStretched refuses a copy that is cut; a refusal
    // here ends the test before the comparison.
    ASSERT_TRUE(soft::BlendStretched(out.target(), {0, 0, out.w, out.h}, pic.image(), cc.src.x, cc.src.y, cc.src.w, cc.src.h, cc.dst.x, cc.dst.y,
                                     cc.dst.w, cc.dst.h, mod));
    const TwoWays::Diff d = out.Compare();
    EXPECT_EQ(d.pixels, 0) << "largest channel difference " << d.worst;
    SDL_DestroyTexture(t);
}

// Each dst lies wholly inside the 96x80 output and each src is at least two texels both ways, as
// BlendStretched would otherwise refuse. "part" grows in width, 20 to 37, while it shrinks in
// height, 17 to 13.
const CopyCase kStretches[] = {
    {"shrunk", {0, 0, 41, 33}, {10, 7, 30, 21}},
    {"grown", {0, 0, 41, 33}, {3, 2, 90, 75}},
    {"by_a_hair", {0, 0, 41, 33}, {20, 20, 42, 34}},
    {"one_way_only", {0, 0, 41, 33}, {20, 20, 41, 50}},
    {"part", {5, 3, 20, 17}, {30, 25, 37, 13}},
    {"two_texels", {10, 10, 2, 2}, {0, 0, 17, 9}},
    {"alpha_mod", {0, 0, 41, 33}, {10, 7, 55, 40}, {255, 255, 255, 113}},
    {"colour_mod", {0, 0, 41, 33}, {10, 7, 55, 40}, {200, 255, 90, 255}},
};

INSTANTIATE_TEST_SUITE_P(Stretches, SoftStretch,
                         ::testing::Combine(::testing::ValuesIn(kStretches), ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == SDL_PIXELFORMAT_RGB888 ? "_window" : "_offscreen");
                         });

// A stretched copy cut by the clip or the output's edge, or a texel thin, SDL samples another
// way: refused, nothing drawn.
TEST(SoftRaster, RefusesStretchesSdlSamplesAnotherWay) {
    Picture pic(8, 8, 1);
    Picture thin(1, 8, 2);
    std::vector<uint32_t> px(32 * 32, 0x12345678u);
    soft::Target t{px.data(), 32, 32, 32, {}};
    // In turn: 20 + 16 = 36 runs past the output's 32, a clip ending at 20 cuts a copy spanning 10
    // to 26, and the source is one texel wide.
    EXPECT_FALSE(soft::BlendStretched(t, {0, 0, 32, 32}, pic.image(), 0, 0, 8, 8, 20, 20, 16, 16, 0xffffffffu));
    EXPECT_FALSE(soft::BlendStretched(t, {0, 0, 20, 32}, pic.image(), 0, 0, 8, 8, 10, 10, 16, 16, 0xffffffffu));
    EXPECT_FALSE(soft::BlendStretched(t, {0, 0, 32, 32}, thin.image(), 0, 0, 1, 8, 0, 0, 4, 16, 0xffffffffu));
    for (uint32_t p : px) ASSERT_EQ(p, 0x12345678u);
    // The same picture and size at 10, 10 ends at 26, inside both output and clip, so it is
    // accepted. This shows that the position and the clip caused the first two refusals.
    EXPECT_TRUE(soft::BlendStretched(t, {0, 0, 32, 32}, pic.image(), 0, 0, 8, 8, 10, 10, 16, 16, 0xffffffffu));
}

}  // namespace
