#pragma once

#include "engine/input/PointerHitTarget.h"
#include "engine/render/Drawable.h"

namespace lf {

class RectTransform;

// Base of the visible UI elements (images, labels). Draws in its object's
// RectTransform and takes pointer hits inside it when `raycastTarget` is set.
// `tint` is a second colour multiplied in by widgets (button states) so that
// the authored `color` stays what game code sets and tweens.
class Graphic : public Drawable, public PointerHitTarget {
public:
    // Lets a walk for pictures pass over objects (and subtrees) without one, and take a picture
    // for what it is without a cast.
    static constexpr unsigned kRole = 1u << 9;
    unsigned RoleBits() const override { return kRole; }
    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    // The colour it draws with: color * tint, alpha times the enclosing groups'.
    Color DrawColor(const DrawContext& context) const;

    bool HitTest(Vec2 screenPoint, const Affine& spaceToScreen) const override;
    bool IsHitTargetActive() const override { return raycastTarget; }
};

}  // namespace lf
