/*
 * Feeds pointer events to the input system and checks how far DragTranslate moves an object that
 * FingerSelectable has selected. Box lets the press hit the hero, selectOnPress selects it at
 * once, and later moves become world movement through the camera. A frame is stepped after the
 * press and after a move, so that each is handled before the next event. The afterStep hook counts
 * the steps and adds up their pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/DragTranslate.h"
#include "engine/input/FingerSelectable.h"
#include "engine/input/PointerHitTarget.h"
#include "engine/ui/UiFixture.h"

using namespace lf;

namespace {

// A square target with a side of one local unit, which is 96 pixels under the fixture's camera
// when the object is not scaled.
class Box : public Component, public PointerHitTarget {
public:
    bool HitTest(Vec2 screen, const Affine& toScreen) const override {
        // Goes back from the screen to the world and then into the object's own space, so the
        // square follows the object's position, turn and scale. Points on the edge count as hits.
        Vec3 world = toScreen.Inverse().Apply(Vec3(screen.x, screen.y, 0));
        Vec2 local = transform().InverseTransformPoint(world).xy();
        return std::fabs(local.x) <= 0.5f && std::fabs(local.y) <= 0.5f;
    }
};

class DragTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        hero = GameObject::Create("Hero");
        hero->AddComponent<Box>();
        selectable = hero->AddComponent<FingerSelectable>();
        selectable->selectOnPress = true;
        drag = hero->AddComponent<DragTranslate>();
        drag->afterStep = [this](Vec2 d) {
            ++steps;
            stepPixels += d;
        };
    }
    // 960 pixels show 10 world units: 96 pixels a unit.
    static constexpr float kPixelsPerUnit = 96;
    GameObject* hero = nullptr;
    FingerSelectable* selectable = nullptr;
    DragTranslate* drag = nullptr;
    int steps = 0;
    Vec2 stepPixels;
};

TEST_F(DragTest, FollowsTheFingerTimesSensitivity) {
    drag->sensitivity = 2;
    input->PointerDown({270, 480}, 1, true);
    engine.StepFrames(1);
    EXPECT_TRUE(selectable->isSelected());
    input->PointerMove({270 + 48, 480}, 1, true);
    engine.StepFrames(1);
    // 48 pixels times a sensitivity of 2 make 96 pixels, or one unit. The hook receives the 96, so
    // sensitivity is already included there.
    EXPECT_NEAR(hero->transform.position().x, 2 * 48 / kPixelsPerUnit, 1e-4);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(stepPixels.x, 96, 1e-3) << "the hook hears the step in screen pixels";
    input->PointerUp({270 + 48, 480}, 1, true);
    engine.StepFrames(3);
    EXPECT_FALSE(selectable->isSelected());
    EXPECT_EQ(steps, 1) << "no step without movement";
}

TEST_F(DragTest, DampingApproachesAndInertiaGlidesOnAfterRelease) {
    drag->damping = 10;
    drag->inertia = 1;
    input->PointerDown({270, 480}, 1, true);
    engine.StepFrames(1);
    input->PointerMove({270 + 96, 480}, 1, true);
    engine.StepFrames(1);
    float first = hero->transform.position().x;
    // One frame of 1/60 s at 10 per second: 1 - e^(-1/6) of the unit.
    EXPECT_NEAR(first, 1 - std::exp(-10.0f / 60), 1e-4);
    input->PointerUp({270 + 96, 480}, 1, true);
    engine.StepFrames(120);
    // About 0.85 of the unit is still to go at release. Over 120 frames, or 2 s, a damping of 10
    // shrinks that to almost nothing.
    EXPECT_NEAR(hero->transform.position().x, 1, 1e-3) << "full inertia keeps the whole way";

    // No inertia: the rest is dropped at release.
    hero->transform.SetPosition({0, 0, 0});
    drag->inertia = 0;
    input->PointerDown({270, 480}, 1, true);
    engine.StepFrames(1);
    input->PointerMove({270 + 96, 480}, 1, true);
    engine.StepFrames(1);
    input->PointerUp({270 + 96, 480}, 1, true);
    // Read after the release but before another frame, so any later glide would show as a
    // difference.
    float atRelease = hero->transform.position().x;
    engine.StepFrames(60);
    EXPECT_NEAR(hero->transform.position().x, atRelease, 1e-4);
}

TEST_F(DragTest, MovesThroughAMovedAndZoomedCamera) {
    camera->transform().SetPosition({10, -3, -10});
    camera->orthographicSize = 2.5f;  // 192 pixels a unit
    hero->transform.SetPosition({10, -3, 0});
    input->PointerDown({270, 480}, 1, true);
    engine.StepFrames(1);
    input->PointerMove({270 + 96, 480 - 192}, 1, true);
    engine.StepFrames(1);
    // 96 pixels right at 192 a unit is 0.5, from 10 to 10.5. Pointer y grows upwards, so 192 less
    // moves the hero one unit down, from -3 to -4.
    EXPECT_NEAR(hero->transform.position().x, 10.5f, 1e-4);
    EXPECT_NEAR(hero->transform.position().y, -4.0f, 1e-4);
}

TEST_F(DragTest, BoardSwitchFreezesTheDrag) {
    input->PointerDown({270, 480}, 1, true);
    engine.StepFrames(1);
    // Switched off while the finger is already down, so a drag under way must stop too, not just
    // new presses.
    InputSystem::SetBoardInputEnabled(false);
    input->PointerMove({270 + 96, 480}, 1, true);
    engine.StepFrames(2);
    EXPECT_NEAR(hero->transform.position().x, 0, 1e-6);
    EXPECT_EQ(steps, 0);
}

}  // namespace
