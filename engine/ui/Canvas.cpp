/*
 * Answers where and in what order a canvas draws. Render mode and scale are read from the root
 * canvas, so a nested canvas's own values for them have no effect; sorting values also come from
 * the root unless the canvas sorts on its own.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace lf {

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Climbs all the way to the outermost enabled canvas; a disabled one in between is passed
    // over.
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

bool Canvas::isScreenSpace() const { return rootCanvas()->renderMode != RenderMode::WorldSpace; }

RenderSpace Canvas::Space() const { return isScreenSpace() ? RenderSpace::Screen : RenderSpace::World; }

int Canvas::SortingLayer() const { return IsSortingRoot() ? sortingLayer : rootCanvas()->sortingLayer; }
int Canvas::SortingOrder() const { return IsSortingRoot() ? sortingOrder : rootCanvas()->sortingOrder; }

Vec2 Canvas::ScreenSize() const {
    const Canvas* root = rootCanvas();
    float s = root->scaleFactor > 1e-6f ? root->scaleFactor : 1e-6f;
    // At scale 0.5 a screen 1080 pixels wide is 2160 units.
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Affine Canvas::ToScreen() const {
    const Canvas* root = rootCanvas();
    float s = root->scaleFactor > 1e-6f ? root->scaleFactor : 1e-6f;
    Affine centre = Affine::Make({Screen::width() * 0.5f, Screen::height() * 0.5f, 0}, 0, {s, s, 1});
    // Applied from the right: world to root-local, then scaled and moved to the screen centre.
    return centre * root->transform().WorldToLocal();
}

Affine Canvas::SpaceToScreen() const {
    if (isScreenSpace()) return ToScreen();
    Camera* cam = Camera::main();
    return cam ? cam->WorldToScreenMatrix() : Affine{};
}

}  // namespace lf
