/*
 * Turns the text of a configuration reply into an AdData and writes it to the store. One table
 * drives both directions: Parse walks it to check and fill the members, and Store walks it again
 * to write those that have a key, so a field's name and its key stay side by side. Parse touches
 * no stored value, so a rejected document leaves the earlier configuration in force. The first-run
 * defaults go under the same keys that Store later overwrites.
 */
#include "game/ads/AdData.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/JsonReader.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"

namespace lf {

namespace {
using Field = std::string AdData::*;

// Document order; the stored ones carry their key.
struct FieldDef {
    const char* name;
    // A pointer to member lets one loop reach the same field of whichever AdData is at hand, for
    // reading or writing.
    Field field;
    const char* key;  // null: not stored
};

// The array size must match the rows. A larger number would compile but leave rows with a null
// name, which Parse would hand to find.
const std::array<FieldDef, 16>& Fields() {
    static const std::array<FieldDef, 16> fields{{
        {"android_banner", &AdData::android_banner, AD_KEY::ANDROID_BANNER_ID},
        {"android_full", &AdData::android_full, AD_KEY::ANDROID_INITERSTIAL_ID},
        {"android_native", &AdData::android_native, nullptr},
        {"android_open", &AdData::android_open, AD_KEY::ANDROID_Open_ID},
        {"android_reward", &AdData::android_reward, AD_KEY::ANDROID_Reward_ID},
        {"ios_banner", &AdData::ios_banner, AD_KEY::IOS_BANNER_ID},
        {"ios_full", &AdData::ios_full, AD_KEY::IOS_INITERSTIAL_ID},
        {"ios_native", &AdData::ios_native, nullptr},
        {"ios_open", &AdData::ios_open, AD_KEY::IOS_Open_ID},
        {"ios_reward", &AdData::ios_reward, AD_KEY::IOS_Reward_ID},
        {"android_counter", &AdData::android_counter, AD_KEY::ANDROID_COUNTER},
        {"ios_counter", &AdData::ios_counter, AD_KEY::IOS_COUNTER},
        {"android_is_banner", &AdData::android_is_banner, AD_KEY::ANDROID_IS_BANNER},
        {"ios_is_banner", &AdData::ios_is_banner, AD_KEY::IOS_IS_BANNER},
        {"android_is_full", &AdData::android_is_full, AD_KEY::ANDROID_IS_FULL},
        {"ios_is_full", &AdData::ios_is_full, AD_KEY::IOS_IS_FULL},
    }};
    return fields;
}
}  // namespace

std::optional<AdData> AdData::Parse(std::string_view json, std::string& error) {
    // A configuration reply is a handful of fields: a few KiB is plenty.
    JsonLimits limits;
    limits.maxBytes = 64u << 10;
    limits.maxDepth = 8;
    std::string parseError;
    auto parsed = ParseJson(json, "the reply", parseError, limits);
    if (!parsed) {
        error = "the reply is not JSON (" + parseError + ")";
        return std::nullopt;
    }
    const nlohmann::json& doc = parsed->root;
    if (!doc.is_object()) {
        error = "the reply is not a JSON object";
        return std::nullopt;
    }
    AdData data;
    // Stops at the first bad field in table order, so the error names one field even when several
    // are wrong.
    for (const FieldDef& f : Fields()) {
        auto it = doc.find(f.name);
        if (it == doc.end()) {
            error = std::string("field ") + f.name + " is missing";
            return std::nullopt;
        }
        if (!it->is_string()) {
            error = std::string("field ") + f.name + " is not a text";
            return std::nullopt;
        }
        const auto& value = it->get_ref<const std::string&>();
        // The size is in bytes: 256 pass and 257 are refused, and a non-ASCII character in UTF-8
        // uses up more than one.
        if (value.size() > kMaxFieldLength) {
            error = std::string("field ") + f.name + " is longer than " + std::to_string(kMaxFieldLength) +
                    " characters";
            return std::nullopt;
        }
        data.*f.field = value;
    }
    for (auto [name, field] : {std::pair{"rescue_party_end", &AdData::rescue_party_end},
                               std::pair{"seasonal_event_end", &AdData::seasonal_event_end}}) {
        auto it = doc.find(name);
        // An explicit null counts as absent. The member stays empty, which Store then writes over
        // an earlier end.
        if (it == doc.end() || it->is_null()) continue;
        // The type test has to come first, because get_ref throws on a value that is not a string.
        // An empty text skips the date check.
        if (!it->is_string() || (!it->get_ref<const std::string&>().empty() &&
                                 !DateTimeText::Parse(it->get_ref<const std::string&>()))) {
            error = std::string("field ") + name + " is not a local date and time (YYYY-MM-DDTHH:MM:SS)";
            return std::nullopt;
        }
        data.*field = it->get_ref<const std::string&>();
    }
    return data;
}

void AdData::Store() const {
    // One transaction: a crash mid-write never leaves half a configuration.
    StoreBatch batch(lf::Store::Current());
    // The stored fields in the table's order: the ids of both systems, then the counters and switches.
    for (const FieldDef& f : Fields())
        if (f.key) Data::SetString(f.key, this->*f.field);
    // Written only when they change: most documents carry no event end.
    for (auto [key, value] : {std::pair{Constants::REMOTE_RESCUE_PARTY_END, &rescue_party_end},
                              std::pair{Constants::REMOTE_SEASONAL_EVENT_END, &seasonal_event_end}})
        if (Data::GetString(key, "") != *value) Data::SetString(key, *value);
}

// Texts rather than numbers, as the readers compare a switch with "1" and parse the counter. A
// counter of 2 shows an interstitial on opportunities 0, 2, 4 and so on.
void AdData::WriteFirstRunDefaults() {
    Data::SetString(AD_KEY::ANDROID_IS_FULL, "1");
    Data::SetString(AD_KEY::ANDROID_IS_BANNER, "1");
    Data::SetString(AD_KEY::ANDROID_COUNTER, "2");
    Data::SetString(AD_KEY::IOS_IS_FULL, "1");
    Data::SetString(AD_KEY::IOS_IS_BANNER, "1");
    Data::SetString(AD_KEY::IOS_COUNTER, "2");
}

}  // namespace lf
