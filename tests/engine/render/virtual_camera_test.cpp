/*
 * Takes one camera through three stages: placed by its target, moved while target, offset and size
 * are tweened, and left alone once the target is destroyed. The test writes to the target, the
 * VirtualCamera and the Transposer, and reads the outcome from the Camera on the same object.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Transposer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace lf {
namespace {

TEST(VirtualCamera, PutsTheCameraAtTheTargetPlusTheOffsetWithItsSizeEveryFrame) {
    Engine engine(EngineConfig{.headless = true, .fixedFrameTime = 0.02});
    GameObject* target = GameObject::Create("Dragon");
    target->transform.SetPosition({4, 2, 0});
    GameObject* camObj = GameObject::Create("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    auto* vcam = camObj->AddComponent<VirtualCamera>();
    auto* transposer = camObj->AddComponent<Transposer>();
    vcam->Follow = target;
    vcam->orthographicSize = 7;
    transposer->followOffset = {-2, 0, -10};
    engine.StepFrames(1);
    EXPECT_EQ(vcam->GetTransposer(), transposer);
    EXPECT_EQ(cam->transform().position(), (Vec3{2, 2, -10}));
    EXPECT_EQ(cam->orthographicSize, 7);

    // The target moves and the offset and size are tweened: the camera keeps up.
    Tween::MoveY(target, 8, 0.5f);
    // Runs alongside the target's move, so the camera should end at x = 4 - 3 = 1 and y = 8 - 12 =
    // -4.
    Tween::Value(transposer->followOffset, Vec3{-3, -12, -10}, 0.5f, [transposer](Vec3 v) { transposer->followOffset = v; });
    Tween::Value(7.0f, 18.0f, 0.5f, [vcam](float v) { vcam->orthographicSize = v; });
    // Longer than the 0.5 second tweens, so they have reached their end values before the checks.
    engine.RunFor(0.6);
    EXPECT_NEAR(cam->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(cam->transform().position().y, -4, 1e-4);
    EXPECT_NEAR(cam->orthographicSize, 18, 1e-4);

    // The target gone: the camera stays where it was, and nothing dangles.
    GameObject::Destroy(target);
    engine.StepFrames(2);
    EXPECT_NEAR(cam->transform().position().y, -4, 1e-4);
}

}  // namespace
}  // namespace lf
