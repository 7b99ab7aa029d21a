#pragma once

#include <cstdio>

namespace lf {

struct CommandLine;

// `lanternfall play LEVEL [STEP ...] [--data-dir DIR] [--seed N]`: plays a
// level headlessly through the real input path and prints the JSON report on
// `out`. LEVEL is a level number (assets/levels/Level<N>.json) or a level file;
// a STEP is drag:R or tap:R (room R of the current visit tower, from 0). Runs
// stop at the first refused step. Exit status 0 when the run completed, 2 for
// bad arguments or a level that cannot be loaded (the reason on `err`).
int RunPlayCommand(const CommandLine& cl, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace lf
