#pragma once

#include "engine/app/EngineSystem.h"

namespace lf {

// Runs the UI layout pass once a frame, after the updates and tweens and
// before drawing, so what is drawn and hit matches what the game set.
class UISystem : public EngineSystem {
public:
    // Hands the keyboard's focus keys (Tab, arrows, Enter) to UiFocus.
    UISystem();
    ~UISystem() override;
    void AfterUpdate(Engine& engine) override;

private:
    int _keys = 0;
};

}  // namespace lf
