#pragma once

#include <optional>
#include <string>

#include "game/board/LevelFile.h"

namespace lf {

// Opening and saving level files for the editor.
struct EditorFiles {
    // A level number ("7": the shipped asset) or a path; nullopt with the loader's message.
    static std::optional<LevelFile> Open(const std::string& levelOrPath, std::string& error);
    // The path a level number or a path names.
    static std::string PathOf(const std::string& levelOrPath);
    // Writes the level's text to `path` when the loader reads the text back as a
    // level, and refuses (false, with why) when it does not, or when `path`
    // holds a file this game cannot read back as a level (it is not ours to
    // overwrite). The file is replaced whole, never left half written.
    static bool Save(const LevelFile& level, const std::string& path, std::string& error);
};

}  // namespace lf
