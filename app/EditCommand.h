#pragma once

#include <cstdio>

namespace lf {

struct CommandLine;

// `lanternfall edit [LEVEL|FILE]`: opens the level (a number is the shipped
// asset; a path that does not exist yet is a new level saved there) in the
// editor scene, then the game runs as usual with `--scene EditorScene`.
// Rewrites `cl` for that run; returns 0, or 2 with the reason on `err`.
int PrepareEditCommand(CommandLine& cl, std::FILE* err = stderr);

}  // namespace lf
