#pragma once

#include <string>
#include <vector>

namespace lf {

// The whole command line of the game binary: playing, scripted play, the
// store and the solver. Returns the process exit status (2 for bad arguments).
int RunCli(const std::vector<std::string>& args);

}  // namespace lf
