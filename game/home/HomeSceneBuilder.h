#pragma once

#include <functional>

namespace lf {

class GameObject;
class HomeController;
class Scene;
class World;

// What a part of the game that adds to the home screen gets: the screen
// canvas, its safe area (where buttons go) and the controller. Buttons are
// found by name under the safe area ("SkinButton", "DailyButton", ...), each
// with an inactive "Badge" child for its notification dot.
struct HomeScreen {
    GameObject* canvas = nullptr;
    GameObject* safeArea = nullptr;
    HomeController* controller = nullptr;
};

// The home scene: camera, the screen canvas (world backdrop, logo, coin
// counter, the hero idling in his skin, the level and the play button, the
// meta buttons in two columns, settings), the rate panel and the fade
// overlay. Extensions run at the end of every build, in the order added.
void RegisterHomeScene(World& world);
void BuildHomeScene(Scene& scene);
void AddHomeExtension(std::function<void(HomeScreen&)> extension);

}  // namespace lf
