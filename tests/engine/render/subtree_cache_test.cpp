#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SubtreeCache.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

using namespace lf;

namespace {

const std::string kOpaqueSvg = std::string(LF_FIXTURE_DIR) + "/render/red_square.svg";
const std::string kClearSvg = std::string(LF_FIXTURE_DIR) + "/render/half_clear.svg";

int Channel(uint32_t p, int i) { return static_cast<int>((p >> (24 - 8 * i)) & 0xff); }

// How far two pictures are apart: the largest channel difference, the mean one, and the
// share of pixels with a channel more than `near` apart.
struct Difference {
    int largest = 0;
    double mean = 0;
    double far = 0;
};
Difference Compare(const PixelImage& a, const PixelImage& b, int near) {
    Difference d;
    if (a.width != b.width || a.height != b.height || a.width == 0) return {255, 255, 1};
    long sum = 0, farCount = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int worst = 0;
            for (int i = 0; i < 3; ++i) {
                const int diff = std::abs(Channel(a.Pixel(x, y), i) - Channel(b.Pixel(x, y), i));
                sum += diff;
                worst = std::max(worst, diff);
            }
            d.largest = std::max(d.largest, worst);
            if (worst > near) ++farCount;
        }
    const double pixels = static_cast<double>(a.width) * a.height;
    d.mean = static_cast<double>(sum) / (3 * pixels);
    d.far = static_cast<double>(farCount) / pixels;
    return d;
}

// A window-less frame of 200x200 pixels (12.5 per world unit) with a cached subtree of a
// translucent fill, a half see-through picture and an opaque one, each turned its own way.
struct CachedScene {
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
    GameObject* holder = nullptr;
    GameObject* root = nullptr;
    SubtreeCache* cache = nullptr;
    CanvasGroup* group = nullptr;
    SpriteRenderer* fill = nullptr;
    explicit CachedScene(Color background = {0.9f, 0.85f, 0.8f, 1}, bool white = false) {
        RenderConfig rc;
        rc.width = 200;
        rc.height = 200;
        render = engine.AddSystem(std::make_unique<RenderSystem>(rc));
        GameObject* cam = GameObject::Create("Main Camera");
        camera = cam->AddComponent<Camera>();
        camera->role = Camera::Role::Main;
        camera->orthographicSize = 8;
        camera->backgroundColor = background;
        cam->transform.SetPosition({0, 0, -10});
        holder = GameObject::Create("holder");
        group = holder->AddComponent<CanvasGroup>();
        root = GameObject::Create("wheel", holder);
        // Off the pixel grid, as a wheel in a scaled canvas is.
        root->transform.SetLocalPosition({0.31f, -0.17f, 0});
        cache = root->AddComponent<SubtreeCache>();
        fill = Add("fill", "", {6, 4}, {-1, 1}, 10, white ? Color{1, 1, 1, 0.6f} : Color{0.2f, 0.6f, 1, 0.7f});
        Add("clear", white ? "" : kClearSvg, {8, 4}, {1, -1.5f}, -35, Color::White());
        Add("opaque", white ? "" : kOpaqueSvg, {2, 2}, {2.5f, 2.5f}, 0, white ? Color{1, 1, 1, 0.3f} : Color::White());
        render->alwaysDraw = true;
    }
    SpriteRenderer* Add(const char* name, const std::string& sprite, Vec2 size, Vec2 at, float degrees, Color color) {
        GameObject* o = GameObject::Create(name, root);
        o->transform.SetLocalPosition({at.x, at.y, 0});
        o->transform.SetLocalRotation(degrees);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = sprite;
        s->size = size;
        s->color = color;
        return s;
    }
    PixelImage Frame() {
        engine.StepFrames(1);
        if (const char* dir = std::getenv("LF_DUMP")) {
            static int n = 0;
            render->renderer()->SavePng(std::string(dir) + "/f" + std::to_string(n++) + ".png");
        }
        return render->renderer()->ReadPixels();
    }
    // The frame drawn through the picture and drawn directly.
    std::pair<PixelImage, PixelImage> BothWays() {
        cache->SetEnabled(true);
        PixelImage cached = Frame();
        cache->SetEnabled(false);
        PixelImage direct = Frame();
        cache->SetEnabled(true);
        return {cached, direct};
    }
    int redraws() const { return render->renderer()->pictureRedraws(); }
    // The pictures of the pieces settle at their exact size over the first frames.
    void Warm() {
        for (int i = 0; i < 3; ++i) Frame();
    }
};

