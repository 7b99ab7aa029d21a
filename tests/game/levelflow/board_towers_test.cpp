// Towers: visit towers played one after another, rooms torn down and added,
// the teardown of the home tower, the home look, themes, the opening pans.
#include "tests/game/levelflow/board_support.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Data.h"
#include "game/levelflow/GameController.h"
#include "game/units/HomeTower.h"
#include "game/units/LevelMap.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "engine/render/Screen.h"
#include "game/levelflow/BoardFit.h"
#include "game/levelflow/BoardLayers.h"
#include "game/units/Player.h"

namespace lf::test {
namespace {

// Follows the board as it changes shape and the camera as it moves over it. The first cases play
// towers in order and watch rooms leave the visit tower and arrive in the home tower; the next
// call the tower methods directly and time their growth, explosions and fades; the rest check
// themes, proportions and the opening pans that decide when touch comes on. Times are read from
// the engine's clock, which advances a fixed sixtieth of a second per frame, so tolerances are
// given in frames or small distances.
class BoardTowerTest : public BoardTest {
protected:
    LevelMap* Map() { return play->map(); }
    // Indexes the level's whole list, whichever tower is current, so a finished tower can still be
    // read under its old number.
    VisitTower* Visit(int i) { return Map()->visitTowers[static_cast<size_t>(i)].Get(); }
};

TEST_F(BoardTowerTest, TwoVisitTowersArePlayedInOrderAndOnlyTheSecondWins) {
    Start(File("two_visit_towers.json"));
    EXPECT_EQ(Map()->indexVisitTower, 0);
    EXPECT_TRUE(Map()->hasNewVisitTower());
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    // This drag empties the first tower. The driver's room numbers apply to the current tower, so
    // the Drag(0) further down means the first room of the second tower.
    EXPECT_EQ(play->Drag(1), ScriptedPlay::StepResult::Done);
    EXPECT_EQ(Map()->indexVisitTower, 1) << "the first tower is clear: the second is current";
    EXPECT_FALSE(Map()->hasNewVisitTower());
    EXPECT_EQ(play->controller()->GameState, EGameState::Playing) << "clearing the first tower does not win";
    // The camera frames the tower he cleared and the next one.
    Camera* cam = play->camera();
    // The camera's resting place for the current pair of towers; the drag came back after the pan,
    // so the camera should already be there.
    const Vec3 framed = play->controller()->positionCameraOrigin;
    EXPECT_NEAR(cam->transform().position().x, framed.x, 1e-3) << "the camera moved to the next tower";
    EXPECT_GT(framed.x, 0.0f);
    // Uses the camera's real position and size, so it fails if either tower is cut off at the edge
    // of the screen.
    EXPECT_TRUE(BoardFit::Shows({cam->transform().position().x, cam->transform().position().y}, cam->orthographicSize,
                                BoardFit::BoardBounds(Visit(0), Visit(1)), Screen::width(), Screen::height()));
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Ended);
    EXPECT_EQ(play->controller()->GameState, EGameState::Win);
    EXPECT_EQ(play->hero()->Damage(), 9);
}

TEST_F(BoardTowerTest, TheCameraTakesTwoSecondsLinearToTheNextTower) {
    Start(File("two_visit_towers.json"));
    play->Drag(0);
    Player* p = play->hero();
    RoomTower* second = Visit(0)->slots[1].Get();
    // The second move is made by hand: the scripted drag would return after the pan, and the pan
    // is what has to be watched.
    const Vec2 from = play->HeroGrip(), to = play->RoomCentre(*second);
    play->PointerDown(from);
    engine->StepFrames(1);
    play->PointerMove(to);
    engine->StepFrames(1);
    play->PointerUp(to);
    // Stops in the frame in which the second tower becomes current, so the position read next is
    // where the pan begins.
    ASSERT_TRUE(play->StepUntil([this] { return Map()->indexVisitTower == 1; }, 5));
    const float start = play->camera()->transform().position().x;
    const float end = play->controller()->positionCameraOrigin.x;
    EXPECT_GT(end, start + 1) << "the frame of the next pair of towers lies to the right";
    EXPECT_TRUE(play->controller()->IsCameraPanning());
    engine->RunFor(1.0);
    // Half of the way after half of the two seconds fits a steady speed.
    EXPECT_NEAR(play->camera()->transform().position().x, (start + end) * 0.5f, 0.05) << "half way after 1 s";
    // 2.05 s in all, a little past the end, so the last frame of the pan is surely included.
    engine->RunFor(1.05);
    EXPECT_NEAR(play->camera()->transform().position().x, end, 1e-3);
    EXPECT_FALSE(play->controller()->IsCameraPanning());
    EXPECT_EQ(p->Turn(), ETurn::Drag);
}

TEST_F(BoardTowerTest, RoomsAreTornDownOnlyInTheCurrentVisitTower) {
    Start(File("two_visit_towers.json"));
    HomeTower* home = Map()->homeTower.Get();
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    // Clearing a room changes neither tower; it is his leaving it that does.
    EXPECT_EQ(Visit(0)->slots.size(), 2u) << "he is still in the room he cleared";
    EXPECT_EQ(home->slots.size(), 1u);
    EXPECT_EQ(play->Drag(1), ScriptedPlay::StepResult::Done);
    EXPECT_EQ(Visit(0)->slots.size(), 1u) << "the room he left empty was torn down";
    EXPECT_EQ(home->slots.size(), 2u) << "and the home tower grew a room";
    // Looks at the object tree as well: a room taken off the list but left under the tower would
    // be found here.
    EXPECT_EQ(Visit(0)->gameObject().GetComponentsInChildren<RoomTower>().size(), 1u);
    ASSERT_EQ(Map()->indexVisitTower, 1);
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Ended);
    // He left a cleared room here too, but this tower was no longer the current one, so neither
    // count changes.
    EXPECT_EQ(Visit(0)->slots.size(), 1u) << "the converted tower keeps the room he left";
    EXPECT_EQ(home->slots.size(), 2u);
}

