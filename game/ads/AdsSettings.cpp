/*
 * Builds the ads settings by layering sources over one another. Resolve starts from the defaults,
 * reads the settings file through FromFile, then applies the environment and the command line, and
 * checks the network values last. Both functions work on a copy and return it only when complete,
 * so a failure leaves nothing half applied; storing the result in Current() is left to the caller.
 */
#include "game/ads/AdsSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/CommandLine.h"
#include "engine/base/JsonReader.h"

namespace lf {

AdsSettings& AdsSettings::Current() {
    static AdsSettings settings;
    return settings;
}

std::optional<AdsSettings> AdsSettings::FromFile(const std::string& path, const AdsSettings& base,
                                                 std::string& error) {
    auto parsed = ReadJsonFile(path, error);
    if (!parsed) return std::nullopt;
    const nlohmann::json& doc = parsed->root;
    if (!doc.is_object()) {
        error = path + ": not a JSON object";
        return std::nullopt;
    }
    AdsSettings s = base;
    if (auto it = doc.find("config_url"); it != doc.end()) {
        if (!it->is_string()) {
            error = path + ": config_url must be a text";
            return std::nullopt;
        }
        s.configUrl = it->get<std::string>();
    }
    if (auto it = doc.find("network"); it != doc.end()) {
        std::string why;
        // FromJson takes text, so the parsed object is written out again; the values gathered so
        // far go in as its base.
        auto net = ads::SimulatedAdsSettings::FromJson(it->dump(), why, s.network);
        if (!net) {
            error = path + ": network: " + why;
            return std::nullopt;
        }
        s.network = *net;
    }
    return s;
}

std::optional<AdsSettings> AdsSettings::Resolve(const CommandLine& cl, std::string& error) {
    AdsSettings s;
    s.network.autoClose = cl.headless;  // nobody is there to close an ad
    if (cl.seed) s.network.seed = *cl.seed;

    std::string file = cl.adsSettings;
    bool explicitFile = !file.empty();
    if (!explicitFile) file = cl.ResolveDataDir() + "/ads.json";
    std::error_code ec;
    // A file named on the command line is read even when missing, so that the read reports the
    // error; DATA-DIR/ads.json is optional and skipped when absent. The error_code overload keeps
    // the test from throwing.
    if (explicitFile || std::filesystem::is_regular_file(file, ec)) {
        auto fromFile = FromFile(file, s, error);
        if (!fromFile) return std::nullopt;
        s = *fromFile;
    }
    if (const char* env = std::getenv(kUrlVariable)) s.configUrl = env;
    if (cl.adsConfigUrl) s.configUrl = *cl.adsConfigUrl;
    if (cl.adsLoadFailureRate) s.network.loadFailureRate = *cl.adsLoadFailureRate;
    if (cl.adsFill) s.network.fill = *cl.adsFill;
    if (cl.adsLoadDelay) s.network.loadDelay = *cl.adsLoadDelay;
    // Runs after the last override, so command-line values are checked as well as those from the
    // file.
    if (std::string bad = s.network.Validate(); !bad.empty()) {
        error = "ads settings: " + bad;
        return std::nullopt;
    }
    return s;
}

}  // namespace lf
