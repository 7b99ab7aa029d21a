/*
 * Escape should reach the topmost popup first and the screen's back handler only once the popup
 * stack is empty. Each press goes through the current InputSystem and is followed by one frame.
 * SetUp therefore adds that system before installing BackNavigation, then builds the popups and a
 * screen that counts what reaches it.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/ui/BackNavigation.h"
#include "game/ui/IBackHandler.h"
#include "game/ui/RatingPopup.h"
#include "game/ui/popup_fixture.h"

namespace lf::test {
namespace {

// A screen that counts its back presses.
class CountingScreen : public Component, public IBackHandler {
public:
    int backs = 0;
    void OnBack() override { ++backs; }
};

class BackNavigationTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        engine->AddSystem(std::make_unique<InputSystem>());
        BackNavigation::Install();
        popups = MakePopups({RatingPopup::Template()});
        screen = GameObject::Create("Screen")->AddComponent<CountingScreen>();
        engine->StepFrames(1);
    }
    void TearDown() override {
        // The handler is static, so it is cleared here to keep it from staying installed for the
        // next test.
        InputSystem::SetBackHandler({});
        PopupFixture::TearDown();
    }
    void Esc() {
        ASSERT_TRUE(InputSystem::Current()->PressKey("Escape"));
        engine->StepFrames(1);
    }
    PopupController* popups = nullptr;
    CountingScreen* screen = nullptr;
};

TEST_F(BackNavigationTest, EscClosesTheTopPopupFirstThenGoesBackOnTheScreen) {
    popups->Show<RatingPopup>({}, ShowAction::DismissCurrent);
    Seconds(0.5);
    ASSERT_EQ(popups->GetTopPopup(), popups->Get<RatingPopup>());
    Esc();
    EXPECT_EQ(popups->GetTopPopup(), nullptr);
    EXPECT_EQ(screen->backs, 0) << "the popup took the press";
    Esc();
    EXPECT_EQ(screen->backs, 1);
}

TEST_F(BackNavigationTest, EscDuringThePopupsOpeningDoesNothingLikeAClick) {
    popups->Show<RatingPopup>({}, ShowAction::DismissCurrent);
    // No frame has run since Show, so the press is swallowed: it neither closes the popup nor
    // falls through to the screen.
    Esc();  // mid-animation
    EXPECT_EQ(popups->GetTopPopup(), popups->Get<RatingPopup>());
    EXPECT_EQ(screen->backs, 0);
}

TEST_F(BackNavigationTest, WithInputSwitchedOffEscIsIgnored) {
    InputSystem::SetEnabled(false);
    // Esc asserts that PressKey returns true even with input off, so only the screen's count shows
    // that the press was dropped.
    Esc();
    InputSystem::SetEnabled(true);
    EXPECT_EQ(screen->backs, 0);
    Esc();
    EXPECT_EQ(screen->backs, 1);
}

}  // namespace
}  // namespace lf::test
