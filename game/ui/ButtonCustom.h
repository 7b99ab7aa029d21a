#pragma once

#include "engine/base/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace lf {

// A button that shrinks a little while pressed and clicks on release, only
// when the pointer is still over it. With canClick false it ignores presses.
class ButtonCustom : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    UIEvent<> onClick;
    bool canClick = true;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    bool IsMoveEnter() const { return _isMoveEnter; }
    Vec3 OldScale() const { return _oldScale; }

protected:
    void Start() override;

private:
    bool _isMoveEnter = false;
    Vec3 _oldScale{1, 1, 1};
};

}  // namespace lf