// Pixels of `a` outside the colour range of the same pixel's neighbourhood (2 pixels round) in
// `b`, by more than `slack` in a channel: filtering blends neighbours (it stays in range); a
// shift, a seam, a dark rim or a wrong colour does not. Two pixels, because SDL samples a picture
// drawn as triangles up to a pixel off along the picture's own axes, and those turn with a
// cached picture.
double OutOfNeighbourhood(const PixelImage& a, const PixelImage& b, int slack) {
    if (a.width != b.width || a.height != b.height || a.width == 0) return 1;
    long out = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int i = 0; i < 3; ++i) {
                int lo = 255, hi = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = std::clamp(x + dx, 0, a.width - 1), ny = std::clamp(y + dy, 0, a.height - 1);
                        lo = std::min(lo, Channel(b.Pixel(nx, ny), i)), hi = std::max(hi, Channel(b.Pixel(nx, ny), i));
                    }
                const int v = Channel(a.Pixel(x, y), i);
                if (v < lo - slack || v > hi + slack) {
                    ++out;
                    break;
                }
            }
    return static_cast<double>(out) / (static_cast<double>(a.width) * a.height);
}

struct LookCase {
    const char* name;
    float degrees;
};

class SubtreeCacheLook : public ::testing::TestWithParam<LookCase> {};

