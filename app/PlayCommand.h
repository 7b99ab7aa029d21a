#pragma once

#include <cstdio>

namespace lf {

struct CommandLine;

// `lanternfall play LEVEL [STEP ...] [--continue] [--data-dir DIR] [--seed N]`:
// plays a level headlessly in the game scene, as a player meets it (fades,
// opening pans, popups), through the real input path, and prints the JSON
// report on `out`, with the coin total after the win popup paid and the
// level-selection keys after the run. LEVEL is a level number (the game loads
// that asset through its level selection) or a level file (installed as
// given); a STEP is drag:R or tap:R (room R of the current visit tower, from
// 0). Runs stop at the first refused step. --continue then presses the win
// popup's continue (or the lose popup's replay). Exit status 0 when the run
// completed, 2 for bad arguments or a level that cannot be loaded.
int RunPlayCommand(const CommandLine& cl, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace lf
