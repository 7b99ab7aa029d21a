/*
 * Takes each enemy kind in a table through the same life of idling, attacking and dying, and
 * compares figure, sounds and counters with its row. Each row becomes a parameterised test named
 * after its class, and a separate test compares the number of rows with kEnemyKindCount. Sounds
 * are mostly checked as differences between totals, so one phase does not disturb the next. A last
 * test edits the content catalog and shows that an enemy keeps the entry it was made with.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "enemy_fixture.h"
#include "game/units/Enemies.h"

namespace lf {
namespace {

using testing::OccupantTest;
using S = SoundType;
using DQ = DailyQuestType;
using Ach = AchievementType;

// One row of the enemy table as the game's design states it.
struct Kind {
    OccupantClass cls;
    // Empty means that no sound at all may play while the enemy starts, not that the cue goes
    // unchecked.
    std::optional<S> start;
    // The names are compared as text with the std::string that Track0 returns, so they must match
    // the skeleton's spelling and case: "Attack" and "attack" are different animations.
    const char* attack;
    std::optional<S> attackCue;
    const char* idle;
    const char* die;
    std::optional<S> deathCue;  // nullopt with `random` false: a silent death
    // When true, exactly one of EnemyDie, EnemyDie2 and EnemyDie3 must sound. The test looks at
    // this flag before deathCue, so a row sets one or the other.
    bool random;
    // Empty means that no quest counter may move; achievement works the same way.
    std::optional<DQ> quest;
    std::optional<Ach> achievement;
};

// Makes the rows with a random death cue stand out among the false ones.
constexpr bool R = true;
// Rows without cues or counters, such as EnemyKraken, still test something: their sound totals and
// counter sums have to stay at 0.
const Kind kKinds[] = {
    {OccupantClass::EnemyBear, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, DQ::BearEnemy, Ach::BearEnemy},
    {OccupantClass::EnemyBunyip, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}},
    {OccupantClass::EnemyDemon, {}, "Attack", S::DemonAttack, "Idle", "Die", {}, R, DQ::DemonEnemy, Ach::DemonEnemy},
    {OccupantClass::EnemyDragon, S::DragonStart, "attack", S::DemonAttack, "idle", "die", S::DragonDie, false, DQ::DragonEnemy, Ach::DragonEnemy},
    {OccupantClass::EnemyDragonGold, {}, "Attack2", S::DragonGoldAttack, "Idle2", "Die2", S::DragonGoldDie, false, DQ::DragonGold, {}},
    {OccupantClass::EnemyDragonHead, S::DragonStart, "Attack", S::DemonAttack, "Idle", "Die", S::DragonDie, false, {}, {}},
    {OccupantClass::EnemyFire, S::BearStart, "Attack2", S::FireAttack, "Idle2", "Die2", S::FireDie, false, DQ::Fire, {}},
    {OccupantClass::EnemyGhost, {}, "Attack", S::EnemyHit, "Idle", "Die", {}, R, DQ::GhostEnemy, Ach::GhostEnemy},
    {OccupantClass::EnemyGoblin, {}, "Attack", S::DemonAttack, "Idle", "Die", S::EnemyGoblinDie, false, {}, {}},
    {OccupantClass::EnemyHorn, {}, "Attack", S::EnemyShoot, "Idle", "Die", {}, R, DQ::NormalEnemy, Ach::NormalEnemy},
    {OccupantClass::EnemyIceDragon, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}},
    {OccupantClass::EnemyJung, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}},
    {OccupantClass::EnemyKappa, {}, "Attack", S::DemonAttack, "Idle", "Die", S::KappaDie, false, {}, {}},
    {OccupantClass::EnemyKraken, {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}},
    {OccupantClass::EnemyKraken1, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}},
    {OccupantClass::EnemyKraken2, {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}},
    {OccupantClass::EnemyKraken3, {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}},
    {OccupantClass::EnemyKraken4, {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}},
    {OccupantClass::EnemyKraken5, {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}},
    {OccupantClass::EnemyKraken6, {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}},
    {OccupantClass::EnemyMelee, {}, "Attack", S::EnemyShoot, "Idle", "Die", {}, R, DQ::NormalEnemy, Ach::NormalEnemy},
    {OccupantClass::EnemyPoisonSnake, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}},
    {OccupantClass::EnemyPoliceStick, S::BearStart, "Attack2", S::PoliceStickAttack, "Idle2", "Die2", S::PoliceStickDie, false, DQ::PoliceStick, {}},
    {OccupantClass::EnemyRange, {}, "AttackArchery", S::EnemyShoot, "Idle", "Die", {}, R, DQ::NormalEnemy, {}},
    {OccupantClass::EnemySpider, S::BearStart, "Attack", S::SpiderAttack, "Idle", "Die", S::SpiderDie, false, DQ::Spider, {}},
    {OccupantClass::EnemySpider2, S::BearStart, "Attack2", S::SpiderAttack, "Idle2", "Die2", S::SpiderDie, false, DQ::Spider, {}},
    {OccupantClass::EnemyUmibozu, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}},
    {OccupantClass::EnemyWendigo, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}},
    {OccupantClass::EnemyWolf, {}, "Attack", S::EnemyBite, "Idle", "Die", S::EnemyDogDie, false, DQ::WolfEnemy, Ach::WolfEnemy},
    {OccupantClass::EnemyWolfGhost, {}, "Attack", S::EnemyBite, "Idle", "Die", S::EnemyDogDie, false, DQ::WolfEnemy, Ach::WolfEnemy},
    {OccupantClass::EnemyYeti, S::BearStart, "Attack", S::YetiAttack, "Idle", "Die", S::YetiDie, false, DQ::Yeti, {}},
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class EnemyKindTest : public OccupantTest, public ::testing::WithParamInterface<Kind> {
protected:
    // Summing over all types reveals a counter that moved by mistake, which a look at the expected
    // one alone would miss. It relies on the fixture having one item per type, as a missing one
    // would add -1.
    int32_t AllQuests() const {
        int32_t n = 0;
        for (size_t i = 0; i < kDailyQuestTypeNames.size(); ++i) n += QuestCount(static_cast<DQ>(i));
        return n;
    }
    int32_t AllAchievements() const {
        int32_t n = 0;
        for (size_t i = 0; i < kAchievementTypeNames.size(); ++i) n += AchievementCount(static_cast<Ach>(i));
        return n;
    }
};

// A new kind without a row fails here. A row entered twice in place of a missing one would pass
// this count, but its test name would then clash in the instantiation below.
TEST(EnemyTable, EveryKindIsCovered) { EXPECT_EQ(std::size(kKinds), static_cast<size_t>(kEnemyKindCount)); }

// The whole life of one enemy through its real skeleton: idle from the start,
// an attack whose hit event calls back and whose end event returns to a looping
// idle, then the death with its animation, cue and counters.
TEST_P(EnemyKindTest, IdlesAttacksCallsBackAtTheHitReturnsToIdleAndDies) {
    const Kind& k = GetParam();
    // Cast to the base class, because the test uses only what all kinds share.
    Enemy* enemy = Add<Enemy>(Occupant(k.cls, 7));
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Type(), EUnitType::Enemy);
    EXPECT_EQ(enemy->ClassName(), ToString(k.cls));
    EXPECT_EQ(enemy->gameObject().tag, "Enemy");
    StepSeconds(0.6);  // the dragon head starts its own idle within 0.5 s
    if (k.start) { EXPECT_EQ(Played(*k.start), 1); }
    // The total also catches an extra cue that the row does not name.
    EXPECT_EQ(TotalPlayed(), k.start ? 1 : 0) << "only the start cue";
    EXPECT_EQ(Track0(enemy->Skeleton()), k.idle);
    EXPECT_TRUE(Track0Loops(enemy->Skeleton()));
    const int cuesBefore = TotalPlayed();

    int hits = 0;
    enemy->OnAttack(99, [&] { ++hits; });
    // No frame has been stepped since OnAttack, so the call itself has to start the animation and
    // the cue.
    EXPECT_EQ(Track0(enemy->Skeleton()), k.attack);
    EXPECT_FALSE(Track0Loops(enemy->Skeleton()));
    // Played counts from the start of the test. Exactly 1 can be expected because no row uses the
    // same cue for two phases.
    if (k.attackCue) { EXPECT_EQ(Played(*k.attackCue), 1); }
    EXPECT_EQ(TotalPlayed() - cuesBefore, k.attackCue ? 1 : 0);
    EXPECT_GT(StepUntil([&] { return hits > 0; }, 2), 0) << "the hit event calls back";
    EXPECT_GT(StepUntil([&] { return Track0(enemy->Skeleton()) == k.idle; }, 3), 0) << "back to idle at the end event";
    EXPECT_TRUE(Track0Loops(enemy->Skeleton())) << "the idle loops after an attack";
    // Looked at again once the attack has ended, so a hit event that called back twice would show
    // as 2.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(enemy->State(), EUnitState::Normal);

    // Read before both calls below, so a sound from either of them counts towards the single death
    // cue allowed.
    const int beforeDeath = TotalPlayed();
    enemy->CheckTurkey();
    enemy->OnBeingAttacked();
    // From here to the counters no frame is stepped: state, collider, label, animation, cue and
    // counts must all change within OnBeingAttacked.
    EXPECT_EQ(enemy->State(), EUnitState::Invalid);
    EXPECT_FALSE(enemy->coll2D->enabled());
    // The reference to the body is empty for this kind, so asking it for simulated() would go
    // through nothing.
    if (k.cls == OccupantClass::EnemyDragonHead) {
        EXPECT_FALSE(enemy->rigid) << "the head has no body";
    } else {
        EXPECT_FALSE(enemy->rigid->simulated());
    }
    EXPECT_FALSE(enemy->TxtDamage()->gameObject().activeSelf());
    EXPECT_EQ(Track0(enemy->Skeleton()), k.die);
    EXPECT_FALSE(Track0Loops(enemy->Skeleton()));
    if (k.random) {
        // The sum accepts whichever cue was drawn, but neither silence nor two at once.
        EXPECT_EQ(Played(S::EnemyDie) + Played(S::EnemyDie2) + Played(S::EnemyDie3), 1);
    } else if (k.deathCue) {
        EXPECT_EQ(Played(*k.deathCue), 1);
    }
    EXPECT_EQ(TotalPlayed() - beforeDeath, (k.random || k.deathCue) ? 1 : 0);
    if (k.quest) { EXPECT_EQ(QuestCount(*k.quest), 1); }
    if (k.achievement) { EXPECT_EQ(AchievementCount(*k.achievement), 1); }
    // With the named counter at 1, a sum of 1 leaves 0 for the others.
    EXPECT_EQ(AllQuests(), k.quest ? 1 : 0) << "no other daily quest moves";
    EXPECT_EQ(AllAchievements(), k.achievement ? 1 : 0) << "no other achievement moves";

    // Stepping 90 more frames gives a late animation event or timer time to restart the idle or
    // call back again.
    StepSeconds(1.5);
    EXPECT_EQ(Track0(enemy->Skeleton()), k.die) << "a dead enemy never returns to idle";
    EXPECT_EQ(hits, 1);
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique.
INSTANTIATE_TEST_SUITE_P(AllKinds, EnemyKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(ToString(info.param.cls)); });

// The kind's names and cues are read from the published content catalog when
// the enemy is made, not from the code: an edited entry changes the enemy.
TEST_F(OccupantTest, AnEnemyTakesItsCuesFromThePublishedContentCatalog) {
    auto content = ContentResources::Load(std::string(LF_ASSET_DIR) + "/catalogs/content.json");
    // Entries are indexed by distance from EnemyBear, the first kind, so the bear is at 0; for
    // another kind only the first operand changes. This has to be a reference, since edits to a
    // copy would not reach the catalog.
    EnemyKindInfo& bear = content->EnemyKinds[static_cast<size_t>(OccupantClass::EnemyBear) -
                                              static_cast<size_t>(OccupantClass::EnemyBear)];
    bear.attackCue = S::YetiAttack;
    bear.deathCue = S::KappaDie;
    ContentResources::SetActive(content);
    Enemy* enemy = Add<Enemy>(Occupant(OccupantClass::EnemyBear, 3));
    // Resetting before the assertion below also means that an early return cannot leave the edited
    // catalog active for later tests.
    ContentResources::SetActive(nullptr);  // the enemy keeps the entry it was made with
    ASSERT_NE(enemy, nullptr);
    StepSeconds(0.2);
    enemy->OnAttack(9, [] {});
    EXPECT_EQ(Played(S::YetiAttack), 1);
    // The usual cue must be absent, which shows that the edited one replaced it and was not added
    // to it.
    EXPECT_EQ(Played(S::DemonAttack), 0);
    enemy->OnBeingAttacked();
    EXPECT_EQ(Played(S::KappaDie), 1);
    EXPECT_EQ(Played(S::BearDie), 0);
}

}  // namespace
}  // namespace lf
