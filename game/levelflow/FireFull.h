#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class ParticleEmitter;

// A full-screen fire effect; the intro plays it.
class FireFull : public Component {
public:
    Ref<ParticleEmitter> Fx;

    void Show();
};

}  // namespace lf
