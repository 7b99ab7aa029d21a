#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

using namespace lf;

namespace {

const std::string kSvg = std::string(LF_FIXTURE_DIR) + "/render/red_square.svg";

uint8_t R(uint32_t p) { return p >> 24; }
uint8_t G(uint32_t p) { return (p >> 16) & 0xff; }
uint8_t B(uint32_t p) { return (p >> 8) & 0xff; }

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateOffscreen(200, 100);
        ASSERT_TRUE(renderer);
        // Space = output pixels with y up from the bottom edge.
        Affine flip;
        flip.d = -1;
        flip.ty = 100;
        renderer->SetView(flip);
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, FillsRectanglesWhereAsked) {
    renderer->Clear(Color::Black());
    renderer->FillRect({}, {10, 10, 30, 20}, {0, 1, 0, 1});
    PixelImage img = renderer->ReadPixels();
    ASSERT_EQ(img.width, 200);
    ASSERT_EQ(img.height, 100);
    // y up in space: rows 70..89 from the top.
    EXPECT_EQ(G(img.Pixel(20, 80)), 255);
    EXPECT_EQ(G(img.Pixel(20, 60)), 0) << "above the rectangle";
    EXPECT_EQ(G(img.Pixel(50, 80)), 0) << "right of the rectangle";
    // Rotated rectangles go through the triangle path.
    renderer->Clear(Color::Black());
    renderer->FillRect(Affine::Make({100, 50, 0}, 45, {1, 1, 1}), {-10, -10, 20, 20}, {1, 0, 0, 1});
    img = renderer->ReadPixels();
    EXPECT_EQ(R(img.Pixel(100, 50)), 255);
    EXPECT_EQ(R(img.Pixel(100 + 12, 50)), 255) << "a diamond reaches 14 pixels along the axes";
    EXPECT_EQ(R(img.Pixel(100 + 9, 50 + 9)), 0) << "but not 12.7 along the diagonal";
}

TEST_F(RendererTest, SvgIsRasterisedAtTheAskedSizeOncePerSize) {
    TextureCache& cache = renderer->textures();
    Texture* a = cache.Get(kSvg, 80, 40);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 80);
    EXPECT_EQ(a->height(), 40);
    EXPECT_EQ(cache.Get(kSvg, 80, 40), a) << "cached";
    Texture* b = cache.Get(kSvg, 160, 80);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->width(), 160);
    EXPECT_EQ(cache.NativeSize(kSvg), Vec2(40, 20));

    renderer->Clear(Color::Black());
    renderer->DrawSprite(a, {}, {0, 0, 80, 40});
    PixelImage img = renderer->ReadPixels();
    EXPECT_GT(R(img.Pixel(20, 80)), 200) << "left half red";
    EXPECT_GT(B(img.Pixel(60, 80)), 200) << "right half blue";
    // Tint multiplies; a flipped model mirrors.
    renderer->Clear(Color::Black());
    renderer->DrawSprite(a, Affine::Make({80, 0, 0}, 0, {-1, 1, 1}), {0, 0, 80, 40});
    img = renderer->ReadPixels();
    EXPECT_GT(B(img.Pixel(20, 80)), 200) << "mirrored: blue on the left";
}

TEST_F(RendererTest, MissingPictureIsNullAndReportedOnce) {
    int lines = 0;
    auto old = Log::SetSink([&](Log::Level, std::string_view line) {
        if (line.find("nothing-here.svg") != std::string_view::npos) ++lines;
    });
    EXPECT_EQ(renderer->textures().Get("/nothing-here.svg", 10, 10), nullptr);
    EXPECT_EQ(renderer->textures().Get("/nothing-here.svg", 20, 20), nullptr);
    Log::SetSink(old);
    EXPECT_EQ(lines, 1);
    renderer->DrawSprite(nullptr, {}, {0, 0, 10, 10});  // drawing nothing is fine
}

