// Keyboard play: number keys, or arrows and Enter, drive the hero through the
// same pointer path as a drag, so a level plays out exactly as dragged.
#include "tests/game/levelflow/board_support.h"

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/KeyboardDrop.h"
#include "game/units/LevelMap.h"
#include "game/units/Player.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"

namespace lf::test {
namespace {

// Drag is the reference the other ways are compared with. Arrows, Pad and Stick first choose a
// room and then confirm it, while Digits name the room and drop in one key.
enum class Way { Drag, Digits, Arrows, Pad, Stick };

// One level, the moves that win it and the input way under test. The same moves are also played by
// dragging, so they must be valid for both.
struct KeyCase {
    const char* fixture;
    std::vector<int> rooms;  // the moves, room indices of the current visit tower
    Way way;
};

class KeyboardPlayTest : public BoardTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    // Looked up on each call, because the play and its controller are replaced when a test
    // rebuilds the fixture half-way.
    KeyboardDrop* Keys() { return play->controller()->gameObject().GetComponent<KeyboardDrop>(); }

    ScriptedPlay::StepResult Move(Way way, int room) {
        switch (way) {
            case Way::Drag: return play->Drag(room);
            // Keys count from 1 and rooms from 0: room 0 is key "1".
            case Way::Digits: return play->Key(std::to_string(room + 1));
            case Way::Arrows: {
                // Presses Up until the wanted room is chosen; from no choice, the first press
                // picks room 0 and the second room 1. The limit of 12 makes a choice that never
                // arrives fail at the check below instead of looping for ever.
                for (int i = 0; i < 12 && Keys()->chosen() != room; ++i)
                    if (play->Key("Up") != ScriptedPlay::StepResult::Done) ADD_FAILURE() << "an arrow was not taken";
                EXPECT_EQ(Keys()->chosen(), room);
                // Only the confirming key's result is returned, so the trace holds one entry per
                // move however many arrows led up to it.
                return play->Key("Return");
            }
            case Way::Pad: {
                for (int i = 0; i < 12 && Keys()->chosen() != room; ++i)
                    if (play->Pad("dpup") != ScriptedPlay::StepResult::Done) ADD_FAILURE() << "the d-pad was not taken";
                EXPECT_EQ(Keys()->chosen(), room);
                return play->Pad("a");
            }
            case Way::Stick: {
                // Pushed up and let go, a room at a time, as a thumb would.
                InputSystem* in = InputSystem::Current();
                // The stick goes back to 0 between pushes, with two frames for each position, so
                // that each push counts as a separate step. MoveStick's outcome is not looked at;
                // the check after the loop catches a push that had no effect.
                for (int i = 0; i < 12 && Keys()->chosen() != room; ++i) {
                    in->MoveStick("lefty", -1);
                    engine->StepFrames(2);
                    in->MoveStick("lefty", 0);
                    engine->StepFrames(2);
                }
                EXPECT_EQ(Keys()->chosen(), room);
                return play->Pad("a");
            }
        }
        // Reached only if way holds none of the listed values; each case above returns.
        return ScriptedPlay::StepResult::Refused;
    }

