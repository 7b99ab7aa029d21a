/*
 * Looks up the skeleton component on the actor's own object at each call, keeping no pointer, and
 * drives or reads track 0 of its animation state.
 */
#include "game/intro/IntroActor.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/GameObject.h"

namespace lf {

SkeletonAnimation* IntroActor::skeletonAnimation() const { return GetComponent<SkeletonAnimation>(); }

std::shared_ptr<const SkeletonData> IntroActor::SkeletonDataAsset() const {
    SkeletonAnimation* s = skeletonAnimation();
    return s ? s->skeletonData : nullptr;
}

void IntroActor::PlayAnim(const std::string& name, bool isLoop, float mixDuration) {
    SkeletonAnimation* s = skeletonAnimation();
    // Without an animation state the request is dropped, not kept for later.
    if (!s || !s->animationState()) return;
    // Set on the new entry, so each call chooses its own blend time.
    if (auto entry = s->animationState()->SetAnimation(0, name, isLoop)) entry->mixDuration = mixDuration;
}

std::string IntroActor::CurrentAnimation() const {
    SkeletonAnimation* s = skeletonAnimation();
    if (!s || !s->animationState()) return {};
    auto entry = s->animationState()->GetCurrent(0);
    return entry ? entry->name() : std::string{};
}

}  // namespace lf
