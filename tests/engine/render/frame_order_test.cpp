/*
 * Checks the order and alpha that FrameOrder::Build gives to the objects of a scene, then that
 * RenderSystem turns such a scene into the right pixels. The fixture's helpers build small scenes
 * in its engine, and Order() reduces the result to names that can be compared with a list. World
 * sprites and world-space canvases are sorted together, overlay canvases follow, and inside a
 * canvas the hierarchy decides. The last test goes the whole way: request a screenshot, step one
 * frame, load the picture and sample it.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameOrder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace lf;

namespace {

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetOutputSize(540, 960);
        GameObject::Create("Camera")->AddComponent<Camera>();
    }
    // Keeps just the nodes whose object has a Drawable, so plain containers such as a canvas
    // object do not show up in the expected lists. It builds the order anew on each call, so a
    // test may change the scene and ask again.
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (auto& n : FrameOrder::Build(engine.world()))
            if (n.object->GetComponent<Drawable>()) out.push_back(n.object->name);
        return out;
    }
    GameObject* Sprite(const std::string& name, int order, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        return o;
    }
    Canvas* MakeCanvas(const std::string& name, RenderMode mode, int order) {
        GameObject* o = GameObject::Create(name);
        auto* c = o->AddComponent<Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        o->AddComponent<RectTransform>();
        return c;
    }
    // Siblings are drawn in the order they are created, so the order of these calls in a test is
    // part of what it checks.
    GameObject* Img(GameObject* parent, const std::string& name) {
        GameObject* o = GameObject::Create(name, parent);
        o->AddComponent<RectTransform>();
        o->AddComponent<Image>();
        return o;
    }
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
};

// Traced by sorting order: Back at -1, then Board at 1 with its whole subtree, then the two
// sprites at 3. Hud comes last in spite of its -5, because an overlay canvas is not sorted among
// the world objects.
TEST_F(FrameOrderTest, WorldBySortingThenScreenCanvasesOnTop) {
    Canvas* hud = MakeCanvas("Hud", RenderMode::ScreenSpaceOverlay, -5);
    Img(&hud->gameObject(), "HudA");
    Img(&hud->gameObject(), "HudB");
    Sprite("Front", 3);
    Sprite("Back", -1);
    Canvas* board = MakeCanvas("Board", RenderMode::WorldSpace, 1);
    GameObject* room = Img(&board->gameObject(), "Room");
    Img(room, "RoomPicture");
    Sprite("HeroInRoom", 99, room);  // inside a canvas: hierarchy order, its own order ignored
    // Equal orders keep the order of creation, so this one follows Front.
    Sprite("SameOrderLater", 3);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Back", "Room", "RoomPicture", "HeroInRoom", "Front",
                                                 "SameOrderLater", "HudA", "HudB"}));
}

TEST_F(FrameOrderTest, NestedCanvasesAndInactiveObjects) {
    Canvas* a = MakeCanvas("A", RenderMode::ScreenSpaceOverlay, 0);
    Canvas* b = MakeCanvas("B", RenderMode::ScreenSpaceOverlay, 5);
    Img(&b->gameObject(), "B1");
    GameObject* a1 = Img(&a->gameObject(), "A1");
    GameObject* unit = GameObject::Create("Unit", a1);
    unit->AddComponent<RectTransform>();
    auto* uc = unit->AddComponent<Canvas>();
    // With its own sorting, Unit leaves its place under A1 and competes as a canvas of order 7,
    // after B at 5. Without it, the order of 7 has no effect and Label is drawn right after A1,
    // its ancestor.
    uc->overrideSorting = true;
    uc->sortingOrder = 7;
    Img(unit, "Label");
    GameObject* hidden = Img(&a->gameObject(), "Hidden");
    Img(hidden, "UnderHidden");
    // UnderHidden is still active itself; it drops out because its parent is inactive.
    hidden->SetActive(false);
    Img(&a->gameObject(), "A2");
    EXPECT_EQ(Order(), (std::vector<std::string>{"A1", "A2", "B1", "Label"}));
    uc->overrideSorting = false;
    EXPECT_EQ(Order(), (std::vector<std::string>{"A1", "Label", "A2", "B1"}));
}

TEST_F(FrameOrderTest, GroupAlphaMultipliesDownTheTree) {
    Canvas* c = MakeCanvas("C", RenderMode::ScreenSpaceOverlay, 0);
    GameObject* panel = Img(&c->gameObject(), "Panel");
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = Img(panel, "Inner");
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Without this flag the test would pass even if Inner never appeared in the result.
    bool seen = false;
    for (auto& n : FrameOrder::Build(engine.world())) {
        if (n.object != inner) continue;
        seen = true;
        // Inner's own group counts as well as its parent's: 0.5 * 0.5 = 0.25.
        EXPECT_FLOAT_EQ(n.alpha, 0.25f);
    }
    EXPECT_TRUE(seen);
}

// The render system draws the frame order into an off-screen surface and writes what it shows.
TEST_F(FrameOrderTest, HeadlessScreenshotShowsTheFrame) {
    auto* rs = engine.AddSystem(std::make_unique<RenderSystem>(RenderConfig{.headless = true, .width = 270, .height = 480}));
    ASSERT_TRUE(rs->ok());
    Camera::main()->backgroundColor = {0, 0, 1, 1};
    GameObject* s = Sprite("Red", 0);
    s->GetComponent<SpriteRenderer>()->color = {1, 0, 0, 1};
    // Two units make a square of 96 pixels around the centre (135, 240): columns 87 to 183, rows
    // 192 to 288.
    s->GetComponent<SpriteRenderer>()->size = {2, 2};  // 5 units is half the height: 48 px a unit
    Canvas* hud = MakeCanvas("Hud", RenderMode::ScreenSpaceOverlay, 0);
    GameObject* bar = Img(&hud->gameObject(), "Bar");
    bar->GetComponent<Image>()->color = {0, 1, 0, 1};
    auto* rt = bar->GetComponent<RectTransform>();
    rt->sizeDelta = {270, 40};
    // Counted upwards from the middle of the 480 rows, 220 puts the bar's centre 20 rows below the
    // top, so its 40 rows reach the upper edge.
    rt->SetAnchoredPosition({0, 220});
    std::string path = std::string(LF_BINARY_DIR) + "/frame_order_shot.png";
    bool wrote = false;
    // The callback writes to a local by reference and has to run within the single frame stepped
    // below, since the result is read right after it.
    rs->RequestScreenshot(path, [&](bool ok) { wrote = ok; });
    engine.StepFrames(1);
    ASSERT_TRUE(wrote);
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr);
    // This format fixes the bytes in memory as red, green, blue, alpha on any machine, which the
    // sampling below relies on.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(img->w, 270);
    ASSERT_EQ(img->h, 480);
    auto px = [&](int x, int y) {
        // Rows are stepped by pitch, as a surface may pad them beyond width * 4 bytes.
        const uint8_t* p = static_cast<const uint8_t*>(img->pixels) + y * img->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(px(135, 240), (std::vector<int>{255, 0, 0})) << "the sprite at the camera centre";
    // Left of the sprite and below it, and far from the bar, so nothing but the background covers
    // this point.
    EXPECT_EQ(px(10, 400), (std::vector<int>{0, 0, 255})) << "the camera's background";
    EXPECT_EQ(px(135, 20), (std::vector<int>{0, 255, 0})) << "the screen canvas bar near the top";
    SDL_FreeSurface(img);
    std::remove(path.c_str());
}

}  // namespace
