#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace lf {

// `catalogs check` loads every catalog of the asset folder (assets/catalogs)
// and every term table (assets/loc) the way the game does at start, and prints
// one line per fault, each naming the file and the field. Exit status 0 when
// everything loads, 1 when something does not, 2 for bad arguments.
int RunCatalogsCommand(const std::vector<std::string>& args, std::FILE* out = stdout, std::FILE* err = stderr);

// The same check without printing: the faults, empty when the game can start. With
// `keepForGame`, a clean check leaves its work to the start that follows: the term tables
// stay loaded and set up, and the catalog holder's load takes the checked catalogs.
std::vector<std::string> CheckGameData(bool keepForGame = false);

}  // namespace lf
