#pragma once

#include <cstdio>

namespace lf {

struct CommandLine;

// `lanternfall campaign COUNT [--data-dir DIR] [--seed N]`: plays COUNT
// levels in a row through the game scene from the store's present state, each
// with the solver's shortest winning order, pressing the win popup's continue
// after each, and prints one JSON line per level. Exit status 0 when every
// level was won, 1 when one was not (its line is the last), 2 for bad arguments.
int RunCampaignCommand(const CommandLine& cl, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace lf
