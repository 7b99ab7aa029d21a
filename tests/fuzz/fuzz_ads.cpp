// The advertising configuration reply and the ads settings, and a snapshot read back from the store.
#include <cstdlib>

#include "engine/ads/SimulatedAdsSettings.h"
#include "game/ads/AdData.h"
#include "game/ads/AdsSettings.h"
#include "game/core/DataModel.h"
#include "game/core/JsonHelper.h"
#include "tests/fuzz/FuzzInput.h"

// Feeds one input to each parser in turn and aborts when a checked one refuses it without a
// message. Refusing bad input is fine.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = lf::fuzz::Text(data, size);
    std::string error;
    if (!lf::AdData::Parse(text, error) && error.empty()) std::abort();
    // Cleared before the next parser, so that an old message cannot hide a silent refusal.
    error.clear();
    if (!lf::ads::SimulatedAdsSettings::FromJson(text, error, lf::ads::SimulatedAdsSettings{}) && error.empty()) std::abort();
    error.clear();
    const std::string& path = lf::fuzz::WriteInput(data, size, "ads.json");
    if (!lf::AdsSettings::FromFile(path, lf::AdsSettings{}, error) && error.empty()) std::abort();
    (void)lf::JsonHelper::FromJson<lf::DataModel>(text, &error);
    return 0;
}
