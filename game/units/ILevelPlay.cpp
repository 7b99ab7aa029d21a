#include "game/units/ILevelPlay.h"

#include "engine/scene/World.h"

namespace lf {

namespace {
// The registration: the handle tells whether the implementer still lives.
HandleId g_id;
ILevelPlay* g_play = nullptr;
}  // namespace

void ILevelPlay::Register(const Entity& self, ILevelPlay* play) {
    g_id = self.Handle();
    g_play = play;
}

ILevelPlay* ILevelPlay::Current() {
    if (HandleTable::Resolve(g_id)) return g_play;
    World* w = World::Current();
    ILevelPlay* found = w ? w->FindObjectOfType<ILevelPlay>() : nullptr;
    const Entity* e = dynamic_cast<const Entity*>(found);
    g_id = e ? e->Handle() : HandleId{};
    g_play = e ? found : nullptr;
    return g_play;
}

}  // namespace lf
