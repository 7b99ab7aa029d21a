/*
 * Checks where rectangles end up and how they map to the screen. Most tests build a canvas and
 * elements, run a layout pass and compare sizes or positions with values worked out by hand. The
 * screen is 540 x 960 with its centre at (270, 480), and canvas positions count from the centre.
 * Screen canvases are queried with a null camera, world canvases with the fixture's camera. The
 * image tests at the end look at the part of a rectangle that a picture covers.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiFixture.h"

using namespace lf;

namespace {

class RectTransformTest : public test::UiFixture {};

TEST_F(RectTransformTest, AnchorsStretchAndFollowTheParent) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    Layout();  // the canvas takes the screen: 540 x 960
    auto* parent = MakeRect(&c->gameObject(), "Parent", {400, 200});
    // Pinned 10 below the parent's top edge, stretched across with 20 in from each side.
    auto* bar = MakeRect(&parent->gameObject(), "Bar", {-40, 30}, {0, -10}, {0.5f, 1}, {0.5f, 1});
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    // The position is given again once the anchors are widened, because it is measured from them.
    bar->SetAnchoredPosition({0, -10});
    Layout();
    // With stretched anchors sizeDelta is added to the parent's width: 400 - 40 = 360. The wider
    // parent below gives 600 - 40 = 560.
    EXPECT_NEAR(bar->size().x, 360, 1e-3);
    EXPECT_NEAR(bar->transform().localPosition().y, 100 - 10, 1e-3);
    parent->sizeDelta = {600, 300};
    Layout();
    EXPECT_NEAR(bar->size().x, 560, 1e-3) << "stretched anchors follow the width";
    EXPECT_NEAR(bar->transform().localPosition().y, 150 - 10, 1e-3) << "pinned to the moved top edge";
    EXPECT_NEAR(bar->anchoredPosition().y, -10, 1e-3);

    // A corner element built with a plain local position sits relative to its anchor.
    auto* corner = MakeRect(&c->gameObject(), "Corner", {50, 50}, {0, 0}, {1, 1}, {1, 1});
    Layout();
    // Anchor and pivot are both the top right corner, so the local position is half the canvas:
    // 540 / 2 and 960 / 2.
    EXPECT_NEAR(corner->transform().localPosition().x, 270, 1e-3);
    EXPECT_NEAR(corner->transform().localPosition().y, 480, 1e-3);
}

TEST_F(RectTransformTest, ScreenCanvasTakesTheScreenThroughItsScaler) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    auto* scaler = c->gameObject().AddComponent<CanvasScaler>();
    scaler->referenceWidth = 1080;
    scaler->referenceHeight = 1920;
    scaler->matchWidthOrHeight = 0.5f;
    Layout();
    // 540/1080 and 960/1920 are both 0.5, so the match value makes no difference on this screen.
    EXPECT_NEAR(c->scaleFactor, 0.5f, 1e-5);
    // The canvas is measured in its own units: 540 pixels / 0.5 = 1080.
    EXPECT_NEAR(c->GetComponent<RectTransform>()->size().x, 1080, 1e-2);
    // A wider screen: width match gives 1000/1080, height match 960/1920; half way in log space.
    EXPECT_NEAR(scaler->ScaleFor(1000, 960), std::sqrt((1000.0f / 1080) * (960.0f / 1920)), 1e-5);
    scaler->matchWidthOrHeight = 1;
    EXPECT_NEAR(scaler->ScaleFor(1000, 960), 0.5f, 1e-5);
    // A button at canvas (200, 0) is 100 screen pixels right of the centre.
    auto* b = MakeRect(&c->gameObject(), "B", {100, 100}, {200, 0});
    Layout();
    // 100 units wide at scale 0.5 is 50 pixels, so the button spans x 345 to 395. The point at 370
    // is inside and the one at 400 is outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*b, {270 + 100, 480}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*b, {270 + 130, 480}, nullptr));
}

TEST_F(RectTransformTest, ContainsThroughAMovedAndZoomedCamera) {
    // A room of 200 x 100 canvas units at world (3, 2) on a world canvas of 100 units a world unit.
    Canvas* board = WorldCanvas("Board", 0);
    auto* room = MakeRect(&board->gameObject(), "Room", {200, 100}, {300, 200});
    Layout();
    camera->transform().SetPosition({3, 2, -10});
    camera->orthographicSize = 2.5f;  // 192 pixels a world unit
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*room, {270, 480}, camera));
    // The room is 2 x 1 world units, or 384 x 192 pixels, so its edges lie 192 and 96 pixels from
    // the centre. The points here and below fall just either side of them.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*room, {270 + 191, 480 + 95}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*room, {270 + 195, 480}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*room, {270, 480 + 97}, camera));
    camera->transform().SetPosition({0, 0, -10});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*room, {270, 480}, camera)) << "moved away";
    Vec2 local;
    // The conversion succeeds for a point outside the rectangle too. The screen centre now shows
    // world (0, 0), which is (-300, -200) seen from the room at (300, 200).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*room, {270, 480}, camera, local));
    EXPECT_NEAR(local.x, -300, 1e-2);
    EXPECT_NEAR(local.y, -200, 1e-2);
    room->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*room, {270, 480}, camera)) << "degenerate";
}

TEST_F(RectTransformTest, WorldRectIsSizeTimesWorldScaleAroundThePosition) {
    Canvas* board = WorldCanvas("Board", 0);
    auto* room = MakeRect(&board->gameObject(), "Room", {200, 100}, {300, 200}, {0.5f, 0.5f}, {0, 0});
    room->transform().SetLocalScale({2, 1, 1});
    Layout();
    // The width is 200 units x 0.01 x scale 2 = 4. Half of it is taken off x, giving 1, although
    // the real pivot is the lower left corner.
    Rect r = RectTransformUtility::WorldRect(*room);
    // Its pivot is at world (3, 2); the rule assumes a centred pivot whatever the real one.
    EXPECT_NEAR(r.width, 4, 1e-4);
    EXPECT_NEAR(r.height, 1, 1e-4);
    EXPECT_NEAR(r.x, 3 - 2, 1e-4);
    EXPECT_NEAR(r.y, 2 - 0.5f, 1e-4);
}

TEST_F(RectTransformTest, FilledImageShowsItsShare) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    Image* bar = ImageRect(&c->gameObject(), "Bar", {200, 20});
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    Rect uv;
    Rect r = bar->DrawnRect(&uv);
    EXPECT_NEAR(r.x, -100, 1e-4);
    EXPECT_NEAR(r.width, 50, 1e-4);
    EXPECT_NEAR(uv.width, 0.25f, 1e-5);
    // Filling from the end keeps the same 50 units but moves them to the right: 100 - 50 = 50, and
    // the picture is read from 0.75 on.
    bar->fillOrigin = Image::FillOrigin::End;
    r = bar->DrawnRect(&uv);
    EXPECT_NEAR(r.x, 50, 1e-4);
    EXPECT_NEAR(uv.x, 0.75f, 1e-5);
    bar->fillMethod = Image::FillMethod::Vertical;
    bar->fillOrigin = Image::FillOrigin::Start;
    bar->fillAmount = 1.5f;  // clamped
    r = bar->DrawnRect(&uv);
    EXPECT_NEAR(r.height, 20, 1e-4);
    bar->fillAmount = -1;
    EXPECT_NEAR(bar->DrawnRect().height, 0, 1e-6);
}

TEST_F(RectTransformTest, NativeSizeComesFromThePicture) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    Image* img = ImageRect(&c->gameObject(), "Pic", {10, 10});
    img->sprite = std::string(LF_FIXTURE_DIR) + "/render/red_square.svg";
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->size(), Vec2(40, 20));
    img->preserveAspect = true;
    img->rectTransform()->SetSize({100, 100});
    // The picture is 2:1, so a square box is filled across and only half way up: 100 x 50,
    // centred, which puts the lower edge at -25.
    Rect r = img->DrawnRect();
    EXPECT_NEAR(r.width, 100, 1e-3);
    EXPECT_NEAR(r.height, 50, 1e-3);
    EXPECT_NEAR(r.y, -25, 1e-3);
}

}  // namespace
