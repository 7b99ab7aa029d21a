/*
 * Opens the store page, then stores the rated flag before invoking Rated, so listeners that read
 * the flag already find it set.
 */
#include "game/ui/RateUs.h"

#include "engine/base/Log.h"
#include "engine/platform/OpenUrl.h"
#include "game/core/ConfigResources.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/ResourcesController.h"

namespace lf {

std::string RateUs::StoreUrl() {
    // A configuration with an empty address falls back to the built-in page too.
    if (ConfigResources* c = ResourcesController::Config.get(); c && !c->StorePageUrl.empty()) return c->StorePageUrl;
    return ConfigResources::kDefaultStorePageUrl;
}

void RateUs::Open() {
    // The click cue comes from the button itself.
    OpenUrl::Open(StoreUrl());
    Log::Info("rateus");
    Data::SetInt(Constants::RATEUSCOMPLATE, 1);
    Rated.Invoke();
}

}  // namespace lf
