/*
 * Gives the kingdom and library screens one shared reading of the player's level and world, and
 * registers their popup templates.
 */
#include "game/home/KingdomPopups.h"

#include <cstdint>

#include "game/core/Data.h"
#include "game/core/ResourcesController.h"
#include "game/core/UniverseResources.h"
#include "game/home/CastlePopup.h"
#include "game/home/LibraryPopup.h"
#include "game/home/WorldCollectPopup.h"
#include "game/home/WorldPopup.h"
#include "game/ui/PopupController.h"

namespace lf {

// Stored 19 reads as 20. A negative stored level reads as 1, and INT32_MAX is returned unchanged
// because adding 1 would overflow.
int32_t DisplayedLevel() {
    const int32_t level = Data::CurrentLevel();
    return level < 0 ? 1 : (level == INT32_MAX ? level : level + 1);
}

WorldResources* CurrentWorldOrDefault() {
    UniverseResources* u = ResourcesController::Universe.get();
    if (!u) return nullptr;
    if (WorldResources* w = u->WorldCurrent()) return w;
    if (WorldResources* w = u->WorldDefault()) return w;
    // The result points into the catalog's own list, so it must not be kept across a change to
    // that list.
    return u->Worlds.empty() ? nullptr : &u->Worlds.front();
}

void RegisterKingdomAndLibraryPopups() {
    PopupController::RegisterTemplate(WorldPopup::Template());
    PopupController::RegisterTemplate(CastlePopup::Template());
    PopupController::RegisterTemplate(WorldCollectPopup::Template());
    PopupController::RegisterTemplate(LibraryPopup::Template());
    PopupController::RegisterTemplate(LibraryItemInfoPopup::Template());
}

}  // namespace lf