TEST_F(BoardTowerTest, AnAddedRoomGrowsFromNothingInHalfASecond) {
    Start(File("win_two_rooms.json"));
    HomeTower* home = Map()->homeTower.Get();
    // Called directly, with no move before it, so the growth can be timed from this frame.
    home->AddSlot();
    ASSERT_EQ(home->slots.size(), 2u);
    RoomTower* added = home->slots.back().Get();
    EXPECT_EQ(added->transform().localScale().y, 0);
    EXPECT_EQ(added->transform().localScale().x, 1) << "full width at once: it rises from its floor";
    EXPECT_EQ(added->gameObject().parent(), &home->gameObject());
    // The new room is the last child, and the floor-line check below shows that this is the bottom
    // of the stack.
    EXPECT_EQ(added->gameObject().GetSiblingIndex(), static_cast<int>(home->gameObject().ChildCount()) - 1);
    engine->RunFor(0.25);
    const float quarter = added->transform().localScale().y;
    // Half of the 0.5 s has passed, and 0.5 squared is 0.25; steady growth would be at 0.5 by now.
    EXPECT_NEAR(quarter, 0.25f, 0.03f) << "ease in-quad: a quarter of the way at half time";
    // Growing, it stands on the tower's floor line, with the smoke at the tower's foot.
    const float base = home->transform().position().y + BoardMetrics::TowerBottomMargin / BoardMetrics::UnitsPerWorld;
    // The base is the tower's own position plus its bottom margin, divided by UnitsPerWorld to
    // turn layout units into world units.
    EXPECT_NEAR(added->transform().position().y, base, 0.02f);
    EXPECT_NEAR(home->smoke->transform().position().y, home->transform().position().y, 0.5f);
    EXPECT_TRUE(home->smoke->IsPlaying());
    // 0.55 s in all, just past the end, where the height must be exactly 1 and not merely near it.
    engine->RunFor(0.3);
    EXPECT_EQ(added->transform().localScale().y, 1);
    EXPECT_NEAR(added->transform().position().y, base, 0.02f);
    EXPECT_TRUE(home->smoke->IsPlaying());
    EXPECT_TRUE(added->floor && added->spawnPoint && added->selectedObject);
}

