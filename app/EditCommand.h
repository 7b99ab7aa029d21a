#pragma once

#include <cstdio>
#include <string>

namespace lf {

struct CommandLine;

// `lanternfall edit [LEVEL|FILE]`: opens the level (a number is the shipped
// asset; a path that does not exist yet is a new level saved there) in the
// editor scene, then the game runs as usual with `--scene EditorScene`.
// Rewrites `cl` for that run; returns 0, or 2 with the reason on `err`.
int PrepareEditCommand(CommandLine& cl, std::FILE* err = stderr);

// Puts the editor's session on this level or file (a path that does not
// exist yet is a new level saved there), as `edit` does before its scene
// loads. False, with the loader's message, for a file it cannot read.
bool OpenEditorSession(const std::string& levelOrPath, std::string& error);

}  // namespace lf
