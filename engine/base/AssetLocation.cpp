/*
 * Keeps two process-wide folder paths and chooses them from a fixed order of candidates. Locate
 * tests a candidate with IsAssetDir, and GeneratedFor then finds the clips that go with a chosen
 * folder before Set stores both. Until that happens the getters give the build's own folders. They
 * return references to the shared strings, which no lock guards, so Set must not run while another
 * thread reads them.
 */
#include "engine/base/AssetLocation.h"

#include <cstdlib>
#include <filesystem>

namespace lf {

namespace {
namespace fs = std::filesystem;

// A static inside a function is built on first use, so the path is ready even for code that runs
// during static initialisation.
std::string& DirStorage() {
    static std::string dir = LF_ASSET_DIR;
    return dir;
}
std::string& GeneratedStorage() {
    static std::string dir = LF_GENERATED_ASSET_DIR;
    return dir;
}

// The build's rendered clips when they are there (a source-tree folder named explicitly holds only
// the recipes), else the folder itself (an installed tree holds both).
std::string GeneratedFor(const std::string& dir) {
    // With an error code, is_directory answers false for a missing folder instead of throwing.
    std::error_code ec;
    if (fs::is_directory(fs::path(dir) / "sounds", ec)) {
        // One .wav directly in sounds is enough; subfolders are not searched.
        for (const auto& e : fs::directory_iterator(fs::path(dir) / "sounds", ec))
            if (e.path().extension() == ".wav") return dir;
    }
    if (fs::is_directory(LF_GENERATED_ASSET_DIR, ec)) return LF_GENERATED_ASSET_DIR;
    return dir;
}
}  // namespace

const std::string& AssetLocation::Dir() { return DirStorage(); }
const std::string& AssetLocation::GeneratedDir() { return GeneratedStorage(); }

void AssetLocation::Set(std::string dir, std::string generatedDir) {
    DirStorage() = std::move(dir);
    GeneratedStorage() = std::move(generatedDir);
}

bool AssetLocation::IsAssetDir(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_regular_file(fs::path(dir) / "catalogs" / "config.json", ec);
}

std::string AssetLocation::ExecutablePath() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

bool AssetLocation::Locate(const std::string& explicitDir, const std::string& exe, std::string& error) {
    auto take = [](const fs::path& dir) {
        std::error_code ec;
        // Makes the path absolute and resolves its "..", so /opt/bin/../share/lanternfall is
        // stored as /opt/share/lanternfall when no links are involved, and a later change of
        // working directory does not matter. If this fails the path is kept as given.
        fs::path abs = fs::weakly_canonical(dir, ec);
        const std::string d = (ec ? dir : abs).string();
        Set(d, GeneratedFor(d));
        return true;
    };
    // An explicit choice is never second-guessed: a wrong one is an error, not a silent fallback.
    if (!explicitDir.empty()) {
        if (IsAssetDir(explicitDir)) return take(explicitDir);
        error = "--assets " + explicitDir + " holds no game assets (no catalogs/config.json)";
        return false;
    }
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("LANTERNFALL_ASSETS"); env && *env) {
        if (IsAssetDir(env)) return take(env);
        error = std::string("LANTERNFALL_ASSETS=") + env + " holds no game assets (no catalogs/config.json)";
        return false;
    }
    if (!exe.empty()) {
        const fs::path installed = fs::path(exe).parent_path() / ".." / "share" / "lanternfall";
        // Unlike the two explicit choices, a miss here is no error and the search goes on to the
        // build's folders.
        if (IsAssetDir(installed.string())) return take(installed);
    }
    if (IsAssetDir(LF_ASSET_DIR)) {
        Set(LF_ASSET_DIR, LF_GENERATED_ASSET_DIR);
        return true;
    }
    error = "cannot find the game's assets: looked in " +
            (exe.empty() ? std::string() : (fs::path(exe).parent_path() / ".." / "share" / "lanternfall").string() + " and ") +
            LF_ASSET_DIR + " (name the folder with --assets DIR or LANTERNFALL_ASSETS)";
    return false;
}

}  // namespace lf
