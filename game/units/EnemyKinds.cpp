#include "game/units/Enemies.h"

namespace lf {

namespace {
using S = SoundType;
using DQ = DailyQuestType;
using Ach = AchievementType;
constexpr bool kRandom = true;
}  // namespace

// Name, start cue, attack and cue, idle, death and cue (or random), counters.
const EnemyKindInfo EnemyBear::kInfo{"EnemyBear", S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, DQ::BearEnemy, Ach::BearEnemy};
const EnemyKindInfo EnemyBunyip::kInfo{"EnemyBunyip", S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyDemon::kInfo{"EnemyDemon", {}, "Attack", S::DemonAttack, "Idle", "Die", {}, kRandom, DQ::DemonEnemy, Ach::DemonEnemy};
const EnemyKindInfo EnemyDragon::kInfo{"EnemyDragon", S::DragonStart, "attack", S::DemonAttack, "idle", "die", S::DragonDie, false, DQ::DragonEnemy, Ach::DragonEnemy};
const EnemyKindInfo EnemyDragonGold::kInfo{"EnemyDragonGold", {}, "Attack2", S::DragonGoldAttack, "Idle2", "Die2", S::DragonGoldDie, false, DQ::DragonGold, {}};
// "Die" or "Die2" by the hero's weapon (EnemyDragonHead::PlayDead).
const EnemyKindInfo EnemyDragonHead::kInfo{"EnemyDragonHead", S::DragonStart, "Attack", S::DemonAttack, "Idle", "Die", S::DragonDie, false, {}, {}};
const EnemyKindInfo EnemyFire::kInfo{"EnemyFire", S::BearStart, "Attack2", S::FireAttack, "Idle2", "Die2", S::FireDie, false, DQ::Fire, {}};
const EnemyKindInfo EnemyGhost::kInfo{"EnemyGhost", {}, "Attack", S::EnemyHit, "Idle", "Die", {}, kRandom, DQ::GhostEnemy, Ach::GhostEnemy, nullptr};
const EnemyKindInfo EnemyGoblin::kInfo{"EnemyGoblin", {}, "Attack", S::DemonAttack, "Idle", "Die", S::EnemyGoblinDie, false, {}, {}};
const EnemyKindInfo EnemyHorn::kInfo{"EnemyHorn", {}, "Attack", S::EnemyShoot, "Idle", "Die", {}, kRandom, DQ::NormalEnemy, Ach::NormalEnemy};
const EnemyKindInfo EnemyIceDragon::kInfo{"EnemyIceDragon", S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyJung::kInfo{"EnemyJung", S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyKappa::kInfo{"EnemyKappa", {}, "Attack", S::DemonAttack, "Idle", "Die", S::KappaDie, false, {}, {}};
const EnemyKindInfo EnemyKraken::kInfo{"EnemyKraken", {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}};
const EnemyKindInfo EnemyKraken1::kInfo{"EnemyKraken1", S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyKraken2::kInfo{"EnemyKraken2", {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}};
const EnemyKindInfo EnemyKraken3::kInfo{"EnemyKraken3", {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}};
const EnemyKindInfo EnemyKraken4::kInfo{"EnemyKraken4", {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}};
const EnemyKindInfo EnemyKraken5::kInfo{"EnemyKraken5", {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}};
const EnemyKindInfo EnemyKraken6::kInfo{"EnemyKraken6", {}, "Attack", {}, "Idle", "Die", {}, false, {}, {}};
// Unarmed variant; the armed one is EnemyMelee::PlayAttack's.
const EnemyKindInfo EnemyMelee::kInfo{"EnemyMelee", {}, "Attack", S::EnemyShoot, "Idle", "Die", {}, kRandom, DQ::NormalEnemy, Ach::NormalEnemy};
const EnemyKindInfo EnemyPoisonSnake::kInfo{"EnemyPoisonSnake", S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyPoliceStick::kInfo{"EnemyPoliceStick", S::BearStart, "Attack2", S::PoliceStickAttack, "Idle2", "Die2", S::PoliceStickDie, false, DQ::PoliceStick, {}};
const EnemyKindInfo EnemyRange::kInfo{"EnemyRange", {}, "AttackArchery", S::EnemyShoot, "Idle", "Die", {}, kRandom, DQ::NormalEnemy, {}};
const EnemyKindInfo EnemySpider::kInfo{"EnemySpider", S::BearStart, "Attack", S::SpiderAttack, "Idle", "Die", S::SpiderDie, false, DQ::Spider, {}};
const EnemyKindInfo EnemySpider2::kInfo{"EnemySpider2", S::BearStart, "Attack2", S::SpiderAttack, "Idle2", "Die2", S::SpiderDie, false, DQ::Spider, {}};
const EnemyKindInfo EnemyUmibozu::kInfo{"EnemyUmibozu", S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyWendigo::kInfo{"EnemyWendigo", S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, false, {}, {}};
const EnemyKindInfo EnemyWolf::kInfo{"EnemyWolf", {}, "Attack", S::EnemyBite, "Idle", "Die", S::EnemyDogDie, false, DQ::WolfEnemy, Ach::WolfEnemy};
const EnemyKindInfo EnemyWolfGhost::kInfo{"EnemyWolfGhost", {}, "Attack", S::EnemyBite, "Idle", "Die", S::EnemyDogDie, false, DQ::WolfEnemy, Ach::WolfEnemy};
const EnemyKindInfo EnemyYeti::kInfo{"EnemyYeti", S::BearStart, "Attack", S::YetiAttack, "Idle", "Die", S::YetiDie, false, DQ::Yeti, {}};

}  // namespace lf
