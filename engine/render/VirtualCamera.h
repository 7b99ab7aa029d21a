#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class Camera;
class GameObject;
class Transposer;

// A follow camera: after every update it puts `camera` (the Camera on this
// object when none is set) at the followed object's position plus the
// Transposer's offset and gives it this orthographic size. Without a follow
// target it only sets the size. Offsets and size may be tweened freely.
class VirtualCamera : public Component {
public:
    Ref<GameObject> Follow;
    Ref<Camera> camera;
    // Half the view height in world units.
    float orthographicSize = 5;

    // The follow component on this object; null when it has none.
    Transposer* GetTransposer() const;
    // Places the camera now (also done every frame).
    void Apply();

protected:
    void LateUpdate() override;
};

}  // namespace lf
