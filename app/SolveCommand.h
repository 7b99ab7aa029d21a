#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace lf {

// `lanternfall solve LEVEL...`: one JSON line per level on `out`, problems on
// `err`. A LEVEL is a level number (assets/levels/Level<N>.json), a range of
// numbers "A-B", or a path to a level file. Returns 0 when every level was
// read, 2 otherwise.
int RunSolveCommand(const std::vector<std::string>& levels, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace lf