// Unturned, the picture lands on the output's own pixels: the same picture but for blending's
// rounding. Turned, the copy is filtered where the pieces drawn directly are sampled: edges may
// differ by a blend of neighbours, nothing more.
TEST_P(SubtreeCacheLook, ThePictureLooksAsTheSubtreeDrawnDirectly) {
    const LookCase& c = GetParam();
    CachedScene s;
    ASSERT_TRUE(s.render->ok());
    s.root->transform.SetLocalRotation(c.degrees);
    s.Warm();
    const int redraws = s.redraws();
    EXPECT_GE(redraws, 1);
    auto [cached, direct] = s.BothWays();
    EXPECT_EQ(s.redraws(), redraws) << "a picture that did not change is not drawn again";
    if (std::fmod(c.degrees, 360.0f) == 0) {
        EXPECT_LE(Compare(cached, direct, 3).largest, 3) << c.name;
    }
    EXPECT_LE(OutOfNeighbourhood(cached, direct, 8), 0.001) << c.name;
    EXPECT_LE(Compare(cached, direct, 16).far, 0.03) << c.name;
    // Something was drawn at all: the picture differs from a bare background.
    s.root->SetActive(false);
    PixelImage bare = s.Frame();
    EXPECT_GT(Compare(cached, bare, 16).far, 0.1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Angles, SubtreeCacheLook,
                         ::testing::Values(LookCase{"upright", 0}, LookCase{"turned30", 30}, LookCase{"turned200", 200},
                                           LookCase{"turnedBack", -73.5f}, LookCase{"fiveTurns", -1800}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fade of a group above fades the picture as a whole: background + alpha * (picture - background).
TEST(SubtreeCache, AFadingGroupFadesThePictureAsAWhole) {
    CachedScene s;
    ASSERT_TRUE(s.render->ok());
    s.root->transform.SetLocalRotation(30);
    s.Warm();
    PixelImage opaque = s.Frame();
    s.group->alpha = 0.5f;
    PixelImage faded = s.Frame();
    s.root->SetActive(false);
    PixelImage bare = s.Frame();
    int largest = 0;
    for (int y = 0; y < faded.height; ++y)
        for (int x = 0; x < faded.width; ++x)
            for (int i = 0; i < 3; ++i) {
                const int b = Channel(bare.Pixel(x, y), i), o = Channel(opaque.Pixel(x, y), i);
                largest = std::max(largest, std::abs(Channel(faded.Pixel(x, y), i) - (b + (o - b) / 2)));
            }
    EXPECT_LE(largest, 3);
    EXPECT_GT(Compare(faded, opaque, 16).far, 0.1) << "the fade shows";
}

// Straight colour in the picture: white and translucent white over white stays white, at its
// edges too (premultiplied colour or black beside the edge would show as a grey rim).
TEST(SubtreeCache, TranslucentEdgesShowNoDarkRim) {
    for (float degrees : {0.0f, 30.0f, 137.0f}) {
        CachedScene s({1, 1, 1, 1}, true);
        ASSERT_TRUE(s.render->ok());
        s.root->transform.SetLocalRotation(degrees);
        s.Warm();
        PixelImage img = s.Frame();
        ASSERT_GE(s.redraws(), 1);
        int darkest = 255;
        const Rect vp = Screen::viewport();  // inside the letterbox bars
        for (int y = static_cast<int>(vp.y) + 1; y < static_cast<int>(vp.y + vp.height) - 1; ++y)
            for (int x = static_cast<int>(vp.x) + 1; x < static_cast<int>(vp.x + vp.width) - 1; ++x)
                for (int i = 0; i < 3; ++i) darkest = std::min(darkest, Channel(img.Pixel(x, y), i));
        EXPECT_GE(darkest, 250) << degrees << " degrees";
    }
}

TEST(SubtreeCache, TurningOrMovingByWholePixelsShowsTheSamePictureAndAChangeDrawsItAgain) {
    CachedScene s;
    ASSERT_TRUE(s.render->ok());
    s.render->alwaysDraw = false;
    s.Warm();
    PixelImage first = s.Frame();
    const int base = s.redraws();
    ASSERT_GE(base, 1);
    const int drawn = s.render->framesDrawn();
    for (float degrees : {5.0f, 47.5f, 90.0f, 181.0f, -1799.0f}) {
        s.root->transform.SetLocalRotation(degrees);
        PixelImage turned = s.Frame();
        EXPECT_GT(Compare(turned, first, 16).far, 0.01) << "a turn shows on the screen at " << degrees;
    }
    EXPECT_EQ(s.render->framesDrawn(), drawn + 5) << "every turn is a new frame";
    EXPECT_EQ(s.redraws(), base) << "the same picture, turned";
    // One pixel is 0.08 world units here.
    s.root->transform.SetLocalPosition({0.31f + 0.16f, -0.17f - 0.08f, 0});
    s.Frame();
    EXPECT_EQ(s.redraws(), base) << "the same picture, turned and moved";
    s.fill->color = {1, 0.2f, 0.2f, 0.7f};
    s.Frame();
    EXPECT_EQ(s.redraws(), base + 1) << "a piece changed colour";
    s.Frame();
    EXPECT_EQ(s.redraws(), base + 1);
    // Target textures lost: drawn again.
    SDL_Event e{};
    e.type = SDL_RENDER_TARGETS_RESET;
    s.render->Dispatch(e);
    s.Frame();
    EXPECT_EQ(s.redraws(), base + 2);
    // Seen larger (a zoom, a resized window): drawn again at the new size, and still looks the same.
    s.camera->orthographicSize = 5;
    s.render->alwaysDraw = true;
    s.Warm();
    EXPECT_GT(s.redraws(), base + 2);
    auto [cached, direct] = s.BothWays();
    EXPECT_LE(Compare(cached, direct, 16).far, 0.02);
}

// While its size on the screen changes every frame the subtree is drawn directly: no picture a frame.
TEST(SubtreeCache, ASubtreeScalingFrameByFrameIsDrawnDirectlyUntilItsSizeHolds) {
    CachedScene s;
    ASSERT_TRUE(s.render->ok());
    s.root->transform.SetLocalRotation(30);
    s.Warm();
    const int base = s.redraws();
    for (int i = 1; i <= 6; ++i) {
        const float k = 0.5f + 0.05f * static_cast<float>(i);
        s.holder->transform.SetLocalScale({k, k, 1});
        s.Frame();
        EXPECT_EQ(s.redraws(), base) << "frame " << i;
    }
    PixelImage direct = s.render->renderer()->ReadPixels();
    s.Warm();
    const int held = s.redraws();
    EXPECT_GT(held, base) << "drawn once its size held";
    EXPECT_LE(Compare(s.Frame(), direct, 16).far, 0.03);
    EXPECT_EQ(s.redraws(), held);
}

// A partial redraw of the turning picture leaves nothing of the last turn behind.
TEST(SubtreeCache, PartialRedrawsOfATurningPictureMatchAFullFrame) {
    CachedScene s;
    ASSERT_TRUE(s.render->ok());
    s.render->alwaysDraw = false;
    for (int i = 0; i < 12; ++i) {
        s.root->transform.SetLocalRotation(17.0f * static_cast<float>(i));
        s.Frame();
    }
    PixelImage partial = s.render->renderer()->ReadPixels();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    s.render->Dispatch(e);
    PixelImage full = s.Frame();
    EXPECT_EQ(Compare(partial, full, 0).largest, 0);
}

// What cannot be shown as a turned copy is drawn directly: a turn inside a squashed parent skews.
TEST(SubtreeCache, ASkewedSubtreeIsDrawnDirectly) {
    CachedScene s;
    ASSERT_TRUE(s.render->ok());
    s.holder->transform.SetLocalScale({1, 0.5f, 1});
    s.root->transform.SetLocalRotation(30);
    s.Warm();
    auto [cached, direct] = s.BothWays();
    EXPECT_EQ(s.redraws(), 0);
    EXPECT_FALSE(s.render->renderer()->HasPicture(s.cache->key()));
    EXPECT_EQ(Compare(cached, direct, 0).largest, 0);
    // Unturned, the squash is only a size: cached again.
    s.root->transform.SetLocalRotation(0);
    s.Frame();
    EXPECT_GE(s.redraws(), 1);
    EXPECT_TRUE(s.render->renderer()->HasPicture(s.cache->key()));
}

}  // namespace
