/*
 * Runs the hint button in the full game scene against one small level: what a hint costs, which
 * room it names and when none is offered. SetUp loads the level over the one the scene opened with
 * and attaches a ScriptedPlay, which makes the hero's moves while the tests call the button's
 * handlers directly. Each hint is therefore worked out from the board as those moves left it.
 * After a reload the play must Attach and WaitReady again before the next drag.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/board/Solver.h"
#include "game/levelflow/Hint.h"
#include "game/levelflow/HintButton.h"
#include "game/units/Player.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "tests/LevelFixture.h"
#include "tests/game/levelflow/flow_fixture.h"

namespace lf::test {
namespace {

// Hero 5: the wolf (4), then the bear (5 < 9) wins; the trap first leaves 2,
// too little for either, and no move has lost yet.
const char* kTrapLevel = R"({"condition": "KillAll",
  "homeTower": {"rooms": [{"occupants": [{"class": "Player", "power": 5}]}]},
  "visitTowers": [{"rooms": [{"occupants": [{"class": "EnemyWolf", "power": 4}]},
                             {"occupants": [{"class": "ItemTrap", "equip": "Trap", "power": 3}]},
                             {"occupants": [{"class": "EnemyBear", "power": 5}]}]}]})";

class HintButtonTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        OpenAndSettle();
        // The parsed level is kept so that a test can load it again and hand the same data to
        // Replay.
        level = ParseLevelText(kTrapLevel);
        ASSERT_TRUE(gc()->LoadLevel(0, level));
        play = std::make_unique<ScriptedPlay>(*engine);
        ASSERT_TRUE(play->Attach());
        ASSERT_TRUE(play->WaitReady());
        hint = engine->world().FindObjectOfType<HintButton>();
        ASSERT_TRUE(hint);
    }
    void TearDown() override {
        // The play was built on a reference to the engine, so it is released before the base class
        // destroys the engine.
        play.reset();
        FlowTest::TearDown();
    }
    // Active in the hierarchy, not just by its own flag: a panel under a hidden parent counts as
    // not shown.
    bool Shown(const Ref<GameObject>& o) const { return o.Get() && o.Get()->activeInHierarchy(); }
    // The room the hand points at: the one whose centre its end marker follows.
    std::shared_ptr<const LevelFile> level;
    std::unique_ptr<ScriptedPlay> play;
    HintButton* hint = nullptr;
};

TEST_F(HintButtonTest, CoinsBuyTheNextMoveOfAShortestWinAndTheHandGoesWithTheMove) {
    Data::SetCoinTotal(150);
    // The first click only opens the panel. The coins go with OnClickCoins, which takes 100 here:
    // 150 becomes 50.
    hint->OnClickHint();
    EXPECT_TRUE(Shown(hint->panel));
    hint->OnClickCoins();
    EXPECT_EQ(Data::CoinTotal(), 50);  // the catalog's price
    EXPECT_FALSE(Shown(hint->panel));
    ASSERT_TRUE(hint->Hand());
    EXPECT_EQ(hint->LastSlot(), 0);  // the wolf: the bear would win against 5
    // The hint follows the live board: after the wolf it is the bear, two rooms on.
    ASSERT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    EXPECT_FALSE(hint->Hand()) << "the hand outlived the move it showed";
    Data::SetCoinTotal(100);
    hint->OnClickHint();
    hint->OnClickCoins();
    EXPECT_EQ(Data::CoinTotal(), 0);
    // Rooms keep their index after they are cleared, so the bear is still slot 2. The trap in slot
    // 1 is passed over, since KillAll is met without it.
    EXPECT_EQ(hint->LastSlot(), 2);
    ASSERT_EQ(play->Drag(2), ScriptedPlay::StepResult::Ended);
    EXPECT_EQ(gc()->GameState, EGameState::Win);
}

TEST_F(HintButtonTest, TooFewCoinsBuyNothing) {
    // One coin short of the price of 100. The panel stays open with its message, and the balance
    // is untouched.
    Data::SetCoinTotal(99);
    hint->OnClickHint();
    hint->OnClickCoins();
    EXPECT_EQ(Data::CoinTotal(), 99);
    EXPECT_TRUE(Shown(hint->panel));
    EXPECT_TRUE(hint->message.Get() && hint->message.Get()->gameObject().activeInHierarchy());
    EXPECT_FALSE(hint->Hand());
    hint->Close();
    EXPECT_FALSE(Shown(hint->panel));
}

TEST_F(HintButtonTest, ABoardThatCanNoLongerBeWonIsSaidSoForNothingAndOffersTheReplay) {
    ASSERT_EQ(play->Drag(1), ScriptedPlay::StepResult::Done);  // the trap: 2 power left
    ASSERT_EQ(gc()->GameState, EGameState::Playing);
    // The game state is still Playing although 2 power beats neither 4 nor 5: a board can be lost
    // before the level ends, and an empty hint is how that shows.
    EXPECT_FALSE(LiveHint(*gc()));
    Data::SetCoinTotal(500);
    hint->OnClickHint();
    EXPECT_FALSE(Shown(hint->panel));
    EXPECT_TRUE(Shown(hint->lostPanel));
    EXPECT_EQ(Data::CoinTotal(), 500);
    hint->OnClickReplay();
    EXPECT_FALSE(Shown(hint->lostPanel));
    // The replay loads the level anew, so the play has to pick up the new hero and map before they
    // are read.
    ASSERT_TRUE(play->Attach());
    ASSERT_TRUE(play->WaitReady());
    EXPECT_EQ(play->hero()->Damage(), 5);  // the level starts again
}

TEST_F(HintButtonTest, TheLiveBoardGivesTheStateTheReplayPredicts) {
    // Three boards: the untouched one, the one after the wolf and the one after the trap. The
    // level is reloaded for each, so the moves do not add up.
    for (const auto& steps : {std::vector<std::string>{}, {"drag:0"}, {"drag:1"}}) {
        ASSERT_TRUE(gc()->LoadLevel(0, level));
        ASSERT_TRUE(play->Attach());
        ASSERT_TRUE(play->WaitReady());
        // The last character of the step is the slot, so "drag:1" drags to slot 1; this reading
        // holds for single-digit slots only.
        for (const std::string& s : steps) ASSERT_EQ(play->Drag(s.back() - '0'), ScriptedPlay::StepResult::Done);
        const BoardState live = LiveBoardState(*play->map(), *level, play->hero());
        EXPECT_EQ(live, Replay(*level, steps).state) << testing::PrintToString(steps);
    }
}

TEST_F(HintButtonTest, MidMoveTheButtonDoesNothing) {
    const Vec2 grip = play->HeroGrip();
    const Vec2 room = play->RoomCentre(*play->map()->visitTower()->slots[0].Get());
    play->PointerDown(grip);
    Seconds(1.0 / 60);
    // Moves the pointer in six equal parts, one frame each, so at i = 3 it is half-way between the
    // grip and the room.
    for (int i = 1; i <= 6; ++i) {
        play->PointerMove(grip + (room - grip) * (static_cast<float>(i) / 6));
        Seconds(1.0 / 60);
    }
    play->PointerUp(room);
    ASSERT_NE(play->hero()->Turn(), ETurn::Drag);
    // Plenty of coins, so a closed panel cannot be put down to a lack of money.
    Data::SetCoinTotal(500);
    hint->OnClickHint();  // he is on his way: the board is not settled
    EXPECT_FALSE(Shown(hint->panel));
    EXPECT_FALSE(Shown(hint->lostPanel));
}

}  // namespace
}  // namespace lf::test
