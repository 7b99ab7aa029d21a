#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace lf {

class Camera;
class Renderer;

// Where a draw-order item is drawn: under the main camera (world objects and
// world-space canvases), or over everything in screen space.
enum class RenderSpace : uint8_t { World, Screen };

// What a Drawable receives while the frame is drawn.
struct DrawContext {
    // The space's transform to output pixels (world -> output for World, canvas -> output for Screen)
    // is already set on the renderer; `model` matrices passed to it are in that space.
    const Camera* camera = nullptr;  // the main camera for World; may be null
    float alpha = 1;                 // product of the enclosing draw groups' alpha
};

// A component that puts pixels on the screen: sprites, skeletons, particle
// emitters, UI images and labels. World drawables outside any canvas are
// ordered by (sortingLayer, sortingOrder, hierarchy order); inside a canvas
// they draw in hierarchy order with the canvas's sorting.
class Drawable : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Draws with the object's world transform (transform().LocalToWorld()) through the renderer.
    virtual void Draw(Renderer& renderer, const DrawContext& context) = 0;
};

// A component that changes how its whole subtree is drawn and hit: alpha,
// clipping, whether it takes pointer hits (canvas groups, masks).
class DrawGroup : public Component {
public:
    // Buttons ask every frame whether a group above them refuses input; objects without this bit hold none.
    static constexpr unsigned kRole = 1u << 8;
    unsigned RoleBits() const override { return kRole; }
    virtual float GroupAlpha() const { return 1; }
    // False: nothing below takes pointer hits.
    virtual bool BlocksHits() const { return true; }
    virtual bool Interactable() const { return true; }
    // True when the subtree is clipped; `clip` receives the clip area in screen pixels (y up).
    virtual bool Clip(Rect& /*clip*/) const { return false; }
};

// The root of a separately sorted subtree: a canvas. Everything below it (up
// to nested roots) is drawn in hierarchy order with the root's sorting.
class SortingRoot : public Component {
public:
    // False for a nested canvas that inherits its parent's sorting.
    virtual bool IsSortingRoot() const = 0;
    virtual RenderSpace Space() const = 0;
    virtual int SortingLayer() const = 0;
    virtual int SortingOrder() const = 0;
    // For Screen space: the subtree's world -> screen pixels (y up). Unused for World.
    virtual Affine ToScreen() const { return {}; }
};

}  // namespace lf
