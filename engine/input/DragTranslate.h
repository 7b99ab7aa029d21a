#pragma once

#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace lf {

class Camera;

// Moves its object with the pointer that holds the object's FingerSelectable.
// Each frame the pointer's screen movement, times `sensitivity`, is turned
// into a world offset through the camera and added to what is still to be
// travelled; a share of that is applied this frame: all of it when `damping`
// is negative, else 1 - exp(-damping * dt). On release the rest is scaled by
// `inertia` (0 stops at once, 1 glides the whole way) and keeps being applied.
// `afterStep` runs after every applied movement step.
class DragTranslate : public Component {
public:
    float sensitivity = 1;
    float damping = -1;  // per second; negative: no smoothing
    float inertia = 0;   // 0..1
    // Null: the main camera. The object is moved in the camera's xy plane; z is kept.
    Camera* camera = nullptr;
    // Called after each step with the screen movement of the step (pixels).
    std::function<void(Vec2 screenDelta)> afterStep;
    // False: finger movement is not taken while the board input is off.
    bool ignoreBoardSwitch = false;

    // World offset still to be travelled.
    Vec2 remaining() const { return _remaining; }
    // Drops any remaining movement.
    void Stop() { _remaining = {}; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool _tracking = false;
    int _pointer = -1;
    Vec2 _lastScreen;
    Vec2 _remaining;
};

}  // namespace lf
