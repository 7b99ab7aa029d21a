#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lf::ads {

// How the simulated ads network behaves. Every path of the ads code can be
// reached by choosing these: failing loads, empty fills, slow loads, and a
// simulated player who closes full-screen ads by himself.
struct SimulatedAdsSettings {
    double loadFailureRate = 0;  // share of loads that fail with a network error, 0..1
    double fill = 1;             // share of the other loads that get an ad, 0..1 ("No fill" otherwise)
    double loadDelay = 0.5;      // seconds from a load request to its loaded or failed event
    double interstitialCountdown = 3;  // seconds before an interstitial can be closed
    double rewardedDuration = 5;       // seconds of the rewarded video; the reward comes at its end
    double appOpenCountdown = 2;       // seconds before an app-open ad can be closed
    // The simulated player closes each full-screen ad as soon as it may be
    // closed (a rewarded video right after its reward). For headless runs.
    bool autoClose = false;
    // Full-screen interstitial and rewarded ads pause the app while they
    // cover it, as another activity does on a phone.
    bool pauseAppWhileFullScreen = true;
    std::string rewardType = "coins";
    double rewardAmount = 1;
    uint64_t seed = 1;

    // Reads a JSON object whose keys are the snake_case field names
    // ("load_failure_rate", "fill", "load_delay", ...); missing keys keep the
    // values of `base`. On a bad document returns nullopt and names the field in `error`.
    static std::optional<SimulatedAdsSettings> FromJson(std::string_view text, std::string& error,
                                                        const SimulatedAdsSettings& base);
    // Empty when every value is in range; otherwise names the first bad field.
    std::string Validate() const;
};

}  // namespace lf::ads
