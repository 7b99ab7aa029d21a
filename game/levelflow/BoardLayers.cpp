#include "game/levelflow/BoardLayers.h"

namespace lf {

void BoardLayers::Apply() {
    // Only feet and bodies meet floors; nobody pushes anybody, and the rooms'
    // pointer boxes touch nothing.
    const int layers[] = {Hero, Unit, Item, Ground, Room};
    for (int a : layers)
        for (int b : layers) Physics2D::IgnoreLayerCollision(a, b, true);
    Physics2D::IgnoreLayerCollision(Hero, Ground, false);
    Physics2D::IgnoreLayerCollision(Unit, Ground, false);
    Physics2D::IgnoreLayerCollision(Item, Ground, false);
    for (int a : layers) Physics2D::IgnoreLayerCollision(Room, a, true);
}

}  // namespace lf
