#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lf {

// The options every run of the binary understands, and the command words
// that follow them ("play 7 drag:1", "store dump").
struct CommandLine {
    std::string dataDir;  // empty: the environment variable, then the XDG data home
    std::string assetDir; // empty: $LANTERNFALL_ASSETS, then beside the binary, then the build's
    bool headless = false;
    double frameTime = 0;  // 0: the wall clock
    std::optional<uint64_t> seed;
    std::string scene;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;  // --window was on the command line
    // "auto": SDL's software renderer where OpenGL rasterises on the CPU, else the GPU's.
    std::string renderer = "auto";
    std::string screenshot;
    double screenshotAt = 3;
    double quitAfter = 0;  // 0: never
    // Frames a second in a window once only looping idle motion has run for a few seconds
    // (60: always the full rate).
    double ambientFps = 30;
    std::optional<std::string> adsConfigUrl;
    std::optional<std::string> rankingUrl;  // the leaderboards' ranking document
    // The simulated ads network: a settings file, and values that override it.
    std::string adsSettings;
    std::optional<double> adsLoadFailureRate;  // 0..1
    std::optional<double> adsLoadDelay;        // seconds
    std::optional<double> adsFill;             // 0..1
    bool continueAfter = false;  // `play --continue`
    bool hint = false;           // `play --hint`: the next move of a shortest win in the report
    std::string clock;           // `ui --clock`: the wall clock at start, ISO 8601 local time
    bool help = false;
    std::vector<std::string> words;  // the command and its arguments, in order

    // Parses argv[1..]. On a bad option or value returns nullopt and sets `error`.
    static std::optional<CommandLine> Parse(int argc, const char* const* argv, std::string& error);
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    // The save folder: --data-dir, else $LANTERNFALL_DATA_DIR, else $XDG_DATA_HOME/lanternfall,
    // else ~/.local/share/lanternfall.
    std::string ResolveDataDir() const;
    static const char* Usage();
};

}  // namespace lf
