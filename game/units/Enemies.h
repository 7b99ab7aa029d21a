#pragma once

// Every enemy kind.
#include "game/units/Enemy.h"
#include "game/units/EnemyDragon.h"
#include "game/units/EnemyDragonGold.h"
#include "game/units/EnemyDragonHead.h"
#include "game/units/EnemyGhost.h"
#include "game/units/EnemyGoblin.h"
#include "game/units/EnemyIceDragon.h"
#include "game/units/EnemyJung.h"
#include "game/units/EnemyKinds.h"
#include "game/units/EnemyKraken.h"
#include "game/units/EnemyKraken1.h"
#include "game/units/EnemyMelee.h"
#include "game/units/EnemyPoisonSnake.h"
#include "game/units/EnemySpider.h"
#include "game/units/EnemyUmibozu.h"
