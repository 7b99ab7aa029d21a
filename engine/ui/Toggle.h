#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace lf {

class GameObject;

// An on/off switch: a click flips it; `graphic` (the check mark) is shown
// exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<GameObject> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData& e) override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Show();
    bool _isOn = false;
};

}  // namespace lf
