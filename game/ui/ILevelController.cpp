/*
 * Looks the controller up afresh on each call; without a current world there is none.
 */
#include "game/ui/ILevelController.h"

#include "engine/scene/World.h"

namespace lf {

ILevelController* ILevelController::Find() {
    World* w = World::Current();
    return w ? w->FindObjectOfType<ILevelController>() : nullptr;
}

}  // namespace lf
