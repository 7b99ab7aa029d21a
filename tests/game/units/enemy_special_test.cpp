/*
 * Checks what single enemy kinds do beyond the shared life: delayed effects, thrown objects,
 * labels, their own ways of dying, and Kraken deaths that pass through the game controller. A last
 * test covers the arrow's trigger callback. Tests add enemies to the fixture's room, usually step
 * a few frames so that they start, then call OnAttack or OnBeingAttacked directly in place of a
 * fight. Timed effects are checked shortly before and after their moment. Sounds and counters add
 * up within a test, so expected numbers depend on the order of calls.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "enemy_fixture.h"
#include "game/levelflow/GameController.h"
#include "game/units/ArrowHandle.h"
#include "game/units/Enemies.h"
#include "game/units/Player.h"

namespace lf {
namespace {

using testing::OccupantTest;

class EnemySpecialTest : public OccupantTest {
protected:
    // A bare hero standing left of the occupants: what the enemies read of him
    // (position, weapon) without a board around him.
    Player* AddHero(ItemType weapon = ItemType::None) {
        GameObject* object = room->CreateChild("Hero");
        object->transform.SetLocalPosition(Vec3(40, 20, 0));
        auto* hero = object->AddComponent<Player>();
        hero->EquipType = weapon;
        return hero;
    }
    // False for a destroyed effect, for one hidden by itself or by a parent, and for one that is
    // no longer alive. Tests that must tell destruction from hiding look at the Ref or at
    // activeSelf instead.
    static bool Shown(const Ref<ParticleEmitter>& fx) {
        ParticleEmitter* e = fx.Get();
        return e && e->gameObject().activeInHierarchy() && e->IsAlive();
    }
    // Seconds from the attack's start to its hit event, read from the skeleton.
    static double HitTime(const Enemy& enemy, const char* attack) {
        auto* figure = enemy.Skeleton();
        // The name has to be an animation of this figure, because the result is used directly.
        const Animation* a = figure->skeletonData->FindAnimation(attack);
        for (const Event& e : a->events())
            if (e.name == "OnBullet") return e.time;
        // ASSERT macros cannot be used in a function that returns a value, so this records a
        // failure and carries on with 0.
        ADD_FAILURE() << "no OnBullet in " << attack;
        return 0;
    }
};

TEST_F(EnemySpecialTest, AnEnemyThatLosesSwingsAndThenDiesWithoutReturningToIdle) {
    auto* bear = Add<EnemyBear>(Occupant(OccupantClass::EnemyBear, 10));
    engine->StepFrames(2);
    bear->OnAttack(11, nullptr);  // the hero is stronger: no callback
    EXPECT_EQ(Track0(bear->Skeleton()), "Attack");
    EXPECT_EQ(Played(SoundType::DemonAttack), 1) << "the losing enemy's attack cue sounds";
    // Three frames beyond the hit event, far enough for a null callback to have been called if
    // nothing guarded it.
    StepSeconds(HitTime(*bear, "Attack") + 0.05);  // its own hit frame passes with nothing to call
    EXPECT_EQ(Track0(bear->Skeleton()), "Attack");
    bear->OnBeingAttacked();  // the hero's hit frame
    EXPECT_EQ(Track0(bear->Skeleton()), "Die") << "the death replaces the attack on track 0";
    // Long enough for the end event of the interrupted attack to have come, which must not bring
    // the idle back.
    StepSeconds(2);
    EXPECT_EQ(Track0(bear->Skeleton()), "Die");
    EXPECT_EQ(bear->State(), EUnitState::Invalid);
}

TEST_F(EnemySpecialTest, LabelsShowThePowerAndGoblinsAndKappasShowItNegative) {
    auto* bear = Add<EnemyBear>(Occupant(OccupantClass::EnemyBear, 7), 170);
    auto* goblin = Add<EnemyGoblin>(Occupant(OccupantClass::EnemyGoblin, 7), 300);
    auto* kappa = Add<EnemyKappa>(Occupant(OccupantClass::EnemyKappa, 12345), 430);
    auto* zero = Add<EnemyWolf>(Occupant(OccupantClass::EnemyWolf, 0), 560);
    // Set before the first frame, so a label written when the enemy starts would overwrite the
    // mark.
    zero->TxtDamage()->text = "?";
    engine->StepFrames(2);
    EXPECT_EQ(bear->TxtDamage()->text, "7");
    EXPECT_EQ(goblin->TxtDamage()->text, "-7");
    EXPECT_EQ(kappa->TxtDamage()->text.front(), '-');
    // A minus sign and five digits make 6 characters, so anything longer must hold a separator.
    // Which character it is stays open.
    EXPECT_GT(kappa->TxtDamage()->text.size(), 6u) << "five digits carry a thousands separator";
    EXPECT_EQ(zero->TxtDamage()->text, "?") << "a power of 0 keeps the authored text";
}

TEST_F(EnemySpecialTest, RandomDeathCuesAreDrawnAnewAndAllThreeOccur) {
    std::vector<EnemyDemon*> demons;
    // With three equally likely cues, the chance that 30 draws miss one of them is about 3 *
    // (2/3)^30, or 0.00002. The fixed seed makes the outcome repeatable as well.
    for (int i = 0; i < 30; ++i) demons.push_back(Add<EnemyDemon>(Occupant(OccupantClass::EnemyDemon), 170 + i * 10.f));
    engine->StepFrames(2);
    // Drops whatever sounded while the demons started, so the counts at the end cover deaths only.
    null->ClearPlayed();
    for (auto* d : demons) {
        const int before = TotalPlayed();
        d->OnBeingAttacked();
        // Checked for each demon, because a silent death and a doubled one would cancel out in the
        // total.
        EXPECT_EQ(TotalPlayed() - before, 1);
    }
    EXPECT_GT(Played(SoundType::EnemyDie), 0);
    EXPECT_GT(Played(SoundType::EnemyDie2), 0);
    EXPECT_GT(Played(SoundType::EnemyDie3), 0);
    EXPECT_EQ(Played(SoundType::EnemyDie) + Played(SoundType::EnemyDie2) + Played(SoundType::EnemyDie3), 30);
}

TEST_F(EnemySpecialTest, ArcherCountsTheQuestButNoAchievementHornAndSoldierCountBoth) {
    // Killed without a single frame in between, so the counters must already work on an enemy that
    // was only just made.
    Add<EnemyRange>(Occupant(OccupantClass::EnemyRange))->OnBeingAttacked();
    EXPECT_EQ(QuestCount(DailyQuestType::NormalEnemy), 1);
    EXPECT_EQ(AchievementCount(AchievementType::NormalEnemy), 0);
    Add<EnemyHorn>(Occupant(OccupantClass::EnemyHorn))->OnBeingAttacked();
    Add<EnemyMelee>(Occupant(OccupantClass::EnemyMelee))->OnBeingAttacked();
    // The counts carry on from the archer: quests go from 1 to 3, achievements from 0 to 2.
    EXPECT_EQ(QuestCount(DailyQuestType::NormalEnemy), 3);
    EXPECT_EQ(AchievementCount(AchievementType::NormalEnemy), 2);
}

TEST_F(EnemySpecialTest, TheGoblinHidesOneSecondAfterItsDeathOthersStay) {
    auto* goblin = Add<EnemyGoblin>(Occupant(OccupantClass::EnemyGoblin), 170);
    auto* kappa = Add<EnemyKappa>(Occupant(OccupantClass::EnemyKappa), 300);
    engine->StepFrames(2);
    goblin->OnBeingAttacked();
    kappa->OnBeingAttacked();
    EXPECT_EQ(Played(SoundType::EnemyGoblinDie), 1);
    // 57 frames, and the next step makes it 63, so the hiding at frame 60 falls between the two
    // checks.
    StepSeconds(0.95);
    EXPECT_TRUE(goblin->gameObject().activeSelf());
    StepSeconds(0.1);
    // The goblin is hidden, not destroyed, which is why its pointer can still be used here.
    EXPECT_FALSE(goblin->gameObject().activeSelf());
    StepSeconds(3);
    EXPECT_TRUE(kappa->gameObject().activeSelf()) << "a dead kappa stays on its last frame";
}

TEST_F(EnemySpecialTest, TheGhostHonoursTheLoopFlagOfItsIdleAndHasNoMove) {
    auto* ghost = Add<EnemyGhost>(Occupant(OccupantClass::EnemyGhost));
    auto* wolf = Add<EnemyWolf>(Occupant(OccupantClass::EnemyWolf), 300);
    engine->StepFrames(2);
    // Both get the same argument, so the difference in looping comes from the kind alone.
    ghost->PlayIdle(false);
    wolf->PlayIdle(false);
    EXPECT_FALSE(Track0Loops(ghost->Skeleton()));
    EXPECT_TRUE(Track0Loops(wolf->Skeleton())) << "other kinds always loop their idle";
    // The flags are now the other way round: the wolf loops its run despite false, and the ghost
    // keeps its idle despite true.
    ghost->PLayMove(true);
    wolf->PLayMove(false);
    EXPECT_EQ(Track0(ghost->Skeleton()), "Idle");
    EXPECT_EQ(Track0(wolf->Skeleton()), "Run");
    EXPECT_TRUE(Track0Loops(wolf->Skeleton()));
    ghost->OnBeingAttacked();
    // Checked without stepping a frame, so the puff has to appear within the death call.
    EXPECT_TRUE(Shown(ghost->fxDie)) << "the ghost leaves its puff";
}

TEST_F(EnemySpecialTest, TheArmedSoldierCutsTheUnarmedOneShoots) {
    LevelOccupant armed = Occupant(OccupantClass::EnemyMelee);
    // Set on the level data before Add, because the soldier takes its weapon from there.
    armed.isSword = true;
    auto* swordsman = Add<EnemyMelee>(armed, 170);
    auto* shooter = Add<EnemyMelee>(Occupant(OccupantClass::EnemyMelee), 300);
    engine->StepFrames(2);
    EXPECT_TRUE(swordsman->IsSword);
    EXPECT_EQ(swordsman->Skeleton()->skeleton()->skin()->name(), "Sword");
    EXPECT_EQ(shooter->Skeleton()->skeleton()->skin()->name(), "Club");
    swordsman->OnAttack(1, nullptr);
    shooter->OnAttack(1, nullptr);
    EXPECT_EQ(Track0(swordsman->Skeleton()), "AttackSword");
    EXPECT_EQ(Track0(shooter->Skeleton()), "Attack");
    // One of each cue shows that neither soldier also plays the other's sound.
    EXPECT_EQ(Played(SoundType::EnemyCut), 1);
    EXPECT_EQ(Played(SoundType::EnemyShoot), 1);
}

TEST_F(EnemySpecialTest, TheSpiderHitsLateAndItsWebIsCancelledByItsDeath) {
    auto* spider = Add<EnemySpider>(Occupant(OccupantClass::EnemySpider));
    engine->StepFrames(2);
    const double start = Time::time();
    // Stays -1 if the callback never comes, which then fails the comparison below.
    double hitAt = -1;
    spider->OnAttack(1, [&] { hitAt = Time::time() - start; });
    EXPECT_FALSE(Shown(spider->particle));
    // 27 frames, then 33 after the next step, on either side of the web at frame 30.
    StepSeconds(0.45);
    EXPECT_FALSE(Shown(spider->particle));
    StepSeconds(0.1);
    EXPECT_TRUE(Shown(spider->particle)) << "the web at 0.5 s";
    StepSeconds(1);
    // The hit event and the delay after it can each land up to a frame late, hence the tolerance
    // of two frames, about 0.033 s.
    EXPECT_NEAR(hitAt, HitTime(*spider, "Attack") + EnemySpider::HitDelay, 2 * kFrame);

    auto* second = Add<EnemySpider>(Occupant(OccupantClass::EnemySpider), 300);
    engine->StepFrames(2);
    second->OnAttack(1, nullptr);
    // Killed at frame 18, before the web is due at 30. The later step runs to frame 78, so a timer
    // that was still pending would have fired.
    StepSeconds(0.3);
    second->OnBeingAttacked();
    EXPECT_EQ(QuestCount(DailyQuestType::Spider), 1);
    StepSeconds(1);
    EXPECT_FALSE(Shown(second->particle)) << "killed before 0.5 s: the web never shows";
}

TEST_F(EnemySpecialTest, DragonBreathFliesToTheHeroAndIsGoneAfterItsFirstFlight) {
    // The breath flies towards the hero, so one has to stand in the room before the attacks.
    Player* hero = AddHero();
    auto* dragon = Add<EnemyDragon>(Occupant(OccupantClass::EnemyDragon));
    auto* gold = Add<EnemyDragonGold>(Occupant(OccupantClass::EnemyDragonGold), 300);
    engine->StepFrames(2);
    // Held as Ref because it turns empty once the effect is destroyed, and the last two checks
    // rely on that. A raw pointer would dangle.
    Ref<ParticleEmitter> fire = dragon->fire;
    Ref<ParticleEmitter> goldFire = gold->fire;
    dragon->OnAttack(1, nullptr);
    gold->OnAttack(1, nullptr);
    // The checks fall on frames 3, 9, 15 and 33. The golden breath at frame 6 lies between the
    // first two, the other dragon's at frame 12 between the next two.
    StepSeconds(0.05);
    EXPECT_FALSE(Shown(fire));
    EXPECT_FALSE(Shown(goldFire));
    StepSeconds(0.1);
    EXPECT_FALSE(Shown(fire));
    EXPECT_TRUE(Shown(goldFire)) << "the golden dragon breathes at 0.1 s";
    StepSeconds(0.1);
    // Asserted, because an effect that was never shown would make the check for its end
    // meaningless.
    ASSERT_TRUE(Shown(fire)) << "the dragon at 0.2 s";
    StepSeconds(0.3);
    EXPECT_FALSE(fire) << "destroyed on arrival";
    EXPECT_FALSE(goldFire);
    (void)hero;
}

TEST_F(EnemySpecialTest, IceDragonThrowsTwoShardsAtItsHitWhetherItWinsOrLoses) {
    AddHero();
    auto* dragon = Add<EnemyIceDragon>(Occupant(OccupantClass::EnemyIceDragon));
    engine->StepFrames(2);
    // Counted after the start, so the dragon's own children are part of the baseline and only the
    // shards add to it.
    const size_t children = dragon->gameObject().ChildCount();
    dragon->OnAttack(1, nullptr);  // losing: no callback
    // Succeeds at the first frame with exactly two more children, so both shards must exist at the
    // same time.
    EXPECT_GT(StepUntil([&] { return dragon->gameObject().ChildCount() == children + 2; }, 1.5), 0);
    StepSeconds(0.4);
    EXPECT_EQ(dragon->gameObject().ChildCount(), children) << "both copies are destroyed on arrival";
}

TEST_F(EnemySpecialTest, JungAndUmibozuThrowOnlyWhileAlive) {
    AddHero();
    auto* jung = Add<EnemyJung>(Occupant(OccupantClass::EnemyJung), 170);
    auto* umibozu = Add<EnemyUmibozu>(Occupant(OccupantClass::EnemyUmibozu), 300);
    engine->StepFrames(2);
    Scene* scene = board->scene();
    // These throws are placed at the top of the scene rather than under the enemy, so roots are
    // counted here instead of children.
    auto roots = [&] { return scene->roots().size(); };
    const size_t before = roots();
    jung->OnAttack(1, nullptr);
    umibozu->OnAttack(1, nullptr);
    // 33 frames, then 39 after the next step: the water ball is due at frame 30 and the Jung's
    // effect at 36.
    StepSeconds(0.55);
    EXPECT_EQ(roots(), before + 1) << "the water ball at 0.5 s, at the top of the scene";
    StepSeconds(0.1);
    // At least two, because the effect may add more than one root.
    EXPECT_GE(roots(), before + 2) << "the Jung's effect at 0.6 s";

    auto* jung2 = Add<EnemyJung>(Occupant(OccupantClass::EnemyJung), 430);
    auto* umibozu2 = Add<EnemyUmibozu>(Occupant(OccupantClass::EnemyUmibozu), 560);
    // The new baseline must be taken in a quiet scene. A leftover effect that vanished during the
    // next second would lower the count and could hide a new throw.
    StepSeconds(5);  // earlier effects are gone by now
    const size_t quiet = roots();
    jung2->OnAttack(1, nullptr);
    umibozu2->OnAttack(1, nullptr);
    // 12 frames, so both die well before their timers at 30 and 36.
    StepSeconds(0.2);
    jung2->OnBeingAttacked();
    umibozu2->OnBeingAttacked();
    StepSeconds(1);
    EXPECT_EQ(roots(), quiet) << "killed before its timer: nothing thrown";
}

TEST_F(EnemySpecialTest, DragonHeadsStartTheirIdleThemselvesAtTheirOwnMoment) {
    std::vector<EnemyDragonHead*> heads;
    for (int i = 0; i < 4; ++i) heads.push_back(Add<EnemyDragonHead>(Occupant(OccupantClass::EnemyDragonHead), 170 + 130 * i));
    engine->StepFrames(1);
    for (auto* h : heads) EXPECT_EQ(Track0(h->Skeleton()), "") << "the figure starts without an animation";
    // -1 marks a head whose idle has not been seen yet, and it fails the lower bound below if it
    // stays.
    std::vector<int> firstIdle(heads.size(), -1);
    // 40 frames go beyond the 30 that make up 0.5 s, so a head that starts late is recorded and
    // reported by number.
    for (int frame = 1; frame <= 40; ++frame) {
        engine->StepFrames(1);
        for (size_t i = 0; i < heads.size(); ++i)
            if (firstIdle[i] < 0 && Track0(heads[i]->Skeleton()) == "Idle") firstIdle[i] = frame;
    }
    for (size_t i = 0; i < heads.size(); ++i) {
        EXPECT_GE(firstIdle[i], 1) << i;
        // 30 frames for 0.5 s, plus one because a timer takes effect on a whole frame.
        EXPECT_LE(firstIdle[i], 31) << "within 0.5 s of its start";
        EXPECT_TRUE(Track0Loops(heads[i]->Skeleton()));
    }
    // The set keeps distinct frame numbers only: four heads starting together would leave a single
    // entry.
    EXPECT_GT(std::set<int>(firstIdle.begin(), firstIdle.end()).size(), 1u) << "not all at the same moment";
}

TEST_F(EnemySpecialTest, DragonHeadDiesByTheHerosWeapon) {
    Player* hero = AddHero(ItemType::SwordBlood);
    auto* hanging = Add<EnemyDragonHead>(Occupant(OccupantClass::EnemyDragonHead), 170);
    // The head starts its idle at its own moment within 0.5 s, so 0.6 s makes sure it has begun
    // before the blow.
    StepSeconds(0.6);
    hanging->OnBeingAttacked();
    EXPECT_EQ(Track0(hanging->Skeleton()), "Die2");
    EXPECT_EQ(Played(SoundType::DragonDie), 1);
    EXPECT_EQ(QuestCount(DailyQuestType::DragonEnemy), 0) << "a head counts nothing";
    StepSeconds(3);
    EXPECT_FLOAT_EQ(hanging->Skeleton()->color().a, 1) << "killed by a sword it stays";

    // The same hero changes weapon between the two deaths, so the head must read it when it dies.
    // The first head is already dead and is not affected.
    hero->EquipType = ItemType::Axe;
    auto* fading = Add<EnemyDragonHead>(Occupant(OccupantClass::EnemyDragonHead), 300);
    StepSeconds(0.6);
    fading->OnBeingAttacked();
    EXPECT_EQ(Track0(fading->Skeleton()), "Die");
    // 1.8 s after the death the fade has not begun. The next steps reach 1.95 s, inside the fade
    // from 1.85 to 2.05 s, and 2.1 s, just after it.
    StepSeconds(1.8);
    EXPECT_FLOAT_EQ(fading->Skeleton()->color().a, 1);
    StepSeconds(0.15);
    EXPECT_GT(fading->Skeleton()->color().a, 0);
    EXPECT_LT(fading->Skeleton()->color().a, 1);
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(fading->Skeleton()->color().a, 0) << "faded out 1.85 s after its death, in 0.2 s";
}

TEST_F(EnemySpecialTest, DragonHeadBreathesFromHalfASecondAndItsDeathPutsTheFireOut) {
    AddHero();
    auto* early = Add<EnemyDragonHead>(Occupant(OccupantClass::EnemyDragonHead), 170);
    auto* late = Add<EnemyDragonHead>(Occupant(OccupantClass::EnemyDragonHead), 300);
    StepSeconds(0.6);
    early->OnAttack(1, nullptr);
    late->OnAttack(1, nullptr);
    // The early head dies 0.3 s into its attack, before its breath is due at 0.5 s. By the next
    // check, at 0.6 s, only the other one may breathe.
    StepSeconds(0.3);
    early->OnBeingAttacked();  // within 0.5 s of its attack
    StepSeconds(0.3);
    EXPECT_FALSE(Shown(early->fire)) << "no breath after an early death";
    EXPECT_TRUE(Shown(late->fire));
    late->OnBeingAttacked();
    // The effect still exists and is only switched off, so it can be reached through the
    // reference.
    EXPECT_FALSE(late->fire->gameObject().activeSelf()) << "hidden at once";

    auto* breathing = Add<EnemyDragonHead>(Occupant(OccupantClass::EnemyDragonHead), 430);
    StepSeconds(0.6);
    breathing->OnAttack(1, nullptr);
    StepSeconds(0.6);
    EXPECT_TRUE(Shown(breathing->fire));
    // The breath runs from 0.5 to 2.7 s after the attack. The checks at 0.6, 2.6 and 2.9 s fall
    // inside it, just before its end and after it.
    StepSeconds(2.0);
    EXPECT_TRUE(breathing->fire->gameObject().activeSelf());
    StepSeconds(0.3);
    EXPECT_FALSE(breathing->fire->gameObject().activeSelf()) << "2.2 s of breath";
}

TEST_F(EnemySpecialTest, KrakenTentaclesDieInListOrderWhateverOrderTheKrakenDie) {
    // Created before the Kraken, because the body hands its tentacles to the controller when it
    // starts.
    auto* gc = GameObject::Create("GameController")->AddComponent<GameController>();
    LevelOccupant body = Occupant(OccupantClass::EnemyKraken1, 50);
    body.tentacles = 3;
    auto* kraken1 = Add<EnemyKraken1>(body, 170);
    std::vector<EnemyKraken*> plain;
    for (int i = 0; i < 3; ++i) plain.push_back(Add<EnemyKraken>(Occupant(OccupantClass::EnemyKraken), 300 + 130 * i));
    engine->StepFrames(2);
    // Fatal, because the code below indexes three tentacles.
    ASSERT_EQ(kraken1->Kraken0s.size(), 3u);
    ASSERT_EQ(gc->Kraken0s.size(), 3u) << "the body hands its tentacles over when it starts";
    std::vector<SkeletonComponent*> tentacles;
    // Taken from the body's own list while it is complete, so the figures can still be watched
    // after the controller's list has been emptied.
    for (auto& t : kraken1->Kraken0s) tentacles.push_back(t->GetComponent<SkeletonGraphic>());
    for (auto* t : tentacles) EXPECT_EQ(Track0(t), "Idle");

    // Taken after the start, so the start cue of the body is not counted as a death sound.
    const int cues = TotalPlayed();
    // The Kraken die in the order 2, 0, 1 while the tentacles must fall in the order 0, 1, 2: each
    // death takes the first one left in the controller's list.
    plain[2]->OnBeingAttacked();
    EXPECT_EQ(Track0(tentacles[0]), "Die");
    EXPECT_EQ(Track0(tentacles[1]), "Idle");
    plain[0]->OnBeingAttacked();
    EXPECT_EQ(Track0(tentacles[1]), "Die");
    EXPECT_EQ(Track0(tentacles[2]), "Idle");
    plain[1]->OnBeingAttacked();
    EXPECT_EQ(Track0(tentacles[2]), "Die");
    EXPECT_TRUE(gc->Kraken0s.empty());
    EXPECT_EQ(TotalPlayed(), cues) << "plain Kraken die silently";
    for (auto* k : plain) EXPECT_EQ(Track0(k->Skeleton()), "Die");
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// An empty subclass gives these tests a suite name of their own on the same fixture.
class ArrowHandleTest : public testing::OccupantTest {};

TEST_F(ArrowHandleTest, CallsBackOnlyForALivingHeroTaggedPlayer) {
    GameObject* heroObject = room->CreateChild("Hero");
    auto* hero = heroObject->AddComponent<Player>();
    // The tag and collider are on a child while Player is on its parent, so the arrow has to find
    // the hero from the object it touched.
    GameObject* body = heroObject->CreateChild("Body");
    body->tag = "Player";
    auto* heroCollider = body->AddComponent<BoxCollider2D>();
    GameObject* enemyObject = room->CreateChild("Enemy");
    enemyObject->tag = "Enemy";
    auto* enemyCollider = enemyObject->AddComponent<BoxCollider2D>();
    GameObject* untagged = room->CreateChild("Wall");
    auto* wallCollider = untagged->AddComponent<BoxCollider2D>();

    GameObject* arrowObject = room->CreateChild("Arrow");
    auto* arrow = arrowObject->AddComponent<ArrowHandle>();
    std::vector<GameObject*> hits;
    // The handler is called directly, without a physics step. Before Initialize there is no
    // callback to run, and the call must simply return.
    arrow->OnTriggerEnter2D(*heroCollider);  // not initialised: nothing
    arrow->Initialize([&](GameObject& projectile) { hits.push_back(&projectile); });
    arrow->OnTriggerEnter2D(*enemyCollider);
    arrow->OnTriggerEnter2D(*wallCollider);
    EXPECT_TRUE(hits.empty());
    arrow->OnTriggerEnter2D(*heroCollider);
    ASSERT_EQ(hits.size(), 1u);
    // The callback receives the arrow, not the hero that was struck.
    EXPECT_EQ(hits[0], arrowObject);
    // Only the state changes, while tag and collider stay as they were, so the refusal below must
    // come from the state.
    hero->SetState(EUnitState::Invalid);
    arrow->OnTriggerEnter2D(*heroCollider);
    EXPECT_EQ(hits.size(), 1u) << "a dead hero is not hit";
}

}  // namespace
}  // namespace lf
