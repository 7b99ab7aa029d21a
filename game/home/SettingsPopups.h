#pragma once

#include <vector>

#include "engine/scene/Prefab.h"

namespace lf {

// Registers the templates of the settings and the small popups (settings,
// language chooser, notice, coming soon, update prompt, gift code and gifts,
// community group, backup comparison) with the popup controller; the debug
// dialog only when `withDebug` (debug builds or the developer setting).
void RegisterSettingsPopups(bool withDebug);
std::vector<Prefab> SettingsPopupTemplates(bool withDebug);

}  // namespace lf
