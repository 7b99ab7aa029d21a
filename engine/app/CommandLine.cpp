/*
 * Turns the program's arguments into a CommandLine and finds the folder for saved data. Parse
 * walks the arguments once: an option sets its field, taking the following argument when it needs
 * a value, and the rest are collected as words for the caller. The number helpers accept a text
 * only when it is used up to its end, and Parse adds the range checks. The first bad argument ends
 * parsing with a message and no result, so a half-filled CommandLine never reaches the caller.
 */
#include "engine/app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace lf {

namespace {
bool ParseDouble(const std::string& s, double& out) {
    // An empty text has to be refused here: strtod would return 0 with end at the terminator,
    // which looks like success.
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // errno reports a number out of range, the end check refuses trailing text such as "3s", and
    // isfinite refuses "inf" and "nan", which strtod accepts.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseU64(const std::string& s, uint64_t& out) {
    // strtoull accepts a minus sign and wraps, turning -1 into 18446744073709551615, so a leading
    // minus is refused first.
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first x, so "540x960" gives 540 and 960. The outputs are written only once both
// halves have passed.
bool ParseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    double dw, dh;
    if (!ParseDouble(s.substr(0, x), dw) || !ParseDouble(s.substr(x + 1), dh)) return false;
    // Parsing as double lets the range be checked before the cast to int; the floor comparison
    // refuses fractions such as 540.5.
    if (dw < 64 || dh < 64 || dw > 8192 || dh > 8192 || dw != std::floor(dw) || dh != std::floor(dh)) return false;
    w = static_cast<int>(dw);
    h = static_cast<int>(dh);
    return true;
}
}  // namespace

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args, error);
}

// A repeated option overwrites its earlier value, while words add up in the order given.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value so that the loop does not read it again as an option. The value
        // is taken as it stands, even with leading dashes: "--at -1" gets as far as the range
        // check and fails there with that option's message. The name a stays bound to the option,
        // so later messages can still quote it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option further along still gives an error
            // instead of help.
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--continue") {
            cl.continueAfter = true;
        } else if (a == "--hint") {
            cl.hint = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // An empty folder cannot be stored, because ResolveDataDir reads an empty dataDir as
            // not given.
            if (v.empty()) { error = "--data-dir needs a folder"; return std::nullopt; }
            cl.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) { error = "--assets needs a folder"; return std::nullopt; }
            cl.assetDir = v;
        } else if (a == "--frame-time") {
            if (!value(v)) return std::nullopt;
            // The number goes straight into the field before its range is checked, which does no
            // harm as cl is dropped on failure. 0 is refused and 1 is allowed.
            if (!ParseDouble(v, cl.frameTime) || cl.frameTime <= 0 || cl.frameTime > 1) {
                error = "--frame-time wants seconds between 0 and 1, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint64_t s;
            if (!ParseU64(v, s)) { error = "--seed wants a non-negative integer, got '" + v + "'"; return std::nullopt; }
            cl.seed = s;
        } else if (a == "--clock") {
            if (!value(v)) return std::nullopt;
            // The time format is not checked here, just that there is some text.
            if (v.empty()) { error = "--clock needs a time such as 2026-12-25T09:30:00"; return std::nullopt; }
            cl.clock = v;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            cl.scene = v;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, cl.windowWidth, cl.windowHeight)) {
                error = "--window wants WIDTHxHEIGHT (64..8192), got '" + v + "'";
                return std::nullopt;
            }
            // Lets a size that was asked for be told from the default, even when both are 540x960.
            cl.windowGiven = true;
        } else if (a == "--renderer") {
            if (!value(v)) return std::nullopt;
            if (v != "auto" && v != "software" && v != "accelerated") {
                error = "--renderer wants auto, software or accelerated, got '" + v + "'";
                return std::nullopt;
            }
            cl.renderer = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) { error = "--screenshot needs a file"; return std::nullopt; }
            cl.screenshot = v;
        } else if (a == "--at") {
            if (!value(v)) return std::nullopt;
            // 0 is a valid moment for a screenshot, whereas --quit-after below must be greater
            // than 0.
            if (!ParseDouble(v, cl.screenshotAt) || cl.screenshotAt < 0) {
                error = "--at wants seconds, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--quit-after") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, cl.quitAfter) || cl.quitAfter <= 0) {
                error = "--quit-after wants positive seconds, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--ambient-fps") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, cl.ambientFps) || cl.ambientFps < 1 || cl.ambientFps > 60) {
                error = "--ambient-fps wants frames a second from 1 to 60, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--ads-config-url") {
            if (!value(v)) return std::nullopt;
            // An empty URL is accepted, unlike an empty file or folder, since the usage text gives
            // it the meaning of no fetch.
            cl.adsConfigUrl = v;
        } else if (a == "--ranking-url") {
            if (!value(v)) return std::nullopt;
            cl.rankingUrl = v;
        } else if (a == "--ads-settings") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) { error = "--ads-settings needs a file"; return std::nullopt; }
            cl.adsSettings = v;
        } else if (a == "--ads-fail-rate" || a == "--ads-fill") {
            // Both shares have the same range, so they are checked together and the option name
            // then picks the field. By the usage text the fill applies to loads that did not fail:
            // with a fail rate of 0.2 and a fill of 0.5, 0.8 * 0.5 = 0.4 of all loads get an ad.
            if (!value(v)) return std::nullopt;
            double r;
            if (!ParseDouble(v, r) || r < 0 || r > 1) {
                error = a + " wants a share between 0 and 1, got '" + v + "'";
                return std::nullopt;
            }
            (a == "--ads-fill" ? cl.adsFill : cl.adsLoadFailureRate) = r;
        } else if (a == "--ads-load-delay") {
            if (!value(v)) return std::nullopt;
            double d;
            if (!ParseDouble(v, d) || d < 0 || d > 3600) {
                error = "--ads-load-delay wants seconds (0..3600), got '" + v + "'";
                return std::nullopt;
            }
            cl.adsLoadDelay = d;
        } else if (a.size() > 1 && a[0] == '-' && a.rfind("--", 0) == 0) {
            // Two leading dashes mark an option, so a misspelt one stops here instead of passing
            // as a word.
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            // Commands and their arguments land here, as does a text with a single dash other than
            // -h, such as "-5".
            cl.words.push_back(a);
        }
    }
    return cl;
}

