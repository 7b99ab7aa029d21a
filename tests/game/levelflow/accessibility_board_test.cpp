// The accessibility options as the board shows them: larger power labels,
// colour-safe highlights and reduced motion's pans, each applied in the live
// level the moment the option changes.
#include "tests/game/levelflow/board_support.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/MotionLook.h"
#include "game/levelflow/GameController.h"
#include "game/units/LevelMap.h"
#include "game/units/Player.h"
#include "game/units/PowerLabelSize.h"
#include "game/units/RoomTower.h"
#include "game/units/Unit.h"
#include "game/units/VisitTower.h"

namespace lf::test {
namespace {

class AccessibleBoardTest : public BoardTest {
protected:
    // The index goes straight into the slots of the current visit tower without a range check, so
    // a level must be loaded and have that room.
    RoomTower* VisitRoom(int i) { return play->map()->visitTower()->slots[static_cast<size_t>(i)].Get(); }
    // The hero's label and the first enemy's, with the sizes they were built with.
    std::vector<Text*> Labels() {
        // The hero's label is at index 0; empty unit slots and units without a label are skipped.
        // The pointers belong to the loaded level and must be fetched again after another load.
        std::vector<Text*> out{play->hero()->TxtDamage()};
        for (auto& u : VisitRoom(0)->units)
            if (Unit* unit = u.Get(); unit && unit->TxtDamage()) out.push_back(unit->TxtDamage());
        return out;
    }
};

TEST_F(AccessibleBoardTest, LargerPowerLabelsGrowEveryLabelAtOnceAndShrinkBack) {
    Start(File("two_visit_towers.json"));
    // The same label objects are kept across both changes, which proves that the live labels are
    // resized in place.
    const auto labels = Labels();
    ASSERT_GE(labels.size(), 2u) << "the hero's label and an enemy's";
    std::vector<float> normal, normalWidth;
    for (Text* t : labels) {
        normal.push_back(t->fontSize);
        normalWidth.push_back(t->GetComponent<RectTransform>()->sizeDelta.x);
    }
    Data::SetLargePowerLabels(true);
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_FLOAT_EQ(labels[i]->fontSize, normal[i] * PowerLabelSize::kLargeScale) << "label " << i;
        EXPECT_FLOAT_EQ(labels[i]->GetComponent<RectTransform>()->sizeDelta.x,
                        normalWidth[i] * PowerLabelSize::kLargeScale)
            << "its box grows with it";
    }
    Data::SetLargePowerLabels(false);
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_FLOAT_EQ(labels[i]->fontSize, normal[i]);
}

TEST_F(AccessibleBoardTest, ALevelLoadedWithTheOptionOnStartsWithLargeLabels) {
    Start(File("two_visit_towers.json"));
    const float normal = play->hero()->TxtDamage()->fontSize;
    // The fixture is cycled by hand to get a second, fresh board within one test. Only the plain
    // number is carried over, since the first board's labels do not outlive it.
    TearDown();
    SetUp();
    // Set after the new SetUp and before Start, so that the labels are built with the option
    // already on.
    Data::SetLargePowerLabels(true);
    Start(File("two_visit_towers.json"));
    EXPECT_FLOAT_EQ(play->hero()->TxtDamage()->fontSize, normal * PowerLabelSize::kLargeScale);
    // The enemies' own normal sizes were not recorded, so they are only compared with the hero's
    // normal size.
    for (Text* t : Labels()) EXPECT_GT(t->fontSize, normal) << "enemies too";
}

// The lock's room refuses the hero, the key's room takes him; the arrows hold
// him over each in turn, lit as under a finger.
struct HighlightCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool colourSafe;
    int room;
    bool takes;
};

class HighlightLookTest : public AccessibleBoardTest, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(HighlightLookTest, TheHeldRoomWearsThePictureOfTheChosenPalette) {
    const HighlightCase c = GetParam();
    Data::SetColourSafeHighlights(c.colourSafe);
    Start(File("lock_and_key.json"));
    // The first press reaches room 0 and each further one the next room, so room 1 takes two
    // presses.
    for (int i = 0; i <= c.room; ++i) ASSERT_EQ(play->Key("Up"), ScriptedPlay::StepResult::Done);
    StepSeconds(0.25);
    RoomTower* room = VisitRoom(c.room);
    Image* light = room->selectedObject.Get();
    ASSERT_TRUE(light);
    ASSERT_TRUE(light->gameObject().activeSelf());
    const std::string& expected = c.colourSafe ? (c.takes ? room->canSelectSafeSprite : room->cantSelectSafeSprite)
                                               : (c.takes ? room->canSelectSprite : room->cantSelectSprite);
    // Without this, a missing sprite name on both sides would compare equal and pass.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(light->sprite, expected);
}

