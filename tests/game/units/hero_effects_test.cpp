// The hero's strikes as the player sees them: blood, the follow-ups of each
// weapon, the wall hit and the buzz, at their times, through the real scene.
#include "tests/game/levelflow/board_support.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/SkeletonComponent.h"
#include "engine/base/Time.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "game/core/Data.h"
#include "game/core/Vibration.h"
#include "game/units/FigureBounds.h"
#include "game/units/LevelMap.h"
#include "game/units/Player.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"

namespace lf::test {
namespace {

// The room's occupants are pasted in unescaped, so the caller passes one or more JSON objects
// separated by commas. With an empty `equip` the key is left out of the hero's entry altogether
// instead of being written as an empty string.
std::string Level(int hero, const std::string& equip, const std::string& occupants) {
    return R"({"condition":"KillAll","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":)" + std::to_string(hero) +
           (equip.empty() ? "" : R"(,"equip":")" + equip + "\"") + R"(}]}]},"visitTowers":[{"rooms":[{"occupants":[)" +
           occupants + "]}]}]}";
}
// The result is a bare object without a trailing comma, so further occupants can be appended as
// `,{...}`.
std::string Enemy(const std::string& cls, int power) {
    return R"({"class":")" + cls + R"(","power":)" + std::to_string(power) + "}";
}

// Counts the root and everything below it. An object already being destroyed adds nothing, so an
// effect counts as gone from the moment it asks for its removal, but its children are still
// visited.
int CountNamed(GameObject& root, const std::string& name) {
    int n = root.name == name && !root.IsBeingDestroyed();
    for (auto& c : root.children()) n += CountNamed(*c, name);
    return n;
}

class HeroEffectsTest : public BoardTest {
protected:
    // The vibration record is reached through static calls, not through the fixture, so buzzes
    // left by an earlier test have to be cleared here.
    void SetUp() override {
        BoardTest::SetUp();
        Vibration::ClearRecord();
    }
    // Drags the hero into the first room and steps until `ready`; the game time then.
    double DragUntil(const std::function<bool()>& ready) {
        RoomTower* room = play->map()->visitTower()->slots[0].Get();
        const Vec2 from = play->HeroGrip(), to = play->RoomCentre(*room);
        play->PointerDown(from);
        engine->StepFrames(1);
        for (int i = 1; i <= 10; ++i) {
            play->PointerMove(from + (to - from) * (i / 10.0f));
            engine->StepFrames(1);
        }
        play->PointerUp(to);
        EXPECT_TRUE(play->StepUntil(ready, 5));
        return Time::time();
    }
    // The time returned is the zero point for the delays in the case tables below.
    double DragAndWaitForAttack() {
        Player* p = play->hero();
        return DragUntil([p] { return p->Turn() == ETurn::Attacking; });
    }
    // Steps to `at` seconds after `start`.
    void To(double start, double at) {
        const double left = start + at - Time::time();
        if (left > 0) StepSeconds(left);
    }
    int Copies(const std::string& name) { return CountNamed(play->map()->gameObject(), name); }
    // Takes the first enemy in the order of the room's unit list and skips empty references. It
    // returns null when the room has none, and most callers use the result unchecked, so their
    // level must contain an enemy.
    Unit* FirstEnemy() {
        for (auto& u : play->map()->visitTower()->slots[0]->units)
            if (u && u->Type() == EUnitType::Enemy) return u.Get();
        return nullptr;
    }
};

struct BloodCase {
    const char* name;
    const char* equip;
    const char* enemy;
    int hero, power;
    bool blood;
    double delay;  // after the attack starts; for the sword it follows the animation chosen
};
// gtest finds this overload by its name and uses it to print the parameter, which gives the case
// name instead of raw bytes.
void PrintTo(const BloodCase& c, std::ostream* os) { *os << c.name; }

class HeroBlood : public HeroEffectsTest, public ::testing::WithParamInterface<BloodCase> {};

TEST_P(HeroBlood, OnAWonFightAtItsTimeInTheTargetsColourAndNeverOnALossOrAGhost) {
    const BloodCase c = GetParam();
    Start(Parse(Level(c.hero, c.equip, Enemy(c.enemy, c.power))));
    Player* p = play->hero();
    // The colour is read before the drag, while the enemy is certainly still in the room.
    const Color tint = FirstEnemy()->ColorBlood;
    const double start = DragAndWaitForAttack();
    double delay = c.delay;
    // Which sword attack is played is known only once the attack has begun, so the expected delay
    // is settled here and replaces the 0 in the table.
    if (std::string(c.equip) == "Sword") delay = p->CurrentAnimation() == "AttackSword" ? 0.8 : 0.5;
    if (!c.blood) {
        // The longest delay in the table is 1.0 s, so blood that came late would still be caught
        // within 2.5 s.
        To(start, 2.5);
        EXPECT_EQ(p->BloodPlays(), 0);
        return;
    }
    // The moment is bracketed from both sides: for a delay of 0.5 s there must be no blood at 0.46
    // s and exactly one play at 0.54 s. A second play in that window fails as well.
    To(start, delay - 0.04);
    EXPECT_EQ(p->BloodPlays(), 0) << "blood before " << delay << " s (" << p->CurrentAnimation() << ")";
    To(start, delay + 0.04);
    EXPECT_EQ(p->BloodPlays(), 1) << "no blood at " << delay << " s (" << p->CurrentAnimation() << ")";
    ParticleEmitter* blood = p->effectBlood.Get();
    // Stops the test here if the emitter is missing, because the lines below dereference it.
    ASSERT_TRUE(blood);
    EXPECT_TRUE(blood->IsAlive());
    for (ParticleEmitter* e : {blood, p->effectBlood2.Get(), p->effectBlood3.Get()}) {
        EXPECT_FLOAT_EQ(e->startColor.r, tint.r);
        EXPECT_FLOAT_EQ(e->startColor.g, tint.g);
    }
}

// A hero of 10 beats 3, while 3 against 3 is a tie and counts as a loss. The ghost and the mace
// rows are won fights that still draw no blood. A delay of 0 is never used as a time: the winning
// sword row replaces it and the bloodless rows do not read it.
INSTANTIATE_TEST_SUITE_P(
    Weapons, HeroBlood,
    ::testing::Values(BloodCase{"SwordWins", "Sword", "EnemyBear", 10, 3, true, 0},
                      BloodCase{"KnifeWins", "Knife", "EnemyBear", 10, 3, true, 0.5},
                      BloodCase{"PollaxeWins", "Polllaxe", "EnemyWolf", 10, 3, true, 0.5},
                      BloodCase{"SwordBloodWins", "SwordBlood", "EnemyBear", 10, 3, true, 0.7},
                      BloodCase{"ClawsWin", "Claws", "EnemyBear", 10, 3, true, 0.8},
                      BloodCase{"BowWins", "Bow2", "EnemyBear", 10, 3, true, 0.8},
                      BloodCase{"JapaneseSwordWins", "SwordJapan", "EnemyBear", 10, 3, true, 1.0},
                      BloodCase{"ShurikenWins", "Shuriken", "EnemyBear", 10, 3, true, 1.0},
                      BloodCase{"SwordLoses", "Sword", "EnemyBear", 3, 3, false, 0},
                      BloodCase{"KnifeLoses", "Knife", "EnemyBear", 2, 9, false, 0},
                      BloodCase{"SwordBeatsAGhost", "Sword", "EnemyGhost", 10, 3, false, 0},
                      BloodCase{"MaceDrawsNone", "Mace", "EnemyBear", 10, 3, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FollowUpCase {
    const char* name;
    const char* equip;
    bool win;
    const char* copy;
    double appears;  // seconds after the attack starts
    double gone;     // by then it has removed itself
};
void PrintTo(const FollowUpCase& c, std::ostream* os) { *os << c.name; }

class HeroFollowUp : public HeroEffectsTest, public ::testing::WithParamInterface<FollowUpCase> {};

// Each copy is checked three times: absent just before its time, present once just after it, and
// absent again at `gone`. A winning row gives the hero 10 against the bear's 3, a losing row 3
// against 3.
TEST_P(HeroFollowUp, AppearsAtItsTimeAndRemovesItself) {
    const FollowUpCase c = GetParam();
    Start(Parse(Level(c.win ? 10 : 3, c.equip, Enemy("EnemyBear", c.win ? 3 : 3))));
    Player* p = play->hero();
    const double start = DragAndWaitForAttack();
    std::string copy = c.copy;
    double appears = c.appears;
    // "Thunder" in the table stands for two objects, and the attack animation decides which one
    // comes. With AttackAxe it is Thunder1 at 0.7 s, so the checks fall at 0.66 s and 0.74 s;
    // otherwise it is Thunder2 at 0.3 s.
    if (copy == "Thunder") {
        const bool first = p->CurrentAnimation() == "AttackAxe";
        copy = first ? "Thunder1" : "Thunder2";
        appears = first ? 0.7 : 0.3;
    }
    // After a lost fight most follow-ups must stay away, but shuriken, arrow and thunder are
    // expected whatever the outcome. Of these the table has a losing row for Bow2 alone. The name
    // is compared by its prefix because it may have become Thunder1 or Thunder2 above.
    if (!c.win && std::string(c.equip) != "Shuriken" && std::string(c.equip) != "Bow2" && copy.rfind("Thunder", 0) != 0) {
        To(start, 2.5);
        EXPECT_EQ(Copies(copy), 0) << copy << " after a lost fight";
        return;
    }
    To(start, appears - 0.04);
    EXPECT_EQ(Copies(copy), 0) << copy << " before " << appears << " s";
    To(start, appears + 0.04);
    EXPECT_EQ(Copies(copy), 1) << copy << " missing at " << appears << " s";
    To(start, c.gone);
    EXPECT_EQ(Copies(copy), 0) << copy << " still there at " << c.gone << " s";
}

// The rows with an empty weapon cover the blow of an unarmed hero, whose HitEnemy copy comes at
// 0.5 s and only when he wins. The 0 in the Thunder row is replaced in the test.
INSTANTIATE_TEST_SUITE_P(
    Weapons, HeroFollowUp,
    ::testing::Values(FollowUpCase{"Tornado", "SwordJapan", true, "Tornado", 0.7, 2.0},
                      FollowUpCase{"NoTornadoOnALoss", "SwordJapan", false, "Tornado", 0.7, 2.0},
                      FollowUpCase{"ShurikenThrow", "Shuriken", true, "ShurikenThrow", 0.5, 1.6},
                      FollowUpCase{"ArrowOnALossToo", "Bow2", false, "ArrowShot", 0.8, 1.4},
                      FollowUpCase{"ElementalShot", "Fire", true, "ElementalShot", 1.0, 1.5},
                      FollowUpCase{"NoElementalShotOnALoss", "Ice", false, "ElementalShot", 1.0, 1.5},
                      FollowUpCase{"Thunder", "Axe", true, "Thunder", 0, 2.5},
                      FollowUpCase{"EnemyImpact", "", true, "HitEnemy", 0.5, 2.0},
                      FollowUpCase{"NoImpactOnALoss", "", false, "HitEnemy", 0.5, 2.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Searches a parent before its children and stops at the first live match. Objects being destroyed
// are passed over, as in CountNamed.
GameObject* FindNamed(GameObject& root, const std::string& name) {
    if (root.name == name && !root.IsBeingDestroyed()) return &root;
    for (auto& c : root.children())
        if (GameObject* g = FindNamed(*c, name)) return g;
    return nullptr;
}

// The edges count as inside and z is ignored. The test relies on x and y being the lowest corner
// of the rectangle, with width and height not negative.
bool Inside(const Rect& r, Vec3 p) { return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height; }

struct ThrowCase {
    const char* name;
    const char* equip;
    const char* copy;
    const char* enemy;
};
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class HeroThrow : public HeroEffectsTest, public ::testing::WithParamInterface<ThrowCase> {};

// Followed frame by frame: the throw starts on the hero's figure and its last
// position lies inside what the target's figure draws.
TEST_P(HeroThrow, LeavesHisHandAndEndsInTheTargetsBody) {
    const ThrowCase c = GetParam();
    Start(Parse(Level(10, c.equip, Enemy(c.enemy, 3))));
    Player* p = play->hero();
    // The drawn bounds can be taken only from a SkeletonGraphic. A figure of another kind gives
    // null here and is stopped by the assertion below.
    auto* heroFigure = dynamic_cast<SkeletonGraphic*>(p->Skeleton());
    auto* enemyAnim = dynamic_cast<IAnim*>(FirstEnemy());
    auto* enemyFigure = enemyAnim ? dynamic_cast<SkeletonGraphic*>(enemyAnim->Skeleton()) : nullptr;
    ASSERT_TRUE(heroFigure && enemyFigure);
    DragAndWaitForAttack();
    GameObject* copy = nullptr;
    // The condition also stores what it finds, so `copy` points at the throw in the very frame it
    // is first seen.
    ASSERT_TRUE(play->StepUntil([&] { return (copy = FindNamed(play->map()->gameObject(), c.copy)) != nullptr; }, 2));
    const Vec3 first = copy->transform.position();
    // Both bounds are measured in the frame the throw appears. The end of the flight is therefore
    // compared with where the target stood then, not with its figure after the hit.
    const Rect hero = FigureBounds(*heroFigure), body = FigureBounds(*enemyFigure);
    EXPECT_TRUE(Inside(hero, first)) << c.copy << " starts at " << first.x << "," << first.y << ", off the hero (x "
                                     << hero.x << ".." << hero.x + hero.width << ", y " << hero.y << ".."
                                     << hero.y + hero.height << ")";
    // The throw destroys itself on arrival, so the raw pointer must not be used in the loop; the
    // reference is asked again every frame.
    Ref<GameObject> ref(copy);
    Vec3 last = first;
    int frames = 0;
    while (GameObject* g = ref.Get()) {
        // The position is stored before each step, so `last` keeps the final place seen while the
        // object was alive. The limit of 120 frames ends the loop if it never arrives, and the
        // check below then fails.
        if (g->IsBeingDestroyed() || ++frames > 120) break;
        last = g->transform.position();
        engine->StepFrames(1);
    }
    EXPECT_LT(frames, 120) << c.copy << " never arrives";
    EXPECT_TRUE(Inside(body, last)) << c.copy << " ends at " << last.x << "," << last.y << ", the body spans x "
                                    << body.x << ".." << body.x + body.width << ", y " << body.y << ".."
                                    << body.y + body.height;
    // If the two figures overlapped, a throw that never moved could lie inside both. Asking for
    // more than 0.3 units to the right rules that out: from x = 1.0 it must end beyond 1.3.
    EXPECT_GT(last.x, first.x + 0.3f) << "it flew towards the enemy";
}

// The ghost sheds no blood in the table further up, yet an arrow shot at it must still end inside
// its figure.
INSTANTIATE_TEST_SUITE_P(Weapons, HeroThrow,
                         ::testing::Values(ThrowCase{"Shuriken", "Shuriken", "ShurikenThrow", "EnemyBear"},
                                           ThrowCase{"Arrow", "Bow2", "ArrowShot", "EnemyWolf"},
                                           ThrowCase{"ArrowAtAGhost", "Bow2", "ArrowShot", "EnemyGhost"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The room also nudges a lying figure back inside its walls (one way), so the
// shake shows as the figure turning back and forth while the actor stays put.
TEST_F(HeroEffectsTest, ThePlainBlowsImpactShakesTheTargetsFigureNotTheActor) {
    Start(Parse(Level(10, "", Enemy("EnemyBear", 3))));
    auto* anim = dynamic_cast<IAnim*>(FirstEnemy());
    ASSERT_TRUE(anim && anim->Skeleton());
    // This is the object that carries the drawn skeleton. Its local position can move while the
    // transform of the enemy itself stays where it is.
    GameObject& figure = anim->Skeleton()->gameObject();
    const double start = DragAndWaitForAttack();
    // An unarmed hero's impact comes at 0.5 s, so sampling starts just before it and the first
    // swing is not missed.
    To(start, 0.48);
    const Vec3 body = FirstEnemy()->transform().position();
    float last = figure.transform.localPosition().x, lastStep = 0;
    int turns = 0;
    for (int i = 0; i < 30; ++i) {
        engine->StepFrames(1);
        const float x = figure.transform.localPosition().x, step = x - last;
        // Steps of 0.05 or less are taken as drift and do not touch `lastStep`. For the steps
        // +0.2, +0.01, -0.2 the middle one is ignored and the last counts as one turn, because 0.2
        // times -0.2 is negative.
        if (std::fabs(step) > 0.05f) {
            if (step * lastStep < 0) ++turns;
            lastStep = step;
        }
        last = x;
        EXPECT_EQ(FirstEnemy()->transform().position().x, body.x) << "the actor itself stays put";
    }
    // The first large step cannot count, as `lastStep` starts at 0, and a push in one direction
    // gives no turns at all. Three turns therefore need a real movement to and fro.
    EXPECT_GE(turns, 3) << "no shake";
}

TEST_F(HeroEffectsTest, ABuzzFollowsEveryAttackHalfASecondLaterOnlyWithVibrationOn) {
    for (const bool on : {true, false}) {
        Data::SetVibrateState(on);
        // The second round runs in the same test, so the buzz of the first has to be cleared again
        // or the empty record expected with vibration off could not be met.
        Vibration::ClearRecord();
        Start(Parse(Level(10, "Sword", Enemy("EnemyBear", 3))));
        const double start = DragAndWaitForAttack();
        To(start, 0.45);
        EXPECT_TRUE(Vibration::Record().empty());
        To(start, 0.55);
        // The whole record is compared, so a second buzz or another value fails too.
        EXPECT_EQ(Vibration::Record(), on ? std::vector<int64_t>{100} : std::vector<int64_t>{}) << "vibration " << on;
    }
}

TEST_F(HeroEffectsTest, TheWallBreaksInDustFourTenthsOfASecondIntoTheHit) {
    Start(Parse(Level(10, "", R"({"class":"ItemTrap","equip":"BrokenBrick","power":2},{"class":"ItemEquip","equip":"Sword","power":3})")));
    Player* p = play->hero();
    // A wall is a trap item and not a fight, so the clock starts with the HitWall animation
    // instead of the attacking turn. The dust object looked for below has the same name as that
    // animation.
    const double start = DragUntil([p] { return p->CurrentAnimation() == "HitWall"; });
    To(start, 0.36);
    EXPECT_EQ(Copies("HitWall"), 0);
    To(start, 0.44);
    EXPECT_EQ(Copies("HitWall"), 1);
    To(start, 3);
    EXPECT_EQ(Copies("HitWall"), 0) << "the dust stays";
}

TEST_F(HeroEffectsTest, ADelayedStrikeWhoseTargetLeftTheBoardIsSkipped) {
    Start(Parse(Level(10, "Fire", Enemy("EnemyBear", 3))));
    Player* p = play->hero();
    const double start = DragAndWaitForAttack();
    To(start, 0.3);
    // The shot of the Fire weapon is due 1.0 s into the attack, so at 0.3 s it is still pending
    // when its target goes. Waiting until 2 s leaves ample time for it to show up wrongly.
    GameObject::Destroy(&FirstEnemy()->gameObject());
    To(start, 2);
    EXPECT_EQ(Copies("ElementalShot"), 0);
    EXPECT_EQ(p->BloodPlays(), 0);
}

// The hero of 5 first beats the dragon of 1 and has 6, so the trap of 100 is what kills him. The
// death animation must follow the last cause and not the enemy he fought before.
TEST_F(HeroEffectsTest, ATrapAfterAnIceDragonIsNoIceDeath) {
    Start(Parse(Level(5, "", Enemy("EnemyIceDragon", 1) + R"(,{"class":"ItemTrap","equip":"Trap","power":100})")));
    Player* p = play->hero();
    DragUntil([p] { return p->State() == EUnitState::Invalid; });
    EXPECT_NE(p->CurrentAnimation(), "DieIce");
    EXPECT_TRUE(p->IsDie);
    // Beaten by the ice dragon itself, he does die of ice.
    Start(Parse(Level(1, "", Enemy("EnemyIceDragon", 5))));
    // The second Start() sets up a new level, so the hero is fetched again and `p` is not used
    // after it.
    Player* q = play->hero();
    DragUntil([q] { return q->IsDie; });
    EXPECT_EQ(q->CurrentAnimation(), "DieIce");
}

}  // namespace
}  // namespace lf::test
