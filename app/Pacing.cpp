/*
 * Collects the reasons a frame was busy into one mask. The burst mark is taken even when input
 * already made the frame busy, so a second call for the same frame can miss it.
 */
#include "app/Pacing.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/app/Engine.h"
#include "engine/app/FramePacer.h"
#include "engine/fx/ParticleEmitter.h"

namespace lf {

unsigned FrameBusy(Engine& engine, bool input) {
    unsigned busy = input ? FramePacer::kBusyInput : 0u;
    if (ParticleEmitter::TakeOneShotUpdated()) busy |= FramePacer::kBusyParticles;
    if (engine.tweens().MovingCount() > 0) busy |= FramePacer::kBusyTween;
    if (AnimationSystem* animation = engine.GetSystem<AnimationSystem>(); animation && animation->PlayingOneShot())
        busy |= FramePacer::kBusyAnimation;
    return busy;
}

}  // namespace lf
