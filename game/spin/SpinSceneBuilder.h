#pragma once

namespace lf {

class GameObject;
class PrizeWheel;
class Scene;
class World;

// Registers the lucky-spin scene, the timed wheel's popup and its home button.
void RegisterSpinScene(World& world);

// The lucky-spin scene (build index 4): "CanvasOen", the screen canvas with
// its SpinManager, the coin counter the shower flies to, the wheel with its
// pointer, the credit count, the spin and ad buttons and the way home.
void BuildSpinScene(Scene& scene);

// A prize wheel of `diameter` UI units under `parent`, as both wheels draw it:
// the board, eight prize slots laid out from the wheel's first piece angle,
// a peg on every border and the pointer at the top. Returns the widget (on
// the object named "Spin"); the slots are its children "Item0".."Item7".
PrizeWheel* BuildPrizeWheel(GameObject* parent, float diameter);

}  // namespace lf
