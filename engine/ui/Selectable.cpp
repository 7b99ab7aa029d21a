/*
 * Pointer callbacks only set the hover and press flags; LateUpdate turns these and the
 * interactable state into a tint on every run, so a change in a group above shows without any
 * notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/render/Drawable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace lf {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at this object itself. One enabled group that refuses is enough, while
    // disabled groups are ignored.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (o->roleBits() & DrawGroup::kRole)
            for (auto* g : o->GetComponents<DrawGroup>())
                if (g->enabled() && !g->Interactable()) return false;
    return true;
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) { _down = true; }
void Selectable::OnPointerUp(const PointerEventData&) { _down = false; }
void Selectable::OnPointerEnter(const PointerEventData&) { _inside = true; }
void Selectable::OnPointerExit(const PointerEventData&) { _inside = false; }

void Selectable::LateUpdate() {
    Graphic* g = Target();
    if (!g) return;
    // The order sets the priority: disabled wins over pressed, and a press dragged outside shows
    // the normal colour until the pointer returns.
    if (!IsInteractable()) g->tint = disabledColor;
    else if (_down && _inside) g->tint = pressedColor;
    else if (_inside) g->tint = highlightedColor;
    else g->tint = normalColor;
}

void Selectable::OnDisable() {
    // Clears the flags so that re-enabling does not start from an old hover or press.
    _inside = _down = false;
    if (Graphic* g = Target()) g->tint = normalColor;
}

}  // namespace lf
