/*
 * Solves levels from the command line. Each argument is expanded to file paths, and each file is
 * loaded, solved and printed before the next is read. An unreadable level is reported and skipped,
 * so the others still get their line, and the exit status alone remembers it.
 */
#include "app/SolveCommand.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "engine/base/AssetLocation.h"
#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace lf {

namespace {

// Accepts 0, but no sign, no trailing text and no empty string, so both halves of a range must be
// plain numbers.
std::optional<int> Number(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

std::string AssetPath(int number) { return AssetLocation::Dir() + "/levels/" + LevelFileName(number); }

// The files a LEVEL argument stands for; empty when it names none.
std::vector<std::string> Expand(const std::string& arg) {
    if (auto n = Number(arg)) return {AssetPath(*n)};
    // An existing file with a dash in its name wins over a range.
    if (const auto dash = arg.find('-'); dash != std::string::npos && !std::filesystem::exists(arg)) {
        auto a = Number(std::string_view(arg).substr(0, dash));
        auto b = Number(std::string_view(arg).substr(dash + 1));
        // "3-5" gives three paths. "5-3", or a span of 100000 or more, is not expanded and is
        // taken as a file name.
        if (a && b && *a <= *b && *b - *a < 100000) {
            std::vector<std::string> files;
            for (int i = *a; i <= *b; ++i) files.push_back(AssetPath(i));
            return files;
        }
    }
    return {arg};
}

}  // namespace

int RunSolveCommand(const std::vector<std::string>& levels, std::FILE* out, std::FILE* err) {
    if (levels.empty()) {
        std::fputs("lanternfall solve: name at least one level (a number, a range A-B or a file)\n", err);
        return 2;
    }
    bool allRead = true;
    for (const std::string& arg : levels) {
        for (const std::string& file : Expand(arg)) {
            std::string error;
            auto level = LoadLevelFile(file, error);
            if (!level) {
                std::fprintf(err, "lanternfall solve: %s\n", error.c_str());
                allRead = false;
                continue;
            }
            const SolveResult result = Solve(*level);
            std::fprintf(out, "%s\n", SolveReportJson(*level, result).c_str());
            // Flushed per level, so a reader on a pipe gets each result before the next solve
            // starts.
            std::fflush(out);
        }
    }
    return allRead ? 0 : 2;
}

}  // namespace lf