TEST_F(BoardTowerTest, RemoveAllTearsThreeRoomsDownInOnePointTwoSecondsWithAnExplosionEach) {
    Start(Parse(R"({"condition":"KillAll","homeTower":{"rooms":[{"occupants":[]},{"occupants":[{"class":"Player","power":5}]},{"occupants":[]}]},
        "visitTowers":[{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]}]}]})"));
    HomeTower* home = Map()->homeTower.Get();
    ASSERT_EQ(home->slots.size(), 3u);
    ParticleEmitter* explosion = home->explosion.Get();
    int restarts = 0;
    bool wasEmitting = false;
    float lastTime = 0;
    double doneAt = -1;
    const double start = Time::time();
    // Taken while the rooms still stand, to compare with the empty tower at the end.
    const float width = home->GetComponent<RectTransform>()->size().x;
    // The callback notes the moment at which the teardown reports that it is done; until then
    // doneAt stays at -1, which also keeps the loop running.
    home->RemoveAll([&doneAt] { doneAt = Time::time(); });
    // The limit of 120 frames, two seconds, ends the loop if the callback does not come.
    for (int frame = 0; frame < 120 && doneAt < 0; ++frame) {
        const bool emitting = explosion->IsPlaying();
        // An explosion counts when the emitter starts playing or when its clock jumps back. The
        // second test is needed because a restart during play leaves IsPlaying true throughout.
        if (emitting && (!wasEmitting || explosion->time() < lastTime)) ++restarts;
        wasEmitting = emitting;
        lastTime = explosion->time();
        const double t = Time::time() - start;
        // Three rooms in 1.2 s make 0.4 s for each; staying just under that keeps the check within
        // the first room's share.
        if (t < 0.39) {
            EXPECT_EQ(home->slots.size(), 2u) << "the last room leaves the list at once";
        }
        engine->StepFrames(1);
    }
    ASSERT_GE(doneAt, 0);
    // A frame and a half of slack, as the callback can come only on a frame.
    EXPECT_NEAR(doneAt - start, 1.2, 1.5 / 60);
    EXPECT_EQ(restarts, 3);
    EXPECT_TRUE(home->slots.empty());
    // Gives the removed rooms a frame to leave the object tree.
    engine->StepFrames(1);
    EXPECT_TRUE(home->gameObject().GetComponentsInChildren<RoomTower>().empty());
    // Further frames let the layout run without rooms, which is when the width could collapse.
    engine->StepFrames(2);
    EXPECT_EQ(home->GetComponent<RectTransform>()->size().x, width) << "the ruin keeps the tower's width";
    EXPECT_GT(width, 300.0f);
}

TEST_F(BoardTowerTest, TheHomeLookFadesInOverAConvertedTower) {
    Start(Parse(R"({"condition":"KillAll","theme":"normal","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":5}]}]},
        "visitTowers":[{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]}]},{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]}]}]})"));
    VisitTower* first = Visit(0);
    Image* look = first->homeTower.Get();
    Image* flag = first->homeTowerFlag.Get();
    Image* own = first->tower.Get();
    // Both looks are there from the start and the fade works on their alpha, so the home look must
    // begin at 0.
    EXPECT_EQ(look->color.a, 0) << "authored transparent";
    first->ChangeToHomeTower();
    engine->RunFor(0.9);
    EXPECT_GT(look->color.a, 0.2f);
    // The old picture stays solid while the new one comes in over it, so the tower does not turn
    // see-through.
    EXPECT_EQ(own->color.a, 1) << "the tower's own picture waits half the fade";
    // 2.1 s in all, when both halves of the fade are over and the alphas must be exact.
    engine->RunFor(1.2);
    EXPECT_EQ(look->color.a, 1);
    EXPECT_EQ(flag->color.a, 1);
    EXPECT_EQ(own->color.a, 0);
    EXPECT_EQ(own->color.r, 1) << "faded out in its own colour: through black it showed as a grey box";
    EXPECT_EQ(first->roof->color.a, 0) << "the enemy roof goes: the home look has its own";
    EXPECT_EQ(first->flag->GetComponent<Image>()->color.a, 0) << "and so does the enemy flag";
    // The home look has to cover the whole tower, whose height depends on its rooms.
    EXPECT_EQ(look->rectTransform()->size().y, first->GetComponent<RectTransform>()->size().y);
    // The room frames must not keep a tint from the change.
    for (auto& r : first->slots) EXPECT_EQ(r->gameObject().Find("Slot1")->GetComponent<Image>()->color.g, 1);
}

