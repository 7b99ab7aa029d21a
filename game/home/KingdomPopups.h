#pragma once

#include <cstdint>

namespace lf {

class WorldResources;

// The level the player reads on the level label (the stored 0-based level + 1).
// World cards and bestiary cells compare their unlock level with this number,
// so "Level 20" on a card opens when the label reads Level 20.
int32_t DisplayedLevel();
// The current world; a stored world the catalog lacks reads as the default
// (then the first) world. Null only without a universe catalog or worlds.
WorldResources* CurrentWorldOrDefault();

// The kingdom view, the build list, the world list, the bestiary and its info
// popup, registered with the popup controller (before it is made).
void RegisterKingdomAndLibraryPopups();

}  // namespace lf
