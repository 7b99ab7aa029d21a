/*
 * Looks up the home tower and caches it, searching the world again when the cached one is gone or
 * none was found.
 */
#include "game/units/HomeTower.h"

#include "engine/scene/World.h"

namespace lf {

HomeTower* HomeTower::Instance() {
    if (HomeTower* t = _instance.Get()) return t;
    World* w = World::Current();
    HomeTower* found = w ? w->FindObjectOfType<HomeTower>() : nullptr;
    _instance = Ref<HomeTower>(found);
    return found;
}

}  // namespace lf