TEST_F(BoardTowerTest, AJapaneseTowerFadesInItsOwnHomeLookAndFlags) {
    Start(Parse(R"({"condition":"KillAll","theme":"japanese","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":5}]}]},
        "visitTowers":[{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]}]}]})"));
    VisitTower* v = Visit(0);
    v->ChangeToHomeTower();
    engine->RunFor(2.1);
    EXPECT_EQ(v->HomeTowerJapan->color.a, 1);
    // The banners fade in together with their picture, and none of them may be left behind.
    for (auto& f : v->HomeTowerJapanFlags) EXPECT_EQ(f->color.a, 1);
    // A tower carries both home looks, so the one that does not fit the theme has to stay
    // transparent.
    EXPECT_EQ(v->homeTower->color.a, 0) << "the normal look stays hidden";
    EXPECT_EQ(v->homeTowerFlag->color.a, 0);
    // One roof and one pair of banners: the pagoda's, not the enemy's as well.
    EXPECT_EQ(v->roof->color.a, 0);
    for (auto& f : v->flagJapans) EXPECT_EQ(f->GetComponent<Image>()->color.a, 0);
}

struct ThemeCase {
    const char* theme;
    // Expected layout padding. The sea theme is the odd one: its home tower has 10 on the left
    // where its visit tower has -10, and its top is 500 instead of 270.
    float visitLeft, homeLeft, top;
};
class BoardThemeTest : public BoardTowerTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(BoardThemeTest, ThemesSwapPicturesMarginsAndFlags) {
    const ThemeCase c = GetParam();
    Start(Parse(std::string(R"({"condition":"KillAll","theme":")") + c.theme +
                R"(","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":5}]}]},
        "visitTowers":[{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]}]}]})"));
    VisitTower* v = Visit(0);
    HomeTower* h = Map()->homeTower.Get();
    EXPECT_FLOAT_EQ(v->verticalLayoutGroup->padding.left, c.visitLeft);
    EXPECT_FLOAT_EQ(h->verticalLayoutGroup->padding.left, c.homeLeft);
    EXPECT_FLOAT_EQ(v->verticalLayoutGroup->padding.top, c.top);
    // The default flag is hidden whenever a theme brings its own.
    EXPECT_FALSE(v->flag->activeSelf());
    const std::string t = c.theme;
    // A theme other than japanese or sea falls through to halloween, here and for the tower
    // picture below, so a new row in the table needs a branch of its own.
    const auto& shown = t == "japanese" ? v->flagJapans : t == "sea" ? v->flagSeas : v->flagHalloweens;
    for (auto& f : shown) EXPECT_TRUE(f->activeSelf());
    const std::string& sprite = t == "japanese" ? v->towerJapan : t == "sea" ? v->towerSea : v->towerHalloween;
    EXPECT_EQ(v->tower->sprite, sprite);
    // The picture files shorten japanese to _japan; the other themes use their own name, so sea
    // gives art/board/room_sea.svg.
    const std::string suffix = t == "japanese" ? "_japan" : "_" + t;
    for (Tower* tower : {static_cast<Tower*>(v), static_cast<Tower*>(h)}) {
        // With no rooms the loop below would check nothing.
        ASSERT_FALSE(tower->slots.empty());
        for (auto& r : tower->slots) {
            EXPECT_EQ(r->gameObject().Find("Room")->GetComponent<Image>()->sprite, "art/board/room" + suffix + ".svg");
            EXPECT_EQ(r->gameObject().Find("Slot1")->GetComponent<Image>()->sprite, "art/board/Slot1" + suffix + ".svg");
        }
    }
}

