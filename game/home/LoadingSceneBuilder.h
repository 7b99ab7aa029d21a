#pragma once

namespace lf {

class Scene;
class World;

// The first scene of the build: the game's title over a backdrop and the
// loading bar its controller fills. It creates the managers that live for the
// whole run (catalogs, sound, popups, ads, the level bridge); the first-run
// defaults are the controller's, when the scene starts.
void RegisterLoadingScene(World& world);
void BuildLoadingScene(Scene& scene);

}  // namespace lf
