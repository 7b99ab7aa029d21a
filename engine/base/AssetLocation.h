#pragma once

#include <string>

namespace lf {

// Where the game's assets are: the authored folder (levels, catalogs, art, term tables, sound
// recipes) and the folder of what the build renders from them (the sound clips). An installed game
// keeps both in <prefix>/share/lanternfall beside <prefix>/bin; a build tree uses the source tree's
// assets and the build's rendered ones. Process-wide, set once at start before anything loads.
class AssetLocation {
public:
    static const std::string& Dir();
    static const std::string& GeneratedDir();
    static void Set(std::string dir, std::string generatedDir);

    // Picks the folders for the binary at `exe`, first match wins: `explicitDir` (the --assets
    // option), $LANTERNFALL_ASSETS, <exe's folder>/../share/lanternfall, the build's own folders.
    // A folder counts only when it holds catalogs/config.json. False, with `error`, when an
    // explicit folder is not one or no folder is found; the folders are then left as they were.
    static bool Locate(const std::string& explicitDir, const std::string& exe, std::string& error);
    // The running binary's path (empty when the system does not say).
    static std::string ExecutablePath();
    // Whether `dir` holds the game's assets.
    static bool IsAssetDir(const std::string& dir);
};

}  // namespace lf