TEST_F(BoardTowerTest, AnEnemyTowersBodyStopsUnderItsRoofAtEveryHeight) {
    Start(Parse(R"({"condition":"KillAll","theme":"normal","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":5}]}]},
        "visitTowers":[{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]}]},
                       {"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]},{"occupants":[{"class":"EnemyBear","power":1}]},
                                 {"occupants":[{"class":"EnemyBear","power":1}]}]}]})"));
    // The layout needs to have run before sizes are read.
    engine->StepFrames(2);
    for (int i : {0, 1}) {
        VisitTower* v = Visit(i);
        const Vec2 whole = v->GetComponent<RectTransform>()->size();
        const Vec2 body = v->tower->rectTransform()->size();
        const Vec2 roof = v->roof->rectTransform()->size();
        EXPECT_NE(&v->tower->gameObject(), &v->gameObject()) << "the body is a picture of its own";
        EXPECT_FALSE(v->GetComponent<Image>()->enabled()) << "the tower's own picture draws nothing";
        EXPECT_FLOAT_EQ(body.x, whole.x);
        EXPECT_LT(body.y, whole.y) << "tower " << i;
        // Together with the line above: the gap over the body is more than nothing and less than
        // the roof's height, so the roof covers it.
        EXPECT_GT(body.y, whole.y - roof.y) << "the body reaches up under the roof's eaves, tower " << i;
        // Compares with the first tower's gap, so it tells something new for the second one, which
        // has three rooms to the first one's single room.
        EXPECT_FLOAT_EQ(whole.y - body.y, Visit(0)->GetComponent<RectTransform>()->size().y - Visit(0)->tower->rectTransform()->size().y)
            << "the same gap under the roof whatever the height";
    }
    // Makes sure that the heights really differ, or equal gaps would prove little.
    EXPECT_GT(Visit(1)->GetComponent<RectTransform>()->size().y, Visit(0)->GetComponent<RectTransform>()->size().y);
}

INSTANTIATE_TEST_SUITE_P(Themes, BoardThemeTest,
                         ::testing::Values(ThemeCase{"japanese", -10, -10, 270}, ThemeCase{"sea", -10, 10, 500},
                                           ThemeCase{"halloween", -10, -10, 270}),
                         [](const auto& info) { return std::string(info.param.theme); });

TEST_F(BoardTowerTest, WithoutAThemeTheDefaultFlagStays) {
    Start(Parse(R"({"condition":"KillAll","theme":"normal","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":5}]}]},
        "visitTowers":[{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]}]}]})"));
    EXPECT_TRUE(Visit(0)->flag->activeSelf());
    for (auto& f : Visit(0)->flagJapans) EXPECT_FALSE(f->activeSelf());
    // The word normal in the file is read as no theme at all.
    EXPECT_EQ(Visit(0)->theme(), TowerTheme::None);
}

// --- the opening pans and the touch switch --------------------------------------

struct PanCase {
    const char* name;
    int visitTowers;
    // Written to the level as DurationMoveCamera; the rows with 0 have no vertical pan.
    float duration;
    // With one tower and a vertical pan this is 3.5 s plus the duration: 4.5 for 1 and 5.5 for 2.
    // With two towers and no vertical pan it is 1.5.
    double touchOnAt;  // seconds after the board starts
    bool reducedMotion = false;  // changes only how the pans look, never when they end
};
class BoardPanTest : public BoardTowerTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(BoardPanTest, TouchComesOnWhenThePansAllowIt) {
    const PanCase c = GetParam();
    Data::SetReducedMotion(c.reducedMotion);
    std::string towers;
    // Builds as many equal towers as the row asks for, with a comma before all but the first.
    for (int i = 0; i < c.visitTowers; ++i)
        towers += std::string(i ? "," : "") +
                  R"({"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]},{"occupants":[{"class":"EnemyBear","power":1}]}]})";
    auto level = Parse(R"({"condition":"KillAll","DurationMoveCamera":)" + std::to_string(c.duration) +
                       R"(,"homeTower":{"rooms":[{"occupants":[{"class":"Player","power":50}]}]},"visitTowers":[)" + towers +
                       "]}");
    std::string error;
    // Loaded without Start, which would wait until the hero may move and so skip the very time
    // being measured.
    ASSERT_TRUE(play->Load(level, error)) << error;
    GameController* gc = play->controller();
    EXPECT_FALSE(gc->IsTouchEnabled()) << "off while the level loads";
    engine->StepFrames(1);  // the board starts
    const double start = Time::time();
    double onAt = -1;
    // Seven seconds outlast the latest expected time, 5.5, so touch going off again late would
    // also be noticed.
    while (Time::time() - start < 7) {
        if (gc->IsTouchEnabled() && onAt < 0) onAt = Time::time() - start;
        // Going off forgets the earlier time, so onAt ends as the start of the stretch in which
        // touch stayed on, not as its first flicker.
        if (!gc->IsTouchEnabled()) onAt = -1;
        engine->StepFrames(1);
    }
    // Still -1 if touch was off at the end.
    ASSERT_GE(onAt, 0);
    EXPECT_NEAR(onAt, c.touchOnAt, 1.5 / 60);
}

