#pragma once

namespace lf {

class Scene;
class World;

inline constexpr const char* kGameSceneName = "GameScene";
inline constexpr int kGameSceneBuildIndex = 3;

// The game scene: cameras, backgrounds, the level play controller with its
// level root, the HUD (level and quest labels, pause, skip and castle
// buttons), the fade, the pause panel and the win celebration. It creates the
// managers that survive scene changes when no earlier scene has (catalogs,
// sound, popups with their templates, ads, the level bridge).
void RegisterGameScene(World& world);
void BuildGameScene(Scene& scene);
// The surviving managers, each only when none exists yet.
void EnsureGameServices();

}  // namespace lf
