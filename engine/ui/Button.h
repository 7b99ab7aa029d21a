#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace lf {

// A button: `onClick` runs when a press is released over the same button
// (a press dragged off and released elsewhere does nothing).
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace lf
