/*
 * Gives the hero one combined skin on waking, sets him running on start and reports each collision
 * to the controller, which acts on the first alone.
 */
#include "game/intro/HeroIntro.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponent.h"
#include "game/intro/IntroController.h"

namespace lf {

void HeroIntro::Awake() {
    SkeletonAnimation* s = skeletonAnimation();
    if (!s) return;
    s->Initialize();
    if (Skeleton* skel = s->skeleton()) {
        skel->SetCombinedSkin({"Pollaxe", "Hero1"}, "skin");
        // Resetting the slots makes them take their attachments from the new skin.
        skel->SetSlotsToSetupPose();
    }
}

void HeroIntro::Start() { PlayRun(); }

void HeroIntro::OnCollisionEnter2D(const Collision2D&) {
    if (IntroController* c = IntroController::Instance()) c->HeroLanded();
}

}  // namespace lf
