#pragma once

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace lf::test {

// A headless engine at 1/60 s with every system the game's scenes use, drawing
// only when a screenshot asks. Scenes are registered by the caller.
inline std::unique_ptr<Engine> MakeHeadlessGameEngine(int width = 540, int height = 960) {
    auto engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
    RenderConfig rc;
    rc.width = width;
    rc.height = height;
    rc.drawOnlyForScreenshots = true;
    engine->AddSystem(std::make_unique<RenderSystem>(rc));
    engine->AddSystem(std::make_unique<InputSystem>());
    engine->AddSystem(std::make_unique<UISystem>());
    PhysicsSystem::Install(*engine);
    AnimationSystem::Install(*engine);
    AudioSystem::Install(*engine);
    return engine;
}

}  // namespace lf::test
