/*
 * Presses buttons in two ways and checks the scale, the click count and the click cues that reach
 * the null audio backend. The base fixture calls the pointer handlers of a bare ButtonCustom
 * directly, while GameButtonTest sends screen positions through InputSystem and UISystem to a
 * button made by PopupLayout. The picture tests add an Image to the bare button and follow its
 * sprite through a press. The last test asks the static picture lookup alone and needs no engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/core/SoundResources.h"
#include "game/ui/ButtonCustom.h"
#include "game/ui/PopupLayout.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace lf {
namespace {

// A press-feedback button with a sound controller whose click cue is recorded.
class ButtonCustomTest : public ::testing::Test {
protected:
    // The store and the sound catalogue are in place before the engine and the SoundController are
    // created. The catalogue holds a single cue, under the same path that ClickCues counts.
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        auto sounds = std::make_shared<SoundResources>();
        sounds->SoundDatas.push_back({SoundType::ButtonClick, "sounds/ButtonClick.wav"});
        ResourcesController::Sound = sounds;
        // At 0.01 s a frame, the three frames most tests step make 0.03 s, by which time the press
        // tween has to be at its end value.
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 0.01});
        AudioSystem::Install(*engine);
        GameObject::Create("Sound")->AddComponent<SoundController>();
        GameObject* o = GameObject::Create("Button");
        // A scale of 2 on x and y tells two things apart: a restored scale reads 2 and not a plain
        // 1, and a shrink to the fixed value 0.9 differs from a shrink by a factor, which would
        // give 1.8.
        o->transform.SetLocalScale(Vec3(2, 2, 1));
        button = o->AddComponent<ButtonCustom>();
        button->onClick.AddListener([this] { ++clicks; });
        engine->StepFrames(1);
    }
    void TearDown() override {
        // The engine goes first, so its objects are destroyed while the sound catalogue is still
        // set. The fresh store keeps anything saved here from reaching the next test.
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
    // No frame runs between the release and this check, so the scale has to be set back inside
    // OnPointerUp and not by a second tween.
    EXPECT_EQ(Scale().x, 2) << "its own scale back at once";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ClickCues(), 1);
}

TEST_F(ButtonCustomTest, PressedDraggedOffAndReleasedRestoresItsScaleWithoutClicking) {
    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    engine->StepFrames(3);
    button->OnPointerExit(e);
    // The release still arrives after the pointer has left. It has to restore the scale but must
    // not count as a click or play the cue.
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
    // Five frames outlast the press tween. If the release left it running, it would pull the scale
    // from 2 back towards 0.9 here.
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
    // No new enter is sent: the pointer came in while canClick was off and never left, and that
    // has to be enough for a click.
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    EXPECT_EQ(clicks, 1) << "switched back on, it clicks again";
}

// Every button the game's layouts make is a ButtonCustom, pressed through the real input path.
class GameButtonTest : public ButtonCustomTest {
protected:
    // The base fixture needs neither system because it calls the handlers itself. Here a press has
    // to be found by position, which takes a canvas and a laid-out button. That button counts in
    // gameClicks, apart from the bare button's clicks, but both share the one cue count.
    void SetUp() override {
        ButtonCustomTest::SetUp();
        engine->AddSystem(std::make_unique<InputSystem>());
        engine->AddSystem(std::make_unique<UISystem>());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        game = PopupLayout::PictureButton(canvas, "PlayButton", "", "", {400, 200}, {0, 0}, [this] { ++gameClicks; });
        engine->StepFrames(2);
    }
    Vec2 Centre() const { return {270, 480}; }
    Button* game = nullptr;
    int gameClicks = 0;
};

TEST_F(GameButtonTest, ALayoutButtonShrinksWhilePressedAndClicksOnceWithOneCue) {
    ASSERT_TRUE(dynamic_cast<ButtonCustom*>(game)) << "layout buttons give press feedback";
    InputSystem* in = InputSystem::Current();
    in->PointerDown(Centre(), 1, true);
    engine->StepFrames(3);
    EXPECT_NEAR(game->transform().localScale().x, 0.9f, 1e-4);
    in->PointerUp(Centre(), 1, true);
    engine->StepFrames(1);
    EXPECT_EQ(gameClicks, 1) << "the engine's own click path adds no second click";
    EXPECT_EQ(ClickCues(), 1);
    EXPECT_EQ(game->transform().localScale().x, 1);
}

TEST_F(GameButtonTest, ANonInteractableLayoutButtonNeitherShrinksNorClicks) {
    // This is the engine Button's own switch, separate from canClick, and it has to block the
    // shrink, the click and the cue in the same way.
    game->interactable = false;
    InputSystem* in = InputSystem::Current();
    in->PointerDown(Centre(), 1, true);
    engine->StepFrames(3);
    EXPECT_EQ(game->transform().localScale().x, 1);
    in->PointerUp(Centre(), 1, true);
    engine->StepFrames(1);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_EQ(ClickCues(), 0);
}

TEST_F(GameButtonTest, APressDraggedOffTheButtonDoesNotClick) {
    InputSystem* in = InputSystem::Current();
    in->PointerDown(Centre(), 1, true);
    engine->StepFrames(1);
    // The point lies 250 across and 460 along the other axis from Centre(), while the button
    // reaches only 200 and 100 from its middle in layout units. The release there must not click,
    // although the press began on the button.
    in->PointerMove({20, 20}, 1, true);
    engine->StepFrames(1);
    in->PointerUp({20, 20}, 1, true);
    engine->StepFrames(1);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_EQ(game->transform().localScale().x, 1);
}

// The pressed picture: "<picture>_pressed.svg" while held, where the art has one.
struct PressedCase {
    // This becomes part of the test's name, where GoogleTest accepts no spaces or punctuation such
    // as dots and slashes.
    const char* name;
    const char* sprite;
    // It equals sprite in the cases where a press must leave the picture alone.
    const char* whilePressed;
};
// GoogleTest finds this by argument-dependent lookup. Without it, a failing case would be printed
// as raw bytes.
void PrintTo(const PressedCase& c, std::ostream* os) { *os << c.name; }

class PressedPictureTest : public ButtonCustomTest, public ::testing::WithParamInterface<PressedCase> {
protected:
    Image* Picture() {
        // The bare button starts without an Image. The first call adds one and later calls return
        // the same one, so a test can set the sprite before the press and read it back after.
        if (!_image) _image = button->gameObject().AddComponent<Image>();
        return _image;
    }
    Image* _image = nullptr;
};

TEST_P(PressedPictureTest, ShowsThePressedPictureWhileHeldAndItsOwnAfter) {
    Picture()->sprite = GetParam().sprite;
    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    engine->StepFrames(1);
    EXPECT_EQ(Picture()->sprite, GetParam().whilePressed);
    button->OnPointerUp(e);
    EXPECT_EQ(Picture()->sprite, GetParam().sprite);
    EXPECT_EQ(clicks, 1);
}

// The suffix goes directly before ".svg", also after a size: button_red_small.svg becomes
// button_red_small_pressed.svg. A picture without pressed art and a path without the extension
// both stay as they are while held.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PressedPictureTest,
    ::testing::Values(PressedCase{"Round", "art/ui/btn_close.svg", "art/ui/btn_close_pressed.svg"},
                      PressedCase{"Pill", "art/ui/button_green.svg", "art/ui/button_green_pressed.svg"},
                      PressedCase{"SmallPill", "art/ui/button_red_small.svg", "art/ui/button_red_small_pressed.svg"},
                      PressedCase{"NoPressedArt", "art/ui/panel.svg", "art/ui/panel.svg"},
                      PressedCase{"NotAPicturePath", "art/ui/btn_close", "art/ui/btn_close"},
                      PressedCase{"NoPicture", "", ""}),
    [](const ::testing::TestParamInfo<PressedCase>& info) { return info.param.name; });

// TEST_F runs this once, outside the parameter list, so GetParam must not be called in it. The
// three parts share one button, and each has to leave it ready for the next press.
TEST_F(PressedPictureTest, DraggedOffSwitchedOffOrRepaintedItLeavesNoPressedPictureBehind) {
    Picture()->sprite = "art/ui/btn_sound_on.svg";
    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    button->OnPointerExit(e);
    button->OnPointerUp(e);
    EXPECT_EQ(Picture()->sprite, "art/ui/btn_sound_on.svg") << "released off the button";
    EXPECT_EQ(clicks, 0);

    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    // No exit or release is sent here, so switching the object off has to put the picture back by
    // itself.
    button->gameObject().SetActive(false);
    EXPECT_EQ(Picture()->sprite, "art/ui/btn_sound_on.svg") << "switched off while held";
    button->gameObject().SetActive(true);
    engine->StepFrames(1);

    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    Picture()->sprite = "art/ui/btn_sound_off.svg";  // the game changed the picture meanwhile
    // The release may restore the remembered picture only if the pressed one is still showing.
    // Otherwise it would put btn_sound_on back over the new btn_sound_off.
    button->OnPointerUp(e);
    EXPECT_EQ(Picture()->sprite, "art/ui/btn_sound_off.svg") << "the game's own change stands";
}

// PressedSprite returns an empty string when there is no pressed picture. The lists cover 14 round
// buttons and 7 colours in two sizes, 28 pictures in all.
TEST(PressedSprite, EveryRoundAndPillButtonPictureHasAPressedOne) {
    for (const char* name : {"close", "back", "settings", "home", "replay", "next", "pause", "play", "sound_on",
                             "sound_off", "video", "skins", "spin", "lock"})
        EXPECT_FALSE(ButtonCustom::PressedSprite(std::string("art/ui/btn_") + name + ".svg").empty()) << name;
    for (const char* colour : {"green", "blue", "yellow", "red", "purple", "orange", "grey"}) {
        EXPECT_FALSE(ButtonCustom::PressedSprite(std::string("art/ui/button_") + colour + ".svg").empty()) << colour;
        EXPECT_FALSE(ButtonCustom::PressedSprite(std::string("art/ui/button_") + colour + "_small.svg").empty()) << colour;
    }
}

}  // namespace
}  // namespace lf