TEST_F(RendererTest, BucketsLimitRasterSizes) {
    EXPECT_EQ(TextureCache::Bucket(1), 16);
    EXPECT_EQ(TextureCache::Bucket(16), 16);
    for (float px : {17.0f, 100.0f, 333.3f, 1000.0f}) {
        int b = TextureCache::Bucket(px);
        EXPECT_GE(b, px);
        EXPECT_LE(b, px * 1.2f + 1);
    }
    EXPECT_EQ(TextureCache::Bucket(100), TextureCache::Bucket(101)) << "neighbours share a raster";
    EXPECT_EQ(TextureCache::Bucket(1e9f), 4096);
}

// A picture drawn far beyond the screen is rasterised at a bound and scaled; a size drawn on
// several frames in a row gets a raster of exactly that size.
TEST_F(RendererTest, DrawRastersAreExactUpToTwiceTheScreen) {
    TextureCache& cache = renderer->textures();
    struct Case {
        float w, h;
        int wantW, wantH;
    };
    // The output is 200x100: a raster's longer side stops at 400, the aspect kept.
    for (const Case& c : {Case{80, 40, 80, 40}, Case{400, 200, 400, 200}, Case{1000, 500, 400, 200},
                          Case{3000, 6000, 200, 400}, Case{9000, 100, 400, 4}}) {
        Texture* t = nullptr;
        for (int frame = 0; frame < 4; ++frame, cache.EndFrame()) t = cache.GetForDraw(kSvg, c.w, c.h);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(t->height(), c.wantH) << c.w << "x" << c.h;
    }
}

// A zoom makes a raster per step; past the budget the least recently drawn go, while what the
// last frame drew and what the public Get handed out stay.
TEST_F(RendererTest, DrawRastersPastTheBudgetAreDroppedLeastRecentFirst) {
    TextureCache& cache = renderer->textures();
    const size_t budget = 200 * 1024;
    cache.SetDrawBudget(budget);
    Texture* held = cache.Get(kSvg, 300, 150);
    ASSERT_NE(held, nullptr);
    const uint64_t heldSerial = held->serial();
    // An icon drawn at one size settles on its exact raster within a few frames.
    for (int frame = 0; frame < 4; ++frame, cache.EndFrame()) cache.GetForDraw(kSvg, 40, 20);
    uint64_t iconSerial = 0;
    Texture* last = nullptr;
    for (int frame = 0; frame < 24; ++frame) {
        Texture* icon = cache.GetForDraw(kSvg, 40, 20);  // drawn every frame at one size
        ASSERT_NE(icon, nullptr);
        if (frame == 0) iconSerial = icon->serial();
        EXPECT_EQ(icon->serial(), iconSerial) << "a raster drawn on every frame is never dropped";
        const float w = 60.0f + 14.0f * static_cast<float>(frame);
        last = cache.GetForDraw(kSvg, w, w / 2);
        ASSERT_NE(last, nullptr);
        cache.EndFrame();
        const size_t lastBytes = static_cast<size_t>(last->width()) * static_cast<size_t>(last->height()) * 4;
        EXPECT_LE(cache.DrawBytes(), budget + lastBytes + 40 * 20 * 4) << "frame " << frame;
    }
    EXPECT_LE(cache.Count(), 8u) << "the zoom's early steps are gone";
    // The raster the last frame drew is the one the next frame gets, not a new one.
    const uint64_t lastSerial = last->serial();
    EXPECT_EQ(cache.GetForDraw(kSvg, 60.0f + 14.0f * 23, (60.0f + 14.0f * 23) / 2)->serial(), lastSerial);
    EXPECT_EQ(cache.Get(kSvg, 300, 150)->serial(), heldSerial) << "handed out by Get: kept";
    // The first step was dropped: asked for again, it is rasterised anew.
    Texture* again = cache.GetForDraw(kSvg, 60, 30);
    ASSERT_NE(again, nullptr);
    EXPECT_GT(again->serial(), lastSerial);
}

