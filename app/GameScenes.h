#pragma once

namespace lf {

class World;

// Registers the game's scenes (loading, intro, home, game, lucky spin) with
// their build indexes. The binary calls it before it picks the start scene:
// --scene NAME, else build index 0, else the demo scene.
void RegisterGameScenes(World& world);

}  // namespace lf
