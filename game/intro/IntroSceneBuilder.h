#pragma once

namespace lf {

class Scene;
class World;

// "IntroScene": the backdrop with the hero's and the enemy's towers, the
// ground, the four actors (hero, goblin and wolf, princess, the dragons), the
// particle effects, the follow camera, the black overlay of the last fade and
// the skip button, wired into the IntroController.
void RegisterIntroScene(World& world);
void BuildIntroScene(Scene& scene);

}  // namespace lf
