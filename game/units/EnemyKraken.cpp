/*
 * Drops one tentacle through EnemyBoard, then plays its own death.
 */
#include "game/units/EnemyKraken.h"

#include "game/units/EnemyBoard.h"

namespace lf {

void EnemyKraken::PlayDead() {
    EnemyBoard::RemoveKraken0();
    Play(Info().die, false);
}

}  // namespace lf
