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