// Both palettes meet both answers: room 0 is the one that refuses, room 1 the one that takes.
// SafeTaken, for example, must show canSelectSafeSprite.
INSTANTIATE_TEST_SUITE_P(Palettes, HighlightLookTest,
                         ::testing::Values(HighlightCase{"UsualRefused", false, 0, false},
                                           HighlightCase{"UsualTaken", false, 1, true},
                                           HighlightCase{"SafeRefused", true, 0, false},
                                           HighlightCase{"SafeTaken", true, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The palette test compares the light with the room's own fields and would still pass if two of
// them named the same picture. Comparing all six pairs rules that out.
TEST_F(AccessibleBoardTest, TheColourSafePairIsItsOwnPictures) {
    Start(File("lock_and_key.json"));
    RoomTower* r = VisitRoom(0);
    const std::vector<std::string> all{r->canSelectSprite, r->cantSelectSprite, r->canSelectSafeSprite,
                                       r->cantSelectSafeSprite};
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]) << i << " " << j;
}

// Reduced motion: the camera glides for a moment and then waits, but the pan
// ends (touch, the fight overlay) when it would have.
TEST_F(AccessibleBoardTest, WithReducedMotionTheVerticalPanArrivesEarlyAndEndsOnTime) {
    // The pan lasts 2 seconds and starts 1.5 seconds in, so it ends at 3.5. The samples are placed
    // around that: 2.0 is early in the usual glide, 3.4 just before the end and 3.6 just after.
    const std::string level = R"({"condition":"KillAll","DurationMoveCamera":2,
        "homeTower":{"rooms":[{"occupants":[{"class":"Player","power":50}]}]},
        "visitTowers":[{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]},{"occupants":[{"class":"EnemyBear","power":1}]}]}]})";
    struct Seen {
        float yAt;         // the camera's distance from its origin 2 s in (the glide starts 1.5 s in)
        bool touchAt;      // touch 2 s in
        int overlayAt;     // fight overlays shown 3.4 s in
        int overlayAfter;  // and 3.6 s in
    };
    // Plays the level once and returns its samples. The option is set before the load, so it holds
    // for the whole pan. A failed load is reported with EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    auto run = [&](bool reduced) {
        Data::SetReducedMotion(reduced);
        std::string error;
        EXPECT_TRUE(play->Load(Parse(level), error)) << error;
        GameController* gc = play->controller();
        engine->StepFrames(1);
        Seen s{};
        engine->RunFor(2.0);
        // The pan ends at the camera's origin, so this distance shrinks towards zero, whichever
        // side it comes from.
        s.yAt = std::fabs(play->camera()->transform().position().y - gc->positionCameraOrigin.y);
        s.touchAt = gc->IsTouchEnabled();
        engine->RunFor(1.4);
        s.overlayAt = gc->FighterOverlayShown();
        engine->RunFor(0.2);
        s.overlayAfter = gc->FighterOverlayShown();
        return s;
    };
    const Seen usual = run(false);
    // The second run needs a fresh board, so that its clock and overlay count do not carry on from
    // the first.
    TearDown();
    SetUp();
    const Seen reduced = run(true);
    EXPECT_GT(usual.yAt, 0.5f) << "the usual glide is still on its way";
    EXPECT_LT(reduced.yAt, 1e-3f) << "the short glide is over";
    // The timing checks are the same for both runs: reduced motion may change how the camera
    // travels, but not when the player gets the board or the fight begins.
    for (const Seen& s : {usual, reduced}) {
        EXPECT_FALSE(s.touchAt) << "the board waits for the pan either way";
        EXPECT_EQ(s.overlayAt, 0);
        EXPECT_EQ(s.overlayAfter, 1) << "the fight overlay comes when the pan ends, 3.5 s in";
    }
}

}  // namespace
}  // namespace lf::test
