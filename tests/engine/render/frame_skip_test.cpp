#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"

using namespace lf;

namespace {

const std::string kOpaqueSvg = std::string(LF_FIXTURE_DIR) + "/render/red_square.svg";
const std::string kClearSvg = std::string(LF_FIXTURE_DIR) + "/render/half_clear.svg";

uint8_t R(uint32_t p) { return p >> 24; }
uint8_t G(uint32_t p) { return (p >> 16) & 0xff; }
uint8_t B(uint32_t p) { return (p >> 8) & 0xff; }

// A window-less render system over a scene of one camera and one sprite.
struct StillScene {
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
    RenderSystem* render = nullptr;
    SpriteRenderer* sprite = nullptr;
    StillScene() {
        RenderConfig rc;
        rc.width = 90;
        rc.height = 160;
        render = engine.AddSystem(std::make_unique<RenderSystem>(rc));
        GameObject* cam = GameObject::Create("Main Camera");
        auto* camera = cam->AddComponent<Camera>();
        camera->role = Camera::Role::Main;
        camera->orthographicSize = 8;
        cam->transform.SetPosition({0, 0, -10});
        GameObject* s = GameObject::Create("sprite");
        sprite = s->AddComponent<SpriteRenderer>();
        sprite->size = {2, 2};
        sprite->color = {1, 1, 0, 1};
    }
};

TEST(FrameSkip, AStillScreenIsDrawnOnceAndAnythingThatChangesDrawsAgain) {
    StillScene s;
    ASSERT_TRUE(s.render->ok());
    s.engine.StepFrames(10);
    EXPECT_EQ(s.render->framesDrawn(), 1);
    EXPECT_EQ(s.render->framesSkipped(), 9);
    // Moving, recolouring or hiding the sprite is a new picture, each drawn once.
    s.sprite->transform().SetPosition({1, 0, 0});
    s.engine.StepFrames(3);
    EXPECT_EQ(s.render->framesDrawn(), 2);
    s.sprite->color = {0, 1, 1, 1};
    s.engine.StepFrames(1);
    EXPECT_EQ(s.render->framesDrawn(), 3);
    s.sprite->gameObject().SetActive(false);
    s.engine.StepFrames(1);
    EXPECT_EQ(s.render->framesDrawn(), 4);
    // What stays on the surface is the last picture: the sprite gone, the camera's colour there.
    PixelImage img = s.render->renderer()->ReadPixels();
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_EQ(R(img.Pixel(45 + 10, 80)), std::lround(cam->backgroundColor.r * 255));
    // A screenshot always draws, and so does a frame after a window event.
    std::string shot = ::testing::TempDir() + "/frame_skip.png";
    s.render->RequestScreenshot(shot);
    s.engine.StepFrames(1);
    EXPECT_EQ(s.render->framesDrawn(), 5);
    std::remove(shot.c_str());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    s.render->Dispatch(e);
    s.engine.StepFrames(2);
    EXPECT_EQ(s.render->framesDrawn(), 6);
    // A benchmark may ask for every frame.
    s.render->alwaysDraw = true;
    s.engine.StepFrames(3);
    EXPECT_EQ(s.render->framesDrawn(), 9);
}

TEST(FrameSkip, OpaquePicturesAreFlaggedAndTransparentOnesAreNot) {
    auto r = Renderer::CreateOffscreen(40, 20);
    ASSERT_TRUE(r);
    Texture* opaque = r->textures().Get(kOpaqueSvg, 40, 20);
    Texture* clear = r->textures().Get(kClearSvg, 40, 20);
    ASSERT_TRUE(opaque && clear);
    EXPECT_TRUE(opaque->opaque());
    EXPECT_FALSE(clear->opaque());
    EXPECT_NE(opaque->serial(), clear->serial());
}

// Draws: a clear, a full fill, `picture` at `rect` (output pixels, y down), a small translucent fill.
PixelImage DrawScene(Renderer& r, const std::string& picture, Rect rect, bool record, int* hidden = nullptr) {
    Affine yDown;
    yDown.d = -1;
    yDown.ty = 100;
    if (record) r.BeginRecording();
    r.SetView({});
    r.Clear({1, 0, 0, 1});
    r.SetView(yDown);
    r.FillRect({}, {0, 0, 200, 100}, {0, 0, 1, 1});
    Texture* t = r.textures().Get(picture, static_cast<int>(rect.width), static_cast<int>(rect.height));
    r.DrawSprite(t, {}, {rect.x, 100 - rect.y - rect.height, rect.width, rect.height});
    r.FillRect({}, {5, 5, 10, 10}, {0, 1, 0, 0.5f});
    if (record) {
        r.EndRecording();
        r.Replay();
        if (hidden) *hidden = r.hiddenCommands();
    }
    return r.ReadPixels();
}

TEST(FrameSkip, WhatAnOpaquePictureHidesIsNotDrawnAndThePictureIsTheSame) {
    struct Case {
        std::string picture;
        Rect rect;
        int hidden;  // commands left out, the clear counted when it is cut down to the bars
    };
    const Case cases[] = {
        {kOpaqueSvg, {0, 0, 200, 100}, 2},  // covers all: clear and fill left out
        {kOpaqueSvg, {20, 0, 160, 100}, 1}, // bars left and right: the fill shows there, the clear is cut
        {kClearSvg, {0, 0, 200, 100}, 1},   // see-through: the fill shows through it, only the clear is hidden
    };
    for (const Case& c : cases) {
        auto a = Renderer::CreateOffscreen(200, 100);
        auto b = Renderer::CreateOffscreen(200, 100);
        ASSERT_TRUE(a && b);
        PixelImage immediate = DrawScene(*a, c.picture, c.rect, false);
        int hidden = -1;
        PixelImage replayed = DrawScene(*b, c.picture, c.rect, true, &hidden);
        EXPECT_EQ(hidden, c.hidden) << c.picture << " at x " << c.rect.x;
        ASSERT_EQ(immediate.rgba.size(), replayed.rgba.size());
        EXPECT_TRUE(immediate.rgba == replayed.rgba) << "the replay shows what direct drawing shows";
    }
}

TEST(FrameSkip, AClearUnderAPartialCoverStillPaintsTheBars) {
    auto r = Renderer::CreateOffscreen(200, 100);
    ASSERT_TRUE(r);
    r->BeginRecording();
    r->Clear({0, 1, 0, 1});
    Affine yDown;
    yDown.d = -1;
    yDown.ty = 100;
    r->SetView(yDown);
    r->DrawSprite(r->textures().Get(kOpaqueSvg, 160, 80), {}, {20, 10, 160, 80});
    r->EndRecording();
    r->Replay();
    PixelImage img = r->ReadPixels();
    EXPECT_EQ(G(img.Pixel(5, 50)), 255) << "left bar";
    EXPECT_EQ(G(img.Pixel(100, 5)), 255) << "top bar";
    EXPECT_EQ(G(img.Pixel(195, 95)), 255) << "bottom-right corner";
    EXPECT_EQ(R(img.Pixel(40, 50)), 255) << "the picture's red half";
    EXPECT_EQ(B(img.Pixel(160, 50)), 255) << "the picture's blue half";
}

}  // namespace

