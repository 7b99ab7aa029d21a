#pragma once

#include <string>

namespace lf {

class World;

// A scene that shows the presentation layer working together: a world-space
// board of two towers of rooms in vertical layouts (click an enemy room or
// drag the hero onto it: the room is torn down and the home tower grows),
// labels with large grouped numbers, buttons, a toggle, and a popup-like
// panel with a scrolling list and a text field. Reachable with --scene DemoScene;
// the start scene while the game registers none.
inline constexpr const char* kDemoSceneName = "DemoScene";
inline constexpr int kDemoSceneBuildIndex = 100;

void RegisterDemoScene(World& world);

}  // namespace lf
