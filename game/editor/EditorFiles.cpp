/*
 * Resolves a level name to a path, loads through LoadLevelFile, and saves in a fixed order: write
 * the text in memory, parse it back, check the target, fill a neighbouring file, rename it over
 * the target, then compare what is on disk.
 */
#include "game/editor/EditorFiles.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/AssetLocation.h"
#include "game/editor/LevelWriter.h"

namespace lf {

std::string EditorFiles::PathOf(const std::string& levelOrPath) {
    int n = 0;
    auto [p, ec] = std::from_chars(levelOrPath.data(), levelOrPath.data() + levelOrPath.size(), n);
    // The whole string must be a number of at least 1: "7" gives the asset path, while "7.json",
    // "0" and a number too large for int are used as paths unchanged.
    if (ec == std::errc{} && p == levelOrPath.data() + levelOrPath.size() && n >= 1)
        return AssetLocation::Dir() + "/levels/" + LevelFileName(n);
    return levelOrPath;
}

std::optional<LevelFile> EditorFiles::Open(const std::string& levelOrPath, std::string& error) {
    return LoadLevelFile(PathOf(levelOrPath), error);
}

bool EditorFiles::Save(const LevelFile& level, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    const std::string text = LevelWriter::Write(level);
    std::string why;
    if (!ParseLevelFile(text, path, why)) {
        error = "not saved: the level does not load yet (" + why + ")";
        return false;
    }
    std::error_code ec;
    if (fs::exists(path, ec)) {
        std::string existing;
        if (!fs::is_regular_file(path, ec) || !LoadLevelFile(path, existing)) {
            error = "not saved: " + path + " is there already and is not a level file this game reads back; "
                    "it is left as it is";
            return false;
        }
    }
    const std::string temp = path + ".saving";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = "not saved: cannot write " + temp;
            fs::remove(temp, ec);
            return false;
        }
    }
    // The inner block has closed the stream by now, so the complete file is what gets renamed.
    fs::rename(temp, path, ec);
    if (ec) {
        error = "not saved: cannot replace " + path + " (" + ec.message() + ")";
        fs::remove(temp, ec);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream back;
    back << in.rdbuf();
    // The target is already replaced here, so this false, unlike the earlier ones, leaves the new
    // file in place.
    if (back.str() != text) {
        error = "saved, but " + path + " does not read back as written";
        return false;
    }
    return true;
}

}  // namespace lf
