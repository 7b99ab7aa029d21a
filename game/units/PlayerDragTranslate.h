#pragma once

#include <functional>

#include "engine/input/DragTranslate.h"

namespace lf {

// The hero's drag: the input library's drag-translate (sensitivity, damping,
// inertia) plus a flag telling that the finger really moved and a validation
// call after every movement step, which the hero points at his room check.
class PlayerDragTranslate : public DragTranslate {
public:
    // Set once a movement step with a squared screen length above 1e-10 is applied; the hero clears it.
    bool DragTranslateFlag = false;
    std::function<void()> valiateAction;

protected:
    void Awake() override;
};

}  // namespace lf
