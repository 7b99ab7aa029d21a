#pragma once

#include <functional>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace lf {

// Marks an object as held by one pointer (a finger or the mouse). Game code
// selects it (usually from a press handler); with `selectOnPress` a press on
// the object selects it and the release deselects it. While selected, drag
// components on the object follow that pointer.
class FingerSelectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool selectOnPress = false;
    std::function<void()> onSelected;
    std::function<void()> onDeselected;

    void Select(int pointerId);
    void Deselect();
    bool isSelected() const { return _selected; }
    // The pointer holding it; -1 when not selected.
    int pointerId() const { return _selected ? _pointer : -1; }

    // Every enabled selectable currently selected.
    static std::vector<FingerSelectable*> AllSelected();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    bool _selected = false;
    int _pointer = -1;
};

}  // namespace lf