TEST_F(RendererTest, TextRastersAtCoveredPixelsAndMeasures) {
    ASSERT_FALSE(TextCache::DefaultFontPath().empty()) << "fonts-quicksand or fonts-dejavu-core must be installed";
    TextStyle style;
    style.pixelSize = 20;
    Vec2 small = renderer->MeasureText("12,345", style, {});
    Vec2 longer = renderer->MeasureText("12,345,678", style, {});
    EXPECT_GT(small.x, 20);
    EXPECT_GT(longer.x, small.x);
    // Twice the model scale: the same size in model units, rasterised at twice the pixels.
    Vec2 scaled = renderer->MeasureText("12,345", style, Affine::Make({}, 0, {2, 2, 1}));
    EXPECT_NEAR(scaled.x, small.x, small.x * 0.1f);
    renderer->Clear(Color::Black());
    renderer->DrawText("88", style, {}, {0, 0, 200, 100});
    PixelImage img = renderer->ReadPixels();
    int lit = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) lit += R(img.Pixel(x, y)) > 128;
    EXPECT_GT(lit, 20);
    EXPECT_EQ(R(img.Pixel(2, 2)), 0) << "centred, the corner stays dark";
    // Text outside the font falls back instead of vanishing.
    EXPECT_GT(renderer->MeasureText("\xD0\x96\xD0\x96", style, {}).x, 5);
}

// A line is measured without being rasterised, and its measure is the size of the picture drawn
// later: plain and outlined, in the game font and in the fallback one; wrapped text is drawn to measure.
struct MeasureCase {
    const char* text;
    int pixelSize;
    int outline;
    int wrapWidth;
};

class TextMeasure : public RendererTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(TextMeasure, IsTheSizeOfThePictureDrawn) {
    ASSERT_FALSE(TextCache::DefaultFontPath().empty());
    const MeasureCase& c = GetParam();
    TextStyle style;
    style.pixelSize = c.pixelSize;
    style.outlinePixels = c.outline;
    style.wrapWidth = c.wrapWidth;
    TextCache& cache = renderer->text();
    const size_t before = cache.Count();
    Vec2 measured = cache.Measure(c.text, style);
    const bool lines = c.wrapWidth > 0 || std::string(c.text).find('\n') != std::string::npos;
    EXPECT_EQ(cache.Count(), before + (lines ? 1 : 0)) << "a single line is measured by the font alone";
    Texture* drawn = cache.Get(c.text, style);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(measured.x, static_cast<float>(drawn->width()));
    EXPECT_EQ(measured.y, static_cast<float>(drawn->height()));
    EXPECT_EQ(cache.Measure(c.text, style), measured) << "and the same once drawn";
}

INSTANTIATE_TEST_SUITE_P(Lines, TextMeasure,
                         ::testing::Values(MeasureCase{"Lanternfall", 160, 14, 0}, MeasureCase{"Loading", 52, 0, 0},
                                           MeasureCase{"12,345", 20, 0, 0}, MeasureCase{"Wg, j!", 37, 3, 0},
                                           MeasureCase{"\xD0\x96\xD0\x96 \xD0\x96", 30, 2, 0},
                                           MeasureCase{"two words\nand more", 24, 2, 0},
                                           MeasureCase{"a line long enough to wrap twice", 24, 0, 120}));

TEST_F(RendererTest, ClipRectanglesNest) {
    renderer->Clear(Color::Black());
    renderer->PushClip({0, 0, 100, 100});
    renderer->PushClip({50, 0, 100, 100});  // intersects to 50..100
    renderer->FillRect({}, {0, 0, 200, 100}, Color::White());
    renderer->PopClip();
    renderer->PopClip();
    PixelImage img = renderer->ReadPixels();
    EXPECT_EQ(R(img.Pixel(25, 50)), 0);
    EXPECT_EQ(R(img.Pixel(75, 50)), 255);
    EXPECT_EQ(R(img.Pixel(150, 50)), 0);
}

TEST_F(RendererTest, SavesPng) {
    renderer->Clear({0.2f, 0.4f, 0.6f, 1});
    std::string path = std::string(LF_BINARY_DIR) + "/renderer_test.png";
    ASSERT_TRUE(renderer->SavePng(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 200);
    EXPECT_EQ(s->h, 100);
    SDL_FreeSurface(s);
    std::remove(path.c_str());
    EXPECT_FALSE(renderer->SavePng("/nonexistent-dir/x.png"));
}

}  // namespace
