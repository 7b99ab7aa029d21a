#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class Graphic;

// Base of the pressable widgets: tracks hover and press and tints the
// target graphic for its state. Not interactable (itself or through a canvas
// group above) means no tint change and no action.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the Graphic on the same object
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Own flag and every canvas group above.
    bool IsInteractable() const;
    bool isPointerInside() const { return _inside; }
    bool isPointerDown() const { return _down; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    Graphic* Target() const;
    bool _inside = false;
    bool _down = false;
};

}  // namespace lf
