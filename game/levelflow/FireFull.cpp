/*
 * Starts the flames, or with reduced motion switches on the glow object; a reference that is not
 * set is passed over.
 */
#include "game/levelflow/FireFull.h"

#include "engine/fx/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/Data.h"

namespace lf {

void FireFull::Show() {
    if (Data::ReducedMotion()) {
        if (SpriteRenderer* g = Glow.Get()) g->gameObject().SetActive(true);
        return;
    }
    if (ParticleEmitter* fx = Fx.Get()) fx->Play();
}

}  // namespace lf
