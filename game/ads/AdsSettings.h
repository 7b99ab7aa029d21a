#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/ads/SimulatedAdsSettings.h"

namespace lf {

struct CommandLine;

// Where the advertising configuration comes from and how the simulated ads
// network behaves. Resolved once at start, from (in rising priority) the
// defaults, the settings file, the environment and the command line.
//
// Settings file (JSON, `--ads-settings FILE` or DATA-DIR/ads.json):
//   {"config_url": "https://...", "network": {"load_failure_rate": 0.2, "fill": 0.9, "load_delay": 1}}
// `network` takes the keys of SimulatedAdsSettings::FromJson.
struct AdsSettings {
    // Empty: no fetch; the stored configuration stays in force.
    std::string configUrl;
    long connectTimeoutMs = 4000;
    long totalTimeoutMs = 8000;
    // The configuration document is sixteen short texts; anything near this is not one.
    size_t maxBodyBytes = 16 * 1024;
    ads::SimulatedAdsSettings network;

    static constexpr const char* kUrlVariable = "LANTERNFALL_ADS_CONFIG_URL";

    // What the controller uses; the binary sets it at start, tests set it directly.
    static AdsSettings& Current();

    // On a bad settings file or value returns nullopt with a message naming the file and field.
    static std::optional<AdsSettings> Resolve(const CommandLine& commandLine, std::string& error);
    // Reads a settings file over `base`.
    static std::optional<AdsSettings> FromFile(const std::string& path, const AdsSettings& base, std::string& error);
};

}  // namespace lf
