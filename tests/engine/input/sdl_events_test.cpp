#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"

using namespace lf;

namespace {

class SdlEventsTest : public test::UiFixture {
protected:
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;  // 0..1 over the output
        e.tfinger.y = y;
        return e;
    }
    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
};

TEST_F(SdlEventsTest, FingersAndMouseReachButtonsThroughTheLetterbox) {
    // A 740 x 960 output: 100-pixel bars left and right of the 540 x 960 screen.
    Screen::SetOutputSize(740, 960);
    Canvas* c = ScreenCanvas("Canvas", 0);
    Image* img = ImageRect(&c->gameObject(), "Button", {100, 100}, {-200, 400});  // near the top-left corner
    int clicks = 0;
    img->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    // Output pixel (100 + 70, 80) is screen (70, 880): canvas (-200, 400).
    float fx = 170.0f / 740, fy = 80.0f / 960;
    input->HandleEvent(Finger(SDL_FINGERDOWN, 77, fx, fy));
    EXPECT_TRUE(input->IsPressed(1)) << "the first finger is pointer 1";
    input->HandleEvent(Finger(SDL_FINGERUP, 77, fx, fy));
    EXPECT_EQ(clicks, 1);

    input->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 170, 80));
    input->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 170, 80));
    EXPECT_EQ(clicks, 2);
    // SDL's mouse copies of touches are ignored: the finger events already count.
    input->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 170, 80, SDL_TOUCH_MOUSEID));
    input->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 170, 80, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(clicks, 2);
    // In the bar nothing is hit.
    input->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 50, 80));
    input->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 50, 80));
    EXPECT_EQ(clicks, 2);
    Screen::SetOutputSize(540, 960);
}

TEST_F(SdlEventsTest, MotionIsCoalescedToTheFrame) {
    input->HandleEvent(Mouse(SDL_MOUSEMOTION, 10, 10));
    input->HandleEvent(Mouse(SDL_MOUSEMOTION, 20, 30));
    EXPECT_EQ(input->PointerPosition(0), Vec2(20, 960 - 30)) << "the latest position is visible at once";
    engine.StepFrames(1);
    EXPECT_EQ(input->PointerPosition(0), Vec2(20, 930));
}

TEST_F(SdlEventsTest, TwoFingersAreTwoPointers) {
    input->HandleEvent(Finger(SDL_FINGERDOWN, 500, 0.1f, 0.1f));
    input->HandleEvent(Finger(SDL_FINGERDOWN, 900, 0.9f, 0.9f));
    EXPECT_EQ(input->PressedPointers(), (std::vector<int>{1, 2}));
    input->HandleEvent(Finger(SDL_FINGERUP, 500, 0.1f, 0.1f));
    EXPECT_EQ(input->PressedPointers(), (std::vector<int>{2}));
    input->HandleEvent(Finger(SDL_FINGERDOWN, 501, 0.5f, 0.5f));
    EXPECT_EQ(input->PressedPointers(), (std::vector<int>{1, 2})) << "a freed id is reused";
    input->HandleEvent(Finger(SDL_FINGERUP, 900, 0.9f, 0.9f));
    input->HandleEvent(Finger(SDL_FINGERUP, 501, 0.5f, 0.5f));
    EXPECT_TRUE(input->PressedPointers().empty());
}

}  // namespace

namespace {

// The left stick speaks the arrows: a dead zone, the stronger axis of a
// diagonal, one press on entering a direction and repeats while it is held.
struct StickCase {
    const char* name;
    float x, y;
    double hold;  // seconds held before letting go
    std::vector<std::string> keys;
};

class StickTest : public test::UiFixture, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickTest, TheStickPressesTheArrowOfItsDirectionAndRepeatsWhileHeld) {
    const StickCase c = GetParam();
    std::vector<std::string> keys;
    const int id = InputSystem::AddKeyHandler([&](std::string_view k) {
        keys.emplace_back(k);
        return true;
    });
    engine.StepFrames(1);
    ASSERT_TRUE(input->MoveStick("leftx", c.x));
    ASSERT_TRUE(input->MoveStick("lefty", c.y));
    engine.RunFor(c.hold);
    input->MoveStick("leftx", 0);
    input->MoveStick("lefty", 0);
    engine.RunFor(1.0);
    InputSystem::RemoveKeyHandler(id);
    EXPECT_EQ(keys, c.keys) << "after letting go nothing more comes";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, StickTest,
    ::testing::Values(StickCase{"InsideTheDeadZone", 0.45f, -0.3f, 1.0, {}},
                      StickCase{"RightOnce", 0.9f, 0, 0.3, {"Right"}},
                      StickCase{"LeftHeldRepeatsAfterADelay", -1, 0, 0.62, {"Left", "Left", "Left"}},
                      StickCase{"DiagonalTakesTheStrongerAxis", 0.6f, -0.8f, 0.3, {"Up"}},
                      StickCase{"DownIsPositiveY", 0.1f, 0.7f, 0.3, {"Down"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlEventsTest, ChangingDirectionPressesTheNewArrowAtOnceAndUnknownAxesAreRefused) {
    std::vector<std::string> keys;
    const int id = InputSystem::AddKeyHandler([&](std::string_view k) {
        keys.emplace_back(k);
        return true;
    });
    input->MoveStick("leftx", 1);
    engine.RunFor(0.2);
    input->MoveStick("leftx", -1);
    engine.RunFor(0.2);
    input->MoveStick("leftx", 0.2f);
    engine.StepFrames(1);
    EXPECT_EQ(keys, (std::vector<std::string>{"Right", "Left"}));
    EXPECT_FALSE(input->MoveStick("rightx", 1)) << "only the left stick moves the focus";
    EXPECT_FALSE(input->MoveStick("nonsense", 1));
    InputSystem::RemoveKeyHandler(id);
}

// A shoulder asks for tabs first; when nobody takes it, it moves the focus as Tab would.
TEST_F(SdlEventsTest, AShoulderNobodyTakesFallsBackToTab) {
    std::vector<std::string> keys;
    bool takeShoulders = false;
    const int id = InputSystem::AddKeyHandler([&](std::string_view k) {
        keys.emplace_back(k);
        return takeShoulders || !k.ends_with("Shoulder");
    });
    input->PressPadButton("leftshoulder");
    input->PressPadButton("rightshoulder");
    EXPECT_EQ(keys, (std::vector<std::string>{"LeftShoulder", "Shift+Tab", "RightShoulder", "Tab"}));
    keys.clear();
    takeShoulders = true;
    input->PressPadButton("RIGHTSHOULDER");
    EXPECT_EQ(keys, (std::vector<std::string>{"RightShoulder"}));
    InputSystem::RemoveKeyHandler(id);
}

}  // namespace
