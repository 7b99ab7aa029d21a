#pragma once

#include <string>

#include "engine/scene/CallbackList.h"

namespace lf {

// The one "rate us" action of the settings and of the home rate panel: opens
// the game's store page, remembers that the player rated (the home panel then
// never shows again) and tells the home screen to hide its panel.
struct RateUs {
    static inline CallbackList<> Rated;
    static void Open();
    // The store page of the configuration (or the built-in one when no configuration is loaded).
    static std::string StoreUrl();
};

}  // namespace lf
