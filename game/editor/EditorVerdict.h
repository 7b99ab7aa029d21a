#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace lf {

// What the editor tells the designer about the level as it stands: whether
// the loader reads it (and if not, the loader's own message and the room or
// occupant it points at), then what the solver finds, the design rules it
// breaks, and whether the board fits the game's screen.
struct EditorVerdict {
    std::string text;                 // the level file as it would be saved
    bool readable = false;            // the loader accepts the text
    std::string error;                // the loader's message when it does not
    // Where the message points: tower (-1 home, -2 the level itself), room, occupant (-1: none).
    OccupantPlace errorPlace{-2, -1, -1};
    SolveResult solve;                // meaningful when readable
    std::vector<std::string> design;  // design rules broken (the level still loads)
    bool fits = true;
    std::string fitNote;              // why not, when it does not fit
    double seconds = 0;               // time the verdict took

    // The place a field path ("visitTowers[0].rooms[2].occupants[1].power") names.
    static OccupantPlace PlaceOf(const std::string& path);
    // The summary lines the editor shows.
    std::vector<std::string> Lines() const;
    // Playable: readable and winnable, the only state a level is saved as a level to play.
    bool Playable() const { return readable && solve.winnable; }
};

// Reads the written text back through the loader, solves it and checks it.
// `sourceName` stands for the file in messages.
EditorVerdict ComputeVerdict(const LevelFile& document, const std::string& sourceName,
                             const SolveOptions& options = {});

// Whether the board of a level fits the game's screen with readable labels,
// by the rule the game's camera and level checks use (BoardFit::CheckLevel).
// Empty when it fits, else the reason, naming the tower.
std::string BoardFitProblem(const LevelFile& level);

}  // namespace lf
