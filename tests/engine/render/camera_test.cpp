/*
 * Checks the conversion between world and screen points, the letterboxed viewport, and which
 * camera counts as the main one. Screen is static, so its aspect and output size carry over from
 * test to test and are set before they matter. Cameras are components of game objects, and each
 * test that creates them has an Engine alive first. Screen y runs up from the bottom, while output
 * y runs down from the top.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

using namespace lf;

namespace {

struct CameraCase {
    const char* name;
    Vec3 cameraPosition;
    // Half the visible height in world units.
    float size;
    float rotation;
    Vec3 world;
    Vec2 screen;
};

class CameraConversion : public ::testing::TestWithParam<CameraCase> {
protected:
    void SetUp() override {
        Screen::SetDesignAspect(9.0f / 16.0f);
        Screen::SetOutputSize(540, 960);
    }
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
};

// The way back starts from the expected screen point, not from the computed one, so errors in the
// two directions cannot cancel out.
TEST_P(CameraConversion, WorldToScreenAndBack) {
    const auto& c = GetParam();
    GameObject* o = GameObject::Create("Camera");
    o->transform.SetPosition(c.cameraPosition);
    o->transform.SetRotation(c.rotation);
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = c.size;
    Vec2 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.name;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.name;
    Vec3 back = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4) << c.name;
    EXPECT_NEAR(back.y, c.world.y, 1e-4) << c.name;
}

// ZoomedIn, traced: 960 / (2 * 2.5) gives 192 pixels a unit, and the point lies (1, -2) from the
// camera, so x is 270 + 192 = 462 and y is 480 - 384 = 96. The names become part of the test
// names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversion,
    ::testing::Values(
        // 960 pixels over 2 * 5 units: 96 pixels a unit, the camera at the screen centre.
        CameraCase{"Centred", {0, 0, -10}, 5, 0, {0, 0, 0}, {270, 480}},
        CameraCase{"OneUnitRightAndUp", {0, 0, -10}, 5, 0, {1, 1, 0}, {366, 576}},
        // Moved camera: the point under it is the centre.
        CameraCase{"Moved", {3, -2, -10}, 5, 0, {3, -2, 0}, {270, 480}},
        CameraCase{"MovedOffset", {3, -2, -10}, 5, 0, {4, -4, 0}, {366, 288}},
        // Zoomed in (half the size): twice the pixels per unit.
        CameraCase{"ZoomedIn", {3, -2, -10}, 2.5f, 0, {4, -4, 0}, {462, 96}},
        CameraCase{"ZoomedOut", {0, 0, -10}, 10, 0, {-5, 10, 0}, {30, 960}},
        // A camera turned 90 degrees sees world +x going up the screen.
        CameraCase{"Rotated", {0, 0, -10}, 5, 90, {1, 0, 0}, {270, 384}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenLetterbox, KeepsTheAspectInsideAnyWindow) {
    Screen::SetDesignAspect(9.0f / 16.0f);
    // The height decides: 960 * 9 / 16 = 540 wide, which leaves (1000 - 540) / 2 = 230 for each
    // bar.
    Screen::SetOutputSize(1000, 960);  // too wide: bars left and right
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_FLOAT_EQ(Screen::viewport().x, 230);
    // The bottom left corner of the picture in output pixels is the screen's origin.
    Vec2 s = Screen::OutputToScreen({230, 960});
    EXPECT_FLOAT_EQ(s.x, 0);
    EXPECT_FLOAT_EQ(s.y, 0);
    EXPECT_FALSE(Screen::InViewport({100, 100}));
    // Now the width decides: 540 * 16 / 9 = 960 high, with (1200 - 960) / 2 = 120 above and below.
    Screen::SetOutputSize(540, 1200);  // too tall: bars above and below
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_FLOAT_EQ(Screen::viewport().y, 120);
    Vec2 o = Screen::ScreenToOutput({0, 960});
    EXPECT_FLOAT_EQ(o.y, 120);
    Screen::SetOutputSize(1080, 1920);
    EXPECT_EQ(Screen::width(), 1080);
    Screen::SetOutputSize(540, 960);
}

TEST(CameraRegistry, MainIsTheLatestEnabledMainCamera) {
    Engine engine({.headless = true, .fixedFrameTime = 1.0 / 60});
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    auto* ui = GameObject::Create("UI")->AddComponent<Camera>();
    ui->role = Camera::Role::UI;
    EXPECT_EQ(Camera::main(), a);
    auto* b = GameObject::Create("B")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), b);
    EXPECT_EQ(Camera::ui(), ui);
    // Switching off the newest main camera hands the role back to the older one, though the object
    // still exists.
    b->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    // No frame runs before the next check, so the destroyed camera must be gone from the lookup at
    // once. The UI camera is still there but does not stand in as main.
    GameObject::DestroyImmediate(&a->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
