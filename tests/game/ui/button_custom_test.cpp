#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/core/SoundResources.h"
#include "game/ui/ButtonCustom.h"

namespace lf {
namespace {

// A press-feedback button with a sound controller whose click cue is recorded.
class ButtonCustomTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        auto sounds = std::make_shared<SoundResources>();
        sounds->SoundDatas.push_back({SoundType::ButtonClick, "sounds/ButtonClick.wav"});
        ResourcesController::Sound = sounds;
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 0.01});
        AudioSystem::Install(*engine);
        GameObject::Create("Sound")->AddComponent<SoundController>();
        GameObject* o = GameObject::Create("Button");
        o->transform.SetLocalScale(Vec3(2, 2, 1));
        button = o->AddComponent<ButtonCustom>();
        button->onClick.AddListener([this] { ++clicks; });
        engine->StepFrames(1);
    }
    void TearDown() override {
        engine.reset();
        ResourcesController::Sound = nullptr;
        Store::Install(std::make_unique<MemoryStore>());
    }
    int ClickCues() const { return AudioSystem::Current()->nullBackend()->CountPlayed("sounds/ButtonClick.wav"); }
    Vec3 Scale() const { return button->transform().localScale(); }

    std::unique_ptr<Engine> engine;
    ButtonCustom* button = nullptr;
    int clicks = 0;
    PointerEventData e;
};

TEST_F(ButtonCustomTest, PressShrinksReleaseOverItClicksAndPlaysTheCue) {
    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    engine->StepFrames(3);
    EXPECT_NEAR(Scale().x, 0.9f, 1e-4) << "shrinks to 0.9 on every axis";
    EXPECT_NEAR(Scale().z, 0.9f, 1e-4);
    button->OnPointerUp(e);
    EXPECT_EQ(Scale().x, 2) << "its own scale back at once";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ClickCues(), 1);
}

TEST_F(ButtonCustomTest, PressedDraggedOffAndReleasedRestoresItsScaleWithoutClicking) {
    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    engine->StepFrames(3);
    button->OnPointerExit(e);
    button->OnPointerUp(e);
    EXPECT_EQ(Scale().x, 2);
    EXPECT_EQ(Scale().y, 2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ClickCues(), 0);
}

TEST_F(ButtonCustomTest, ReleasedBeforeThePressTweenEndsStaysAtItsScale) {
    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    engine->StepFrames(5);
    EXPECT_EQ(Scale().x, 2) << "the shrink does not come back after the release";
}

TEST_F(ButtonCustomTest, WithCanClickOffItIgnoresPressesEntirely) {
    button->canClick = false;
    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    engine->StepFrames(3);
    EXPECT_EQ(Scale().x, 2);
    button->OnPointerUp(e);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ClickCues(), 0);
    button->canClick = true;
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    EXPECT_EQ(clicks, 1) << "switched back on, it clicks again";
}

}  // namespace
}  // namespace lf
