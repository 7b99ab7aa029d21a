#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class ParticleEmitter;
class SpriteRenderer;

// A full-screen fire effect; the intro plays it. With reduced motion the
// flickering flames give way to a still glow, shown at the same moment.
class FireFull : public Component {
public:
    Ref<ParticleEmitter> Fx;
    // The still glow; may be absent (then nothing shows with reduced motion).
    Ref<SpriteRenderer> Glow;

    void Show();
};

}  // namespace lf
