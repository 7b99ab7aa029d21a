#include "game/levelflow/FireFull.h"

#include "engine/fx/ParticleEmitter.h"

namespace lf {

void FireFull::Show() {
    if (ParticleEmitter* fx = Fx.Get()) fx->Play();
}

}  // namespace lf
