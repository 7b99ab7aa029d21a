// The hero's attack buzz reaches a game controller: SDL attaches a virtual
// controller whose rumble callback records what the game sent, and the game
// finds it through the same controller API a real pad goes through.
#include "tests/game/levelflow/board_support.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/platform/ControllerRumble.h"
#include "game/core/Data.h"
#include "game/core/Vibration.h"

namespace lf::test {
namespace {

struct Felt {
    int calls = 0;
    Uint16 low = 0, high = 0;
};

int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* f = static_cast<Felt*>(userdata);
    // SDL stops a rumble by sending zeros; only a buzz counts.
    if (low == 0 && high == 0) return 0;
    ++f->calls;
    f->low = low;
    f->high = high;
    return 0;
}

struct RumbleCase {
    const char* name;
    bool vibrationOn;
    bool padAttached;
    bool felt;
};

class AttackRumbleTest : public BoardTest, public ::testing::WithParamInterface<RumbleCase> {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        Vibration::SetRumble([](int64_t ms) { ControllerRumble::Rumble(ms); });
    }
    void TearDown() override {
        Vibration::SetRumble({});
        ControllerRumble::Shutdown();
        if (_pad >= 0) SDL_JoystickDetachVirtual(_pad);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        BoardTest::TearDown();
    }
    void AttachPad() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "Lanternfall test pad";
        d.userdata = &felt;
        d.Rumble = RecordRumble;
        _pad = SDL_JoystickAttachVirtualEx(&d);
        ASSERT_GE(_pad, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(_pad)) << "SDL maps a virtual controller as a game controller";
    }

    Felt felt;

private:
    int _pad = -1;
};

TEST_P(AttackRumbleTest, TheAttackBuzzReachesTheControllerOnlyWithVibrationOn) {
    const RumbleCase c = GetParam();
    Data::SetVibrateState(c.vibrationOn);
    if (c.padAttached) AttachPad();
    Start(File("win_two_rooms.json"));
    Vibration::ClearRecord();
    ASSERT_EQ(play->Drag(1), ScriptedPlay::StepResult::Done) << "5 beats the bear's 3";
    StepSeconds(1.0);
    EXPECT_EQ(felt.calls > 0, c.felt) << felt.calls << " rumbles";
    if (c.felt) {
        EXPECT_GT(felt.low, 0);
        EXPECT_GT(felt.high, 0);
    }
    // Without a pad the buzz is still asked for; it just has nowhere to go.
    EXPECT_EQ(!Vibration::Record().empty(), c.vibrationOn);
}

INSTANTIATE_TEST_SUITE_P(Switches, AttackRumbleTest,
                         ::testing::Values(RumbleCase{"VibrationOn", true, true, true},
                                           RumbleCase{"VibrationOff", false, true, false},
                                           RumbleCase{"NoController", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf::test
