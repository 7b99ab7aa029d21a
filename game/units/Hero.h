#pragma once

#include "engine/base/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace lf {

// A plain drag-and-drop figure of the hero: follows the pointer while held,
// and on release drops into the first room of the current visit tower under
// the pointer (at its spawn point) or snaps back to where it was picked up.
class Hero : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    // Where the figure returns to.
    Vec2 originPosition;
    // Grip between the figure and the pointer.
    Vec2 offset;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
};

}  // namespace lf
