/*
 * Defines one constant record for each enemy kind listed here. The values are positional, in the
 * field order of EnemyKindInfo, so a field added in the middle of that struct shifts the meaning
 * of every row. An empty {} means no cue or no counter, and move is left at its default "Run"
 * unless a row ends with its own value.
 */
#include "game/units/Enemies.h"

namespace lf {

namespace {
using S = SoundType;
using DQ = DailyQuestType;
using Ach = AchievementType;
// Gives the bare true of randomDeathCue a readable name; the rows that use it leave deathCue
// empty.
constexpr bool kRandom = true;
}  // namespace

// Name, start cue, attack and cue, idle, death and cue (or random), counters.
const EnemyKindInfo EnemyBear::kInfo{OccupantClass::EnemyBear, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, DQ::BearEnemy, Ach::BearEnemy};
// The two empty values at the end mean that this death raises neither a daily quest nor an
// achievement, though the cues are the bear's.
const EnemyKindInfo EnemyBunyip::kInfo{OccupantClass::EnemyBunyip, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyDemon::kInfo{OccupantClass::EnemyDemon, {}, "Attack", S::DemonAttack, "Idle", "Die", {}, kRandom, DQ::DemonEnemy, Ach::DemonEnemy};
// The names are case-sensitive, so the lower-case spelling has to stay.
const EnemyKindInfo EnemyDragon::kInfo{OccupantClass::EnemyDragon, S::DragonStart, "attack", S::DemonAttack, "idle", "die", S::DragonDie, false, DQ::DragonEnemy, Ach::DragonEnemy};
// Counts for a daily quest of its own and not for DragonEnemy, and has no achievement.
const EnemyKindInfo EnemyDragonGold::kInfo{OccupantClass::EnemyDragonGold, {}, "Attack2", S::DragonGoldAttack, "Idle2", "Die2", S::DragonGoldDie, false, DQ::DragonGold, {}};
// "Die" or "Die2" by the hero's weapon (EnemyDragonHead::PlayDead).
const EnemyKindInfo EnemyDragonHead::kInfo{OccupantClass::EnemyDragonHead, S::DragonStart, "Attack", S::DemonAttack, "Idle", "Die", S::DragonDie, false, {}, {}};
const EnemyKindInfo EnemyFire::kInfo{OccupantClass::EnemyFire, S::BearStart, "Attack2", S::FireAttack, "Idle2", "Die2", S::FireDie, false, DQ::Fire, {}};
// The closing nullptr replaces the default "Run", in step with the empty PLayMove of EnemyGhost.
const EnemyKindInfo EnemyGhost::kInfo{OccupantClass::EnemyGhost, {}, "Attack", S::EnemyHit, "Idle", "Die", {}, kRandom, DQ::GhostEnemy, Ach::GhostEnemy, nullptr};
// The two kinds that take power from the hero, this one and EnemyKappa, have a death cue of their
// own and raise no counter.
const EnemyKindInfo EnemyGoblin::kInfo{OccupantClass::EnemyGoblin, {}, "Attack", S::DemonAttack, "Idle", "Die", S::EnemyGoblinDie, false, {}, {}};
// Shares both NormalEnemy counters with EnemyMelee.
const EnemyKindInfo EnemyHorn::kInfo{OccupantClass::EnemyHorn, {}, "Attack", S::EnemyShoot, "Idle", "Die", {}, kRandom, DQ::NormalEnemy, Ach::NormalEnemy};
const EnemyKindInfo EnemyIceDragon::kInfo{OccupantClass::EnemyIceDragon, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
// EnemyJung::PlayDead names BearDie itself, so a new death cue needs a change there as well.
const EnemyKindInfo EnemyJung::kInfo{OccupantClass::EnemyJung, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyKappa::kInfo{OccupantClass::EnemyKappa, {}, "Attack", S::DemonAttack, "Idle", "Die", S::KappaDie, false, {}, {}};
// No cues at all: with randomDeathCue false, the empty deathCue means silence and not a random
// sound. EnemyKraken::PlayDead plays no cue either.
const EnemyKindInfo EnemyKraken::kInfo{OccupantClass::EnemyKraken, {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}};
// The only Kraken row with cues.
const EnemyKindInfo EnemyKraken1::kInfo{OccupantClass::EnemyKraken1, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyKraken2::kInfo{OccupantClass::EnemyKraken2, {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}};
const EnemyKindInfo EnemyKraken3::kInfo{OccupantClass::EnemyKraken3, {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}};
const EnemyKindInfo EnemyKraken4::kInfo{OccupantClass::EnemyKraken4, {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}};
const EnemyKindInfo EnemyKraken5::kInfo{OccupantClass::EnemyKraken5, {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}};
const EnemyKindInfo EnemyKraken6::kInfo{OccupantClass::EnemyKraken6, {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}};
// Unarmed variant; the armed one is EnemyMelee::PlayAttack's.
const EnemyKindInfo EnemyMelee::kInfo{OccupantClass::EnemyMelee, {}, "Attack", S::EnemyShoot, "Idle", "Die", {}, kRandom, DQ::NormalEnemy, Ach::NormalEnemy};
const EnemyKindInfo EnemyPoisonSnake::kInfo{OccupantClass::EnemyPoisonSnake, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyPoliceStick::kInfo{OccupantClass::EnemyPoliceStick, S::BearStart, "Attack2", S::PoliceStickAttack, "Idle2", "Die2", S::PoliceStickDie, false, DQ::PoliceStick, {}};
// Raises the same daily quest as EnemyHorn and EnemyMelee, but not their achievement.
const EnemyKindInfo EnemyRange::kInfo{OccupantClass::EnemyRange, {}, "AttackArchery", S::EnemyShoot, "Idle", "Die", {}, kRandom, DQ::NormalEnemy, {}};
const EnemyKindInfo EnemySpider::kInfo{OccupantClass::EnemySpider, S::BearStart, "Attack", S::SpiderAttack, "Idle", "Die", S::SpiderDie, false, DQ::Spider, {}};
// Same cues and daily quest as EnemySpider, with the "2" animations. The class is a plain kind,
// without the web and hit timers of EnemySpider.
const EnemyKindInfo EnemySpider2::kInfo{OccupantClass::EnemySpider2, S::BearStart, "Attack2", S::SpiderAttack, "Idle2", "Die2", S::SpiderDie, false, DQ::Spider, {}};
// EnemyUmibozu::PlayDead also names BearDie itself, so the two have to be changed together.
const EnemyKindInfo EnemyUmibozu::kInfo{OccupantClass::EnemyUmibozu, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyWendigo::kInfo{OccupantClass::EnemyWendigo, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyWolf::kInfo{OccupantClass::EnemyWolf, {}, "Attack", S::EnemyBite, "Idle", "Die", S::EnemyDogDie, false, DQ::WolfEnemy, Ach::WolfEnemy};
// Counts as a wolf in both counters, not as a ghost.
const EnemyKindInfo EnemyWolfGhost::kInfo{OccupantClass::EnemyWolfGhost, {}, "Attack", S::EnemyBite, "Idle", "Die", S::EnemyDogDie, false, DQ::WolfEnemy, Ach::WolfEnemy};
const EnemyKindInfo EnemyYeti::kInfo{OccupantClass::EnemyYeti, S::BearStart, "Attack", S::YetiAttack, "Idle", "Die", S::YetiDie, false, DQ::Yeti, {}};

}  // namespace lf
