#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

using namespace lf;

namespace {

const std::string kOpaqueSvg = std::string(LF_FIXTURE_DIR) + "/render/red_square.svg";
const std::string kClearSvg = std::string(LF_FIXTURE_DIR) + "/render/half_clear.svg";

using Path = Renderer::Path;

Affine YDown(float height) {
    Affine m;
    m.d = -1;
    m.ty = height;
    return m;
}

// Largest difference of any channel between two pictures of the same size.
int MaxDifference(const PixelImage& a, const PixelImage& b) {
    if (a.rgba.size() != b.rgba.size()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(int{a.rgba[i]} - int{b.rgba[i]}));
    return worst;
}

// Each kind of call lands on its own path with the pixels it covers inside the clip.
TEST(DrawPaths, EachCallIsCountedOnItsPathWithThePixelsItCovers) {
    auto r = Renderer::CreateOffscreen(200, 100);
    ASSERT_TRUE(r);
    Texture* opaque = r->textures().Get(kOpaqueSvg, 40, 20);
    Texture* clear = r->textures().Get(kClearSvg, 40, 20);
    ASSERT_TRUE(opaque && clear);
    r->BeginRecording();
    r->Clear({0, 0, 0, 1});
    r->SetView(YDown(100));
    r->FillRect({}, {0, 0, 10, 10}, {1, 1, 1, 0.5f});                   // fill: 100
    r->DrawSprite(opaque, {}, {20, 20, 40, 20});                         // opaque copy: 800
    r->DrawSprite(clear, {}, {70, 20, 40, 20});                          // blended copy: 800
    r->DrawSprite(clear, {}, {120, 20, 60, 30});                         // scaled: 1800
    r->DrawSprite(clear, {}, {40, 70, -40, 20});                         // mirrored: 800
    r->PushClip({150, 0, 50, 100});                                      // output pixels
    r->DrawSprite(opaque, {}, {130, 70, 40, 20});                        // half inside the clip: 400
    r->PopClip();
    const Vertex tri[3] = {{{0, 50}, {0, 0}}, {{20, 50}, {0, 0}}, {{0, 70}, {0, 0}}};
    r->DrawGeometry(nullptr, tri, 3, nullptr, 0, {});                    // a triangle: 200
    r->EndRecording();
    r->Replay();
    const Renderer::PathStats& s = r->pathStats();
    struct Expect {
        Path path;
        double pixels;
        int calls;
    };
    const Expect expected[] = {
        // The clear is cut to the four bands around the largest opaque picture.
        {Path::Clear, 200 * 100 - 800, 4},  {Path::Fill, 100, 1},          {Path::OpaqueCopy, 800 + 400, 2},
        {Path::BlendedCopy, 800, 1},  {Path::ScaledCopy, 1800, 1},   {Path::FlippedCopy, 800, 1},
        {Path::Geometry, 200, 1},
    };
    for (const Expect& e : expected) {
        EXPECT_NEAR(s.Pixels(e.path), e.pixels, 1.0) << Renderer::PathName(e.path);
        EXPECT_EQ(s.Calls(e.path), e.calls) << Renderer::PathName(e.path);
    }
    // The next replay counts afresh.
    r->BeginRecording();
    r->SetView(YDown(100));
    r->FillRect({}, {0, 0, 10, 10}, {1, 1, 1, 1});
    r->EndRecording();
    r->Replay();
    EXPECT_EQ(r->pathStats().Calls(Path::OpaqueCopy), 0);
    EXPECT_EQ(r->pathStats().Calls(Path::Fill), 1);
}

// Draws a backdrop and the tinted picture of `c` over it, one replay.
struct TintCase {
    const char* name;
    Color tint;
    Rect rect;  // y up, over a 200x100 output
};

void DrawTinted(Renderer& r, const TintCase& c, float shift) {
    r.BeginRecording();
    r.SetView({});
    r.Clear({0.1f, 0.2f, 0.3f, 1});
    r.SetView(YDown(100));
    r.DrawSprite(r.textures().Get(kOpaqueSvg, 200, 100), {}, {0, 0, 200, 100});
    r.FillRect({}, {0, 0, 200, 40}, {0.2f, 0.9f, 0.4f, 1});
    Rect at = c.rect;
    at.x += shift;
    r.DrawSprite(r.textures().Get(kClearSvg, 40, 20), {}, at, c.tint);
    r.EndRecording();
    r.Replay();
}

// A tinted picture drawn over several frames comes out as SDL's own tinting draws it, whether
// the tint is baked into a copy or applied at each draw; a tint that changes is never baked.
TEST(DrawPaths, ABakedTintLooksLikeTheTintItReplaces) {
    const TintCase cases[] = {
        {"alpha", {1, 1, 1, 0.94f}, {30, 30, 40, 20}},
        {"colour", {1, 0.78f, 0.74f, 1}, {30, 30, 40, 20}},
        {"both", {0.5f, 0.9f, 0.2f, 0.44f}, {30, 30, 40, 20}},
        {"scaled", {1, 1, 1, 0.44f}, {30, 30, 66, 37}},
        {"mirrored", {0.8f, 0.8f, 1, 0.6f}, {70, 30, -40, 20}},
    };
    for (const TintCase& c : cases) {
        auto baked = Renderer::CreateOffscreen(200, 100);
        auto plain = Renderer::CreateOffscreen(200, 100);
        ASSERT_TRUE(baked && plain);
        plain->bakeTints = false;
        for (int frame = 0; frame < 4; ++frame) {
            // Still for three frames, then moved: the baked copy serves the new place too.
            float shift = frame == 3 ? 13.0f : 0.0f;
            DrawTinted(*baked, c, shift);
            DrawTinted(*plain, c, shift);
            EXPECT_LE(MaxDifference(baked->ReadPixels(), plain->ReadPixels()), 2) << c.name << ", frame " << frame;
        }
        EXPECT_EQ(baked->bakedTints(), 1) << c.name << ": the tint was baked once and kept";
        EXPECT_EQ(plain->bakedTints(), 0);
    }
    // A fade: a new alpha every frame, nothing kept for it.
    auto r = Renderer::CreateOffscreen(200, 100);
    ASSERT_TRUE(r);
    for (int frame = 0; frame < 6; ++frame) {
        TintCase fade{"fade", {1, 1, 1, 0.9f - 0.1f * static_cast<float>(frame)}, {30, 30, 40, 20}};
        DrawTinted(*r, fade, 0);
    }
    EXPECT_EQ(r->bakedTints(), 0) << "no copy survives for a tint drawn only once";
}

// Opaque pictures may be kept in the output's own format: they draw the same, plain or tinted.
TEST(DrawPaths, OpaquePicturesInTheOutputsFormatDrawTheSame) {
    struct Case {
        const char* name;
        Color tint;
        Rect rect;
    };
    const Case cases[] = {
        {"as is", Color::White(), {20, 20, 160, 60}},
        {"scaled", Color::White(), {20, 20, 171, 63}},
        {"faded", {1, 1, 1, 0.5f}, {20, 20, 160, 60}},
        {"mirrored", Color::White(), {180, 20, -160, 60}},
    };
    for (const Case& c : cases) {
        auto own = Renderer::CreateOffscreen(200, 100);
        auto argb = Renderer::CreateOffscreen(200, 100);
        ASSERT_TRUE(own && argb);
        own->textures().SetOpaqueFormat(SDL_PIXELFORMAT_RGB888);
        for (Renderer* r : {own.get(), argb.get()}) {
            r->bakeTints = false;
            r->SetView({});
            r->Clear({0, 0, 1, 1});
            r->SetView(YDown(100));
            Texture* t = r->textures().Get(kOpaqueSvg, 160, 60);
            ASSERT_TRUE(t && t->opaque());
            r->DrawSprite(t, {}, c.rect, c.tint);
        }
        Uint32 format = 0;
        SDL_QueryTexture(own->textures().Get(kOpaqueSvg, 160, 60)->sdl(), &format, nullptr, nullptr, nullptr);
        EXPECT_EQ(format, SDL_PIXELFORMAT_RGB888) << c.name;
        EXPECT_LE(MaxDifference(own->ReadPixels(), argb->ReadPixels()), 1) << c.name;
    }
}

// A scene with a large still part (backdrop, panels, a tinted board) under a moving sprite and
// a moving triangle; at `frame` 7 a still panel moves, at 11 one goes, which changes the
// still part.
void DrawBoard(Renderer& r, int frame, bool partial) {
    r.BeginRecording();
    r.SetView({});
    r.Clear({0, 0, 0, 1});
    r.SetView(YDown(120));
    r.DrawSprite(r.textures().Get(kOpaqueSvg, 200, 120), {}, {0, 0, 200, 120});
    Texture* panel = r.textures().Get(kClearSvg, 80, 40);
    r.DrawSprite(panel, {}, {frame >= 7 ? 14.0f : 10.0f, 10, 80, 40});
    r.DrawSprite(panel, {}, {110, 10, 80, 40}, {0.9f, 0.7f, 0.7f, 1});
    r.DrawSprite(panel, {}, {10, 60, 83, 41});  // scaled by a hair
    if (frame < 11) r.DrawSprite(panel, {}, {110, 60, 80, 40}, {1, 1, 1, 0.8f});
    r.PushClip({0, 0, 200, 60});
    r.DrawSprite(panel, {}, {60, 50, 80, 40});  // cut by the clip
    r.PopClip();
    const float x = 5.0f + 9.5f * static_cast<float>(frame);
    r.DrawSprite(r.textures().Get(kClearSvg, 30, 15), {}, {x, 45, 30, 15});
    const Vertex tri[3] = {{{x, 90}, {0, 0}, {1, 1, 0, 0.7f}}, {{x + 25, 95}, {0, 0}, {1, 1, 0, 0.7f}},
                           {{x + 5, 110}, {0, 0}, {1, 1, 0, 0.7f}}};
    r.DrawGeometry(nullptr, tri, 3, nullptr, 0, {});
    r.EndRecording();
    r.Replay(partial);
}

// Whole frames with the retained layer, and partial ones filled from it, come out exactly as
// whole frames drawn command by command, while the still part is built, used and rebuilt.
TEST(DrawPaths, TheRetainedLayerGivesTheSamePictureAsDrawingEveryCommand) {
    for (bool partial : {false, true}) {
        auto layered = Renderer::CreateOffscreen(200, 120);
        auto plain = Renderer::CreateOffscreen(200, 120);
        ASSERT_TRUE(layered && plain);
        plain->useLayer = false;
        // Tints are baked when seen two replays running, which a partial replay may not: keep
        // them out of this comparison (a baked tint is within a hair of SDL's, not exact).
        layered->bakeTints = plain->bakeTints = false;
        int usedFrames = 0;
        for (int frame = 0; frame < 16; ++frame) {
            DrawBoard(*layered, frame, partial);
            DrawBoard(*plain, frame, false);
            if (layered->layerCommands() > 0) ++usedFrames;
            PixelImage a = layered->ReadPixels(), b = plain->ReadPixels();
            ASSERT_EQ(a.rgba.size(), b.rgba.size());
            int differing = 0;
            for (size_t i = 0; i < a.rgba.size(); ++i) differing += a.rgba[i] != b.rgba[i];
            EXPECT_EQ(differing, 0) << (partial ? "partial" : "whole") << " frame " << frame << ", layer of "
                                    << layered->layerCommands();
        }
        EXPECT_EQ(plain->layerCommands(), 0);
        EXPECT_GE(usedFrames, 8) << "the still part came from the layer on most frames";
        // Built at the start, again after the panel moved and after the other went.
        EXPECT_EQ(layered->layerBuilds(), 3) << (partial ? "partial" : "whole");
    }
}

// While everything moves (no two frames share their first commands) no layer is made.
TEST(DrawPaths, NoLayerIsMadeWhileTheWholeFrameMoves) {
    auto r = Renderer::CreateOffscreen(200, 120);
    ASSERT_TRUE(r);
    for (int frame = 0; frame < 8; ++frame) {
        r->BeginRecording();
        r->SetView(YDown(120));
        Color c{0.1f * static_cast<float>(frame % 8), 0.5f, 0.5f, 1};
        r->FillRect({}, {0, 0, 200, 120}, c);
        r->DrawSprite(r->textures().Get(kClearSvg, 80, 40), {}, {static_cast<float>(frame), 10, 80, 40});
        r->DrawSprite(r->textures().Get(kClearSvg, 80, 40), {}, {10, 60, 80, 40});
        r->EndRecording();
        r->Replay();
        EXPECT_EQ(r->layerCommands(), 0) << "frame " << frame;
    }
    EXPECT_EQ(r->layerBuilds(), 0);
}

}  // namespace

