#pragma once

#include <cstdint>

#include "engine/render/Drawable.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UILayout.h"

namespace lf {

class Camera;

enum class RenderMode : uint8_t {
    ScreenSpaceOverlay,  // over everything, in canvas units scaled to the screen
    ScreenSpaceCamera,   // the same placement, seen through the UI camera
    WorldSpace,          // in the world, under the main camera, sorted with world objects
};

// The root of a UI tree. A root canvas (or a nested one with overrideSorting)
// is drawn as one item of the frame order, at its sorting layer and order;
// below it, elements draw in hierarchy order. A screen-space canvas covers the
// screen: its rectangle is the screen size divided by scaleFactor (set by a
// CanvasScaler), centred on the canvas object.
class Canvas : public SortingRoot {
public:
    unsigned RoleBits() const override { return kRoleCanvas; }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingLayer = 0;
    int sortingOrder = 0;
    // A nested canvas sorts on its own (with its own sortingOrder) only when this is set.
    bool overrideSorting = false;
    // Screen pixels per canvas unit, for screen-space canvases.
    float scaleFactor = 1;
    // The camera of a ScreenSpaceCamera canvas (null: the UI camera).
    Ref<Camera> worldCamera;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    bool isScreenSpace() const;

    // SortingRoot
    bool IsSortingRoot() const override { return isRootCanvas() || overrideSorting; }
    RenderSpace Space() const override;
    int SortingLayer() const override;
    int SortingOrder() const override;
    Affine ToScreen() const override;
    // Space -> screen pixels for this canvas: ToScreen() in screen space, the main camera in the world.
    Affine SpaceToScreen() const;

    // Size of a screen-space root canvas in canvas units.
    Vec2 ScreenSize() const;
};

}  // namespace lf
