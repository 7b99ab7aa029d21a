#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace lf {

// Sits on an actor's power label and draws it larger while the larger-labels
// option is on. The size the label was built with is its normal size; the
// option's change applies at once to every label on the board.
class PowerLabelSize : public Component {
public:
    static constexpr float kLargeScale = 1.4f;

    void Apply();

protected:
    void Awake() override;
    void Start() override { Apply(); }

private:
    bool _known = false;
    float _normalFont = 0;
    float _normalOutline = 0;
    Vec2 _normalRect;
};

}  // namespace lf
