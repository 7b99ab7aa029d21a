/*
 * Counts each hit, even when there is no sound controller to play it.
 */
#include "game/spin/LuckySpinHinge.h"

#include "game/core/SoundController.h"

namespace lf {

void LuckySpinHinge::Hit() {
    ++hits;
    if (SoundController* s = SoundController::Instance()) s->PlayOnce(SoundType::LuckySpinHit);
}

}  // namespace lf