namespace {

// A picture backdrop (rasterised at its drawn size, or scaled up), a moving scaled sprite over it,
// drawn partially (only what changed) on one surface and in full on another: every frame must
// come out the same, and over an exact backdrop a small move redraws a small part.
TEST(FrameSkip, DrawingOnlyWhatChangedGivesTheSamePictureAsDrawingEverything) {
    for (bool scaledBackdrop : {false, true}) {
        auto partial = Renderer::CreateOffscreen(200, 120);
        auto full = Renderer::CreateOffscreen(200, 120);
        ASSERT_TRUE(partial && full);
        ASSERT_TRUE(partial->retainsFrame());
        Affine yDown;
        yDown.d = -1;
        yDown.ty = 120;
        double smallest = 1e18;
        for (int frame = 0; frame < 12; ++frame) {
            for (Renderer* r : {partial.get(), full.get()}) {
                r->BeginRecording();
                r->SetView({});
                r->Clear({0, 0, 0, 1});
                r->SetView(yDown);
                Texture* back = scaledBackdrop ? r->textures().Get(kOpaqueSvg, 40, 20) : r->textures().Get(kOpaqueSvg, 160, 80);
                r->DrawSprite(back, {}, {20, 20, 160, 80});
                float x = 20.0f + 7.3f * static_cast<float>(frame);
                r->DrawSprite(r->textures().Get(kClearSvg, 40, 20), {}, {x, 40, 33, 17});  // scaled down, see-through
                if (frame % 4 == 0) r->FillRect({}, {150, 90, 20, 10}, {1, 1, 1, 0.5f});  // comes and goes
                r->EndRecording();
                r->Replay(r == partial.get());
            }
            if (frame > 0) smallest = std::min(smallest, partial->redrawnPixels());
            PixelImage a = partial->ReadPixels(), b = full->ReadPixels();
            ASSERT_EQ(a.rgba.size(), b.rgba.size());
            int differing = 0;
            for (size_t i = 0; i < a.rgba.size(); ++i)
                if (a.rgba[i] != b.rgba[i]) ++differing;
            EXPECT_EQ(differing, 0) << "frame " << frame << (scaledBackdrop ? ", scaled backdrop" : "");
        }
        if (!scaledBackdrop) {
            EXPECT_LT(smallest, 0.3 * 200 * 120) << "a small move redraws a small part";
        }
    }
}

}  // namespace

namespace {

// A picture drawn at another aspect than its own is rasterised at exactly the drawn size
// (stretched), so it is copied without scaling: both halves fill the full height.
TEST(FrameSkip, APictureStretchedToAnotherAspectIsRasterisedAtThatSize) {
    auto r = Renderer::CreateOffscreen(100, 100);
    ASSERT_TRUE(r);
    struct Size {
        int w, h;
    };
    for (Size s : {Size{40, 40}, Size{322, 235}, Size{98, 272}, Size{80, 40}}) {
        Texture* t = r->textures().Get(kOpaqueSvg, s.w, s.h);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), s.w);
        EXPECT_EQ(t->height(), s.h);
        EXPECT_TRUE(t->opaque()) << "stretched, still every pixel covered: " << s.w << "x" << s.h;
    }
    Texture* square = r->textures().Get(kOpaqueSvg, 40, 40);
    r->Clear(Color::Black());
    Affine yDown;
    yDown.d = -1;
    yDown.ty = 100;
    r->SetView(yDown);
    r->DrawSprite(square, {}, {0, 60, 40, 40});  // output rows 0..39
    PixelImage img = r->ReadPixels();
    EXPECT_GT(R(img.Pixel(10, 2)), 200) << "red at the top left";
    EXPECT_GT(R(img.Pixel(10, 37)), 200) << "and down to the bottom";
    EXPECT_GT(B(img.Pixel(30, 37)), 200) << "blue on the right, full height";
}

}  // namespace
