#pragma once

#include "game/units/Enemy.h"

namespace lf {

// The enemy kinds whose behaviour is the shared one with their own names,
// cues and counters. The kinds with extras have headers of their own
// (EnemyDragon.h, EnemyGhost.h, ...); Enemies.h includes them all.
// Their names, cues and counters are the content catalog's (content.json).
#define LF_ENEMY_KIND(Name)                     \
    class Name : public Enemy {                 \
    public:                                     \
        Name() : Enemy(OccupantClass::Name) {}  \
    };

LF_ENEMY_KIND(EnemyBear)
LF_ENEMY_KIND(EnemyBunyip)
LF_ENEMY_KIND(EnemyDemon)
LF_ENEMY_KIND(EnemyFire)
LF_ENEMY_KIND(EnemyHorn)
LF_ENEMY_KIND(EnemyKraken2)
LF_ENEMY_KIND(EnemyKraken3)
LF_ENEMY_KIND(EnemyKraken4)
LF_ENEMY_KIND(EnemyKraken5)
LF_ENEMY_KIND(EnemyKraken6)
LF_ENEMY_KIND(EnemyPoliceStick)
LF_ENEMY_KIND(EnemyRange)
LF_ENEMY_KIND(EnemySpider2)
LF_ENEMY_KIND(EnemyWendigo)
LF_ENEMY_KIND(EnemyWolf)
LF_ENEMY_KIND(EnemyWolfGhost)
LF_ENEMY_KIND(EnemyYeti)

#undef LF_ENEMY_KIND

// Takes power from the hero instead of giving it; its label shows "-N".
class EnemyKappa : public Enemy {
public:
    EnemyKappa() : Enemy(OccupantClass::EnemyKappa) {}
};

}  // namespace lf
