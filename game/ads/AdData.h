#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lf {

// The advertising configuration document: a JSON object of sixteen text
// fields named like the members. Fourteen are cached in the store (under the
// AD_KEY names); the two native ids are read and not kept.
struct AdData {
    std::string android_banner;
    std::string android_full;
    std::string android_native;
    std::string android_open;
    std::string android_reward;
    std::string ios_banner;
    std::string ios_full;
    std::string ios_native;
    std::string ios_open;
    std::string ios_reward;
    std::string android_counter;
    std::string ios_counter;
    std::string android_is_banner;
    std::string ios_is_banner;
    std::string android_is_full;
    std::string ios_is_full;
    // Optional: the event windows' end as the server sets it (local
    // "YYYY-MM-DDTHH:MM:SS"); empty or absent leaves the catalog's window.
    std::string rescue_party_end;
    std::string seasonal_event_end;

    // Longest value accepted for a field; ad unit ids and switches are far shorter.
    static constexpr size_t kMaxFieldLength = 256;

    // The whole document or nothing: every field must be present and a text
    // no longer than kMaxFieldLength. Otherwise returns nullopt and says why
    // (naming the field) in `error`. Unknown fields are ignored.
    static std::optional<AdData> Parse(std::string_view json, std::string& error);
    // Writes the fourteen stored fields to their keys, in the table's order,
    // then the two event ends where they changed (an empty one clears an earlier override).
    void Store() const;

    // The first-run values of the ads keys ("1" for the switches, "2" for the
    // counters), written by the loading scene in this order among its defaults.
    static void WriteFirstRunDefaults();
};

}  // namespace lf
