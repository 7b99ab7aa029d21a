#pragma once

namespace lf {

class Engine;

// A piece of the engine plugged into the frame loop (input, physics,
// animation, rendering, audio). Each hook runs once per frame, in this order:
//   BeginFrame -> FixedStep -> [component Start/Update] -> [tweens and timers]
//   -> [LateUpdate] -> AfterUpdate -> Render -> [end-of-frame destruction and scene loads]
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame(Engine&) {}
    // `dt`: scaled seconds of this frame.
    virtual void FixedStep(Engine&, float /*dt*/) {}
    virtual void AfterUpdate(Engine&) {}
    virtual void Render(Engine&) {}
};

}  // namespace lf