// The reduced-motion rows repeat the times of the rows they mirror, 5.5 and 1.5.
INSTANTIATE_TEST_SUITE_P(
    Boards, BoardPanTest,
    ::testing::Values(PanCase{"OneTowerNoPan", 1, 0, 0}, PanCase{"OneTowerVerticalPan", 1, 1, 4.5},
                      PanCase{"TwoTowersHorizontalPan", 2, 0, 1.5}, PanCase{"LongerVerticalPan", 1, 2, 5.5},
                      PanCase{"VerticalPanReducedMotion", 1, 2, 5.5, true},
                      PanCase{"HorizontalPanReducedMotion", 2, 0, 1.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTowerTest, WithTwoTowersTouchComesOnWhenTheHorizontalPanEndsEvenDuringTheVerticalOne) {
    auto level = Parse(R"({"condition":"KillAll","DurationMoveCamera":3,
        "homeTower":{"rooms":[{"occupants":[{"class":"Player","power":50}]}]},
        "visitTowers":[{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]}]},{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]}]}]})");
    std::string error;
    ASSERT_TRUE(play->Load(level, error)) << error;
    GameController* gc = play->controller();
    engine->StepFrames(1);
    const double start = Time::time();
    Camera* cam = play->camera();
    // Up to just short of the 1.5 s that the horizontal pan takes, touch must be off in each
    // frame.
    while (Time::time() - start < 1.45) {
        EXPECT_FALSE(gc->IsTouchEnabled());
        engine->StepFrames(1);
    }
    // Kept so that the check a second later can tell that the camera has moved vertically.
    const float startY = cam->transform().position().y;
    // Steps over the 1.5 s mark, so touch and the camera's x are read right after the first pan.
    engine->RunFor(0.1);
    EXPECT_TRUE(gc->IsTouchEnabled()) << "the horizontal pan ended";
    EXPECT_NEAR(cam->transform().position().x, gc->positionCameraOrigin.x, 1e-3);
    engine->RunFor(1.0);
    EXPECT_NE(cam->transform().position().y, startY) << "the vertical pan is still running";
    EXPECT_EQ(gc->FighterOverlayShown(), 0);
    // About five seconds after the start, by which time the three-second vertical pan is over.
    engine->RunFor(2.5);
    EXPECT_NEAR(cam->transform().position().y, gc->positionCameraOrigin.y, 1e-3);
    EXPECT_GE(gc->FighterOverlayShown(), 1) << "the fight overlay comes when the vertical pan ends";
}

TEST_F(BoardTowerTest, TheVerticalPanStartsFiveBelowTheFirstRoomAndEndsAtTheCameraOrigin) {
    auto level = Parse(R"({"condition":"KillAll","DurationMoveCamera":1,
        "homeTower":{"rooms":[{"occupants":[{"class":"Player","power":50}]}]},
        "visitTowers":[{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]},{"occupants":[{"class":"EnemyBear","power":1}]}]}]})");
    std::string error;
    ASSERT_TRUE(play->Load(level, error)) << error;
    engine->StepFrames(1);
    // The first of three looks, at about 0.55, 1.45 and 2.65 s: down at the start point, still
    // there, and then at rest.
    engine->RunFor(0.55);
    // The world height of the tower's first room, from which the start of the pan is measured.
    const float slotY = Visit(0)->slots[0]->transform().position().y;
    EXPECT_NEAR(play->camera()->transform().position().y, slotY - 5, 1e-3);
    engine->RunFor(0.9);
    EXPECT_NEAR(play->camera()->transform().position().y, slotY - 5, 1e-3) << "it holds for 1 s";
    // Takes in the end of the hold and the one second that DurationMoveCamera gives the pan.
    engine->RunFor(1.2);
    EXPECT_NEAR(play->camera()->transform().position().y, play->controller()->positionCameraOrigin.y, 1e-3);
    // Exactly 1: the overlay comes once, not again with each frame after the pan.
    EXPECT_EQ(play->controller()->FighterOverlayShown(), 1);
}

}  // namespace
}  // namespace lf::test