// The first source that is set and not empty wins, in the order option, own variable,
// XDG_DATA_HOME, HOME. The first two are used as given, while the others get a subfolder:
// XDG_DATA_HOME=/data gives /data/lanternfall. The folder is neither created nor checked here.
std::string CommandLine::ResolveDataDir() const {
    if (!dataDir.empty()) return dataDir;
    if (const char* env = std::getenv("LANTERNFALL_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lanternfall";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/lanternfall";
    // With no variable to go by, the result is relative and so depends on the working directory.
    return ".lanternfall";
}

// The defaults quoted here are plain text, so a changed default or limit must be edited here as
// well.
const char* CommandLine::Usage() {
    return "usage: lanternfall [OPTIONS]\n"
           "       lanternfall play LEVEL [drag:R|tap:R ...] [--continue]\n"
           "       lanternfall campaign COUNT\n"
           "       lanternfall ui [STEP ...] [--scene NAME] [--clock TIME]\n"
           "       lanternfall solve LEVEL ...\n"
           "       lanternfall store dump | store get KEY\n"
           "options:\n"
           "  --data-dir DIR        save store and logs (env LANTERNFALL_DATA_DIR)\n"
           "  --assets DIR          the game's assets (env LANTERNFALL_ASSETS; default: the\n"
           "                        installed share/lanternfall beside the binary)\n"
           "  --headless            no window and no audio device\n"
           "  --frame-time S        fixed frame time in seconds\n"
           "  --seed N              seed of every random choice\n"
           "  --scene NAME          start in this scene\n"
           "  --window WxH          window size (default 540x960)\n"
           "  --renderer R          auto (default), software or accelerated\n"
           "  --screenshot FILE     write a PNG after --at seconds, then quit\n"
           "  --at S                when to take the screenshot (default 3)\n"
           "  --quit-after S        quit after this much game time\n"
           "  --ambient-fps N       rate once only idle loops move (default 30; 60: off)\n"
           "  --ads-config-url URL  advertising configuration endpoint (empty: no fetch;\n"
           "                        env LANTERNFALL_ADS_CONFIG_URL)\n"
           "  --ranking-url URL     leaderboard ranking document (empty: none;\n"
           "                        env LANTERNFALL_RANKING_URL)\n"
           "  --ads-settings FILE   simulated ads network settings (default DATA-DIR/ads.json)\n"
           "  --ads-fail-rate R     share of ad loads that fail, 0..1\n"
           "  --ads-fill R          share of the other ad loads that get an ad, 0..1\n"
           "  --ads-load-delay S    seconds an ad load takes\n";
}

}  // namespace lf