    // Step results and reports after each move.
    std::vector<std::string> PlayThrough(const KeyCase& c, Way way) {
        // Starting the level here gives each run a board with no moves made.
        Start(File(c.fixture));
        std::vector<std::string> trace;
        for (int room : c.rooms) {
            const auto r = Move(way, room);
            // Puts the step result in front of the board report, so a difference in either one
            // breaks the comparison. A refused move is recorded like the others, which the lock
            // level needs because its first drop is refused.
            trace.push_back(std::to_string(static_cast<int>(r)) + " " + play->ReportJson(0));
        }
        return trace;
    }
};

TEST_P(KeyboardPlayTest, PlaysTheLevelMoveForMoveAsTheDrags) {
    const KeyCase& c = GetParam();
    const auto byDrag = PlayThrough(c, Way::Drag);
    ASSERT_EQ(play->controller()->GameState, EGameState::Win) << "the drag version wins";
    // Rebuilds the fixture by hand so that the second run does not continue in the first one's
    // engine. byDrag holds plain strings and outlives this; GoogleTest's own TearDown then ends
    // the second run.
    TearDown();
    SetUp();
    const auto byKeys = PlayThrough(c, c.way);
    EXPECT_EQ(play->controller()->GameState, EGameState::Win);
    // The sizes must match before the loop below uses one index for both lists.
    ASSERT_EQ(byKeys.size(), byDrag.size());
    for (size_t i = 0; i < byDrag.size(); ++i) EXPECT_EQ(byKeys[i], byDrag[i]) << "after move " << i;
}

// Two levels, each played in the four ways other than Drag, which runs inside each case as the
// reference.
INSTANTIATE_TEST_SUITE_P(Levels, KeyboardPlayTest,
                         ::testing::Values(KeyCase{"two_visit_towers.json", {0, 1, 0}, Way::Digits},
                                           KeyCase{"two_visit_towers.json", {0, 1, 0}, Way::Arrows},
                                           // the first drop is refused: the lock is closed
                                           KeyCase{"lock_and_key.json", {0, 1, 0}, Way::Digits},
                                           KeyCase{"lock_and_key.json", {0, 1, 0}, Way::Arrows},
                                           KeyCase{"two_visit_towers.json", {0, 1, 0}, Way::Pad},
                                           KeyCase{"lock_and_key.json", {0, 1, 0}, Way::Pad},
                                           KeyCase{"two_visit_towers.json", {0, 1, 0}, Way::Stick},
                                           KeyCase{"lock_and_key.json", {0, 1, 0}, Way::Stick}),
                         [](const ::testing::TestParamInfo<KeyCase>& i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the text is cut at the dot: two_visit_towers.json with
                             // Digits becomes two_visit_towers_digits.
                             std::string name = i.param.fixture;
                             name = name.substr(0, name.find('.'));
                             return name + (i.param.way == Way::Arrows  ? "_arrows"
                                            : i.param.way == Way::Pad   ? "_pad"
                                            : i.param.way == Way::Stick ? "_stick"
                                                                        : "_digits");
                         });

class KeyboardDropTest : public BoardTest {
protected:
    KeyboardDrop* Keys() { return play->controller()->gameObject().GetComponent<KeyboardDrop>(); }
    RoomTower* VisitRoom(int i) { return play->map()->visitTower()->slots[static_cast<size_t>(i)].Get(); }
};

TEST_F(KeyboardDropTest, AnArrowHoldsTheHeroOverTheRoomLitAsUnderAFinger) {
    Start(File("lock_and_key.json"));
    ASSERT_EQ(play->Key("Up"), ScriptedPlay::StepResult::Done);
    ASSERT_EQ(Keys()->chosen(), 0);
    // Gives the hero time to be carried to the room and the light time to come on before it is
    // read.
    StepSeconds(0.2);
    Image* lockLight = VisitRoom(0)->selectedObject.Get();
    ASSERT_TRUE(lockLight);
    EXPECT_TRUE(lockLight->gameObject().activeSelf()) << "the chosen room is lit before the drop";
    EXPECT_EQ(lockLight->sprite, VisitRoom(0)->cantSelectSprite) << "with the drag's refusal look: the lock is closed";
    // An arrow leaves the hero in the Drag turn, as a finger still down would. The drop comes only
    // with the confirming key.
    EXPECT_EQ(play->hero()->Turn(), ETurn::Drag) << "held, not dropped";

    // The second press moves the choice from room 0 to room 1 without a drop in between, so the
    // hero is still held.
    ASSERT_EQ(play->Key("Up"), ScriptedPlay::StepResult::Done);
    StepSeconds(0.2);
    EXPECT_EQ(VisitRoom(1)->selectedObject->sprite, VisitRoom(1)->canSelectSprite);
    EXPECT_TRUE(VisitRoom(1)->selectedObject->gameObject().activeSelf());
    EXPECT_FALSE(lockLight->gameObject().activeSelf()) << "the light follows the choice";
}

TEST_F(KeyboardDropTest, KeysOutsideTheBoardOrOutsideItsTurnAreNotTaken) {
    Start(File("two_visit_towers.json"));
    // A snapshot to compare with: a key that is not taken must leave the report exactly as it was.
    const std::string before = play->ReportJson(0);
    EXPECT_EQ(play->Key("9"), ScriptedPlay::StepResult::Refused) << "no ninth room: dropped above the roof";
    EXPECT_EQ(play->ReportJson(0), before);
    EXPECT_EQ(play->Key("A"), ScriptedPlay::StepResult::Refused) << "not a board key";
    // Idle shows that the refused keys left no half-finished drag behind.
    EXPECT_TRUE(Keys()->Idle());
    // Touch off (a popup over the board): the board keys do nothing.
    InputSystem::SetBoardInputEnabled(false);
    EXPECT_EQ(play->Key("1"), ScriptedPlay::StepResult::Refused);
    EXPECT_TRUE(Keys()->Idle());
    // The switch is static, so it is turned back on here. Key "1", refused a moment ago, then
    // works, which shows that the switch had stopped it and not the key.
    InputSystem::SetBoardInputEnabled(true);
    EXPECT_EQ(play->ReportJson(0), before);
    EXPECT_EQ(play->Key("1"), ScriptedPlay::StepResult::Done);
}

}  // namespace
}  // namespace lf::test
