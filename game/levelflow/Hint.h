#pragma once

#include <optional>
#include <string>

#include "game/board/Solver.h"

namespace lf {

class GameController;
class LevelMap;
class Player;
struct LevelFile;

// The live board in the solver's terms: which occupants the level file placed
// are out of play, which visit rooms are gone, where the hero stands, his power
// and his key. Asked while the hero waits for a drag.
BoardState LiveBoardState(LevelMap& map, const LevelFile& level, const Player* hero);

// The move of a shortest win from the live board ("drag:R", R the slot in the
// current visit tower); nullopt when no board stands or it can no longer be won.
std::optional<std::string> LiveHint(GameController& gc);

}  // namespace lf