namespace {
// Textured triangles (a turned picture, a tinted and a see-through one) and blended copies
// (plain, tinted, clipped, stretched), the cases the software renderer's own rasterisers take.
void DrawSoftCases(Renderer& r, float turn) {
    r.BeginRecording();
    r.SetView({});
    r.Clear({0.1f, 0.2f, 0.3f, 1});
    r.SetView(YDown(120));
    Texture* clear = r.textures().Get(kClearSvg, 40, 20);
    Texture* opaque = r.textures().Get(kOpaqueSvg, 30, 30);
    r.DrawSprite(clear, {}, {5, 5, 40, 20});
    r.DrawSprite(clear, {}, {50, 5, 40, 20}, {0.9f, 0.6f, 0.3f, 0.7f});
    r.PushClip({100, 0, 30, 120});
    r.DrawSprite(clear, {}, {90, 5, 40, 20});
    r.PopClip();
    r.DrawSprite(clear, {}, {140, 5, 53, 31});
    r.DrawSprite(clear, {}, {140, 40, 25, 12}, {1, 1, 1, 0.5f});
    const float c = std::cos(turn), s = std::sin(turn);
    auto corner = [&](float x, float y, float u, float v, Color col) {
        return Vertex{{100 + c * x - s * y, 60 + s * x + c * y}, {u, v}, col};
    };
    for (const auto& [tex, col] : {std::pair{clear, Color::White()}, std::pair{opaque, Color{1, 0.5f, 0.5f, 0.6f}}}) {
        const Vertex quad[4] = {corner(-30, -20, 0, 1, col), corner(30, -20, 1, 1, col), corner(30, 20, 1, 0, col), corner(-30, 20, 0, 0, col)};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        r.DrawGeometry(tex, quad, 4, idx, 6, {});
    }
    r.EndRecording();
    r.Replay();
}
}  // namespace

// The software renderer's own rasterisers give the very bytes SDL's software renderer gives.
TEST(DrawPaths, TheSoftPathsDrawWhatSdlDraws) {
    for (float turn : {0.3f, 1.1f, 2.5f, 4.0f}) {
        auto ours = Renderer::CreateOffscreen(200, 120);
        auto sdl = Renderer::CreateOffscreen(200, 120);
        ASSERT_TRUE(ours && sdl);
        sdl->softPaths = false;
        ours->bakeTints = sdl->bakeTints = false;
        DrawSoftCases(*ours, turn);
        DrawSoftCases(*sdl, turn);
        PixelImage a = ours->ReadPixels(), b = sdl->ReadPixels();
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        int differing = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) differing += a.rgba[i] != b.rgba[i];
        EXPECT_EQ(differing, 0) << "turn " << turn;
        EXPECT_EQ(ours->softDraws(), 7) << "turn " << turn << ": five copies and two meshes";
        EXPECT_EQ(sdl->softDraws(), 0);
    }
}
