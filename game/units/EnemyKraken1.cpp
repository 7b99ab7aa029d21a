/*
 * Supplies the tentacle list that each EnemyKraken death later shortens.
 */
#include "game/units/EnemyKraken1.h"

#include "game/units/EnemyBoard.h"

namespace lf {

void EnemyKraken1::BeforeStartCue() { EnemyBoard::SetKraken0s(Kraken0s); }

}  // namespace lf
