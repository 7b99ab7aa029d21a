/*
 * Records which pointer holds an object and runs a callback when the held state flips. Disabling
 * the component releases it.
 */
#include "engine/input/FingerSelectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace lf {

// Selecting again hands the object to the new pointer without a second onSelected.
void FingerSelectable::Select(int pointerId) {
    bool was = _selected;
    _selected = true;
    _pointer = pointerId;
    if (!was && onSelected) onSelected();
}

void FingerSelectable::Deselect() {
    if (!_selected) return;
    // Cleared before the callback, which therefore already sees the object as free.
    _selected = false;
    _pointer = -1;
    if (onDeselected) onDeselected();
}

std::vector<FingerSelectable*> FingerSelectable::AllSelected() {
    std::vector<FingerSelectable*> out;
    if (World* w = World::Current())
        for (auto* s : w->FindObjectsOfType<FingerSelectable>())
            if (s->isSelected() && s->isActiveAndEnabled()) out.push_back(s);
    return out;
}

void FingerSelectable::OnPointerDown(const PointerEventData& e) {
    if (selectOnPress) Select(e.pointerId);
}

void FingerSelectable::OnPointerUp(const PointerEventData& e) {
    if (selectOnPress && _selected && e.pointerId == _pointer) Deselect();
}

void FingerSelectable::OnDisable() { Deselect(); }

}  // namespace lf
