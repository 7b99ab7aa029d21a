#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class GameObject;

// A physics coin (the daily calendar, the lucky spin): pushed out once, it
// drops its body after a moment, then homes in on the screen's coin counter
// and removes itself when it has stopped there.
class CoinMover : public Component {
public:
    Ref<GameObject> target;
    float moveSpeed = 0;
    bool MoveDiamond = false;
    float speed = 0;
    Vec2 oldPosition;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace lf
