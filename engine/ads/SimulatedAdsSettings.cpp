/*
 * Checks the settings of the simulated network and reads them from JSON. FromJson changes a copy
 * of base key by key, runs Validate on the result and returns it only when both steps pass, so a
 * bad document never yields half-changed settings.
 */
#include "engine/ads/SimulatedAdsSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include "engine/base/JsonReader.h"

namespace lf::ads {

namespace {
// Both ends count, so 0 and 1 pass; NaN and infinity are turned away.
bool Rate(double v) { return std::isfinite(v) && v >= 0 && v <= 1; }
bool Seconds(double v) { return std::isfinite(v) && v >= 0 && v <= 3600; }
}  // namespace

std::string SimulatedAdsSettings::Validate() const {
    if (!Rate(loadFailureRate)) return "load_failure_rate must be between 0 and 1";
    if (!Rate(fill)) return "fill must be between 0 and 1";
    if (!Seconds(loadDelay)) return "load_delay must be between 0 and 3600 seconds";
    if (!Seconds(interstitialCountdown)) return "interstitial_countdown must be between 0 and 3600 seconds";
    if (!Seconds(rewardedDuration)) return "rewarded_duration must be between 0 and 3600 seconds";
    if (!Seconds(appOpenCountdown)) return "app_open_countdown must be between 0 and 3600 seconds";
    // Only finiteness is checked: zero and negative amounts pass.
    if (!std::isfinite(rewardAmount)) return "reward_amount must be a number";
    return {};
}

std::optional<SimulatedAdsSettings> SimulatedAdsSettings::FromJson(std::string_view text, std::string& error,
                                                                   const SimulatedAdsSettings& base) {
    using nlohmann::json;
    std::string parseError;
    auto parsed = ParseJson(text, "the ads settings", parseError);
    if (!parsed) {
        error = "not a JSON document (" + parseError + ")";
        return std::nullopt;
    }
    const json& doc = parsed->root;
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SimulatedAdsSettings s = base;
    // A missing key succeeds and keeps the value of base, but a key present with another type,
    // null included, fails. Integers count as numbers, so 2 is read as 2.0.
    auto number = [&](const char* key, double& out) {
        auto it = doc.find(key);
        if (it == doc.end()) return true;
        if (!it->is_number()) {
            error = std::string(key) + " must be a number";
            return false;
        }
        out = it->get<double>();
        return true;
    };
    auto boolean = [&](const char* key, bool& out) {
        auto it = doc.find(key);
        if (it == doc.end()) return true;
        if (!it->is_boolean()) {
            error = std::string(key) + " must be true or false";
            return false;
        }
        out = it->get<bool>();
        return true;
    };
    // The chain stops at the first failure, so error keeps the message for that key.
    if (!number("load_failure_rate", s.loadFailureRate) || !number("fill", s.fill) ||
        !number("load_delay", s.loadDelay) || !number("interstitial_countdown", s.interstitialCountdown) ||
        !number("rewarded_duration", s.rewardedDuration) || !number("app_open_countdown", s.appOpenCountdown) ||
        !number("reward_amount", s.rewardAmount) || !boolean("auto_close", s.autoClose) ||
        !boolean("pause_app_while_full_screen", s.pauseAppWhileFullScreen))
        return std::nullopt;
    if (auto it = doc.find("reward_type"); it != doc.end()) {
        if (!it->is_string()) {
            error = "reward_type must be a text";
            return std::nullopt;
        }
        s.rewardType = it->get<std::string>();
    }
    if (auto it = doc.find("seed"); it != doc.end()) {
        // A plain 7 is stored as unsigned; -1 and 7.0 are not and are refused.
        if (!it->is_number_unsigned()) {
            error = "seed must be a non-negative integer";
            return std::nullopt;
        }
        s.seed = it->get<uint64_t>();
    }
    // Ranges are checked last, on the merged values, so a bad value in base also fails unless the
    // document replaces it. With fill 0.5 and load_delay -1 both keys are read, then Validate
    // names load_delay.
    if (std::string bad = s.Validate(); !bad.empty()) {
        error = bad;
        return std::nullopt;
    }
    return s;
}

}  // namespace lf::ads
