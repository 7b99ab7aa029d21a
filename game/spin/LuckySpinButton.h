#pragma once

#include "engine/scene/Component.h"

namespace lf {

// The home screen's button to the timed wheel. Shown only while the event
// window is open; a press opens LuckySpinPopup in place of the current popup.
class LuckySpinButton : public Component {
public:
    // The window in which the timed wheel is offered. For now the rescue
    // party's: open while its end is still ahead.
    static bool EventWindowOpen();
    void OnClick();

protected:
    void Start() override;
};

}  // namespace lf
