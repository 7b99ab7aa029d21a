#pragma once

#include "engine/app/EngineSystem.h"

namespace lf {

// Runs the UI layout pass once a frame, after the updates and tweens and
// before drawing, so what is drawn and hit matches what the game set.
class UISystem : public EngineSystem {
public:
    void AfterUpdate(Engine& engine) override;
};

}  // namespace lf
