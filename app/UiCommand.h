#pragma once

#include <cstdio>

namespace lf {

struct CommandLine;

// `lanternfall ui [STEP ...] [--scene NAME] [--data-dir DIR] [--seed N] [--clock TIME]`:
// drives the screens headlessly through the real input path (clicks, keys,
// text, waits, the game's moves) and prints one JSON report of what the screen
// shows then. Exit status 0 when the run completed, 2 for bad arguments.
int RunUiCommand(const CommandLine& cl, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace lf
