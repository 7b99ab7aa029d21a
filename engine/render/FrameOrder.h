#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Drawable.h"

namespace lf {

class Camera;
class GameObject;
class World;

// One scene object in the order the frame draws it.
struct DrawNode {
    GameObject* object = nullptr;
    RenderSpace space = RenderSpace::World;
    // Space -> screen pixels (y up): the main camera for World, the canvas for Screen.
    Affine toScreen{};
    float alpha = 1;
    bool blocksHits = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip{};  // screen pixels, when clipped
    int sortingLayer = 0;
    int sortingOrder = 0;
};

// The draw order of a frame: world items (drawables outside canvases and
// world-space canvases) by (sorting layer, sorting order, hierarchy order),
// then screen-space canvases the same way. Inside a canvas, objects follow in
// hierarchy order, so a later sibling draws above an earlier one. Inactive
// objects are left out. Pointer hit tests walk the same list backwards, so
// what is drawn on top is hit first.
class FrameOrder {
public:
    // `camera`: the main camera for the world pass (null: Camera::main(); none at all: identity).
    static std::vector<DrawNode> Build(World& world, const Camera* camera = nullptr);
};

}  // namespace lf
