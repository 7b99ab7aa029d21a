/*
 * Holds the toolbox's skeleton part: starting animations, changing skins, finding an object's
 * skeleton component and wiring its events. The skin and animation helpers quietly do nothing when
 * the skeleton or its state is missing, so callers may use them before a figure is ready, but the
 * request is then lost and not kept for later. ChangeSkin builds on ChangeSkin2 and adds an idle
 * restart that depends on the scene. SubscribeEvents and UnsubscribeEvents work as a pair through
 * the ids kept in the subscription.
 */
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/Util.h"

namespace lf {

namespace {
bool InGameScene() {
    // An installed test replaces the scene name check completely. With neither a test nor a world
    // the answer is false, so ChangeSkin restarts the idle.
    if (Util::GameSceneControllerExists) return Util::GameSceneControllerExists();
    World* w = World::Current();
    return w && w->activeScene().name() == Constants::GAME_SCENE;
}
}  // namespace

void Util::Play(SkeletonAnimation* skeleton, const std::string& name, bool isLoop) {
    if (!skeleton || !skeleton->animationState()) return;
    AnimationState* state = skeleton->animationState();
    auto current = state->GetCurrent(0);
    // Lets a caller ask for the same animation in every frame without throwing it back to its
    // first frame. Only the name is compared, so a call that differs just in `isLoop` changes
    // nothing.
    if (current && current->name() == name) return;
    state->SetAnimation(0, name, isLoop);
}

void Util::Play(SkeletonGraphic* skeleton, const std::string& name, bool isLoop) {
    if (!skeleton || !skeleton->animationState()) return;
    skeleton->animationState()->SetAnimation(0, name, isLoop);
}

void Util::ChangeSkin2(SkeletonComponent* skeleton, const std::string& skinName) {
    if (!skeleton || !skeleton->skeleton()) return;
    // The skin goes on first, so that the slot reset runs with the new skin already worn.
    skeleton->skeleton()->SetSkin(skinName);
    skeleton->skeleton()->SetSlotsToSetupPose();
}

void Util::ChangeSkin(SkeletonComponent* skeleton, const std::string& skinName, EUnitType characterType) {
    ChangeSkin2(skeleton, skinName);
    // The skin has already been changed here; this return skips only the idle. The null test is
    // repeated because ChangeSkin2 returns without telling its caller.
    if (!skeleton || !skeleton->animationState() || InGameScene()) return;
    const char* idle = nullptr;
    if (characterType == EUnitType::Princess)
        idle = "Idle2";
    else if (characterType == EUnitType::Hero)
        idle = skinName == "Hero21" ? "Idle2" : "Idle";
    // Unit types other than Princess and Hero keep the animation they are playing.
    if (!idle) return;
    // A zero mix makes the idle start at once instead of blending from the old pose.
    if (auto entry = skeleton->animationState()->SetAnimation(0, idle, true)) entry->mixDuration = 0;
}

void Util::ChangeSword(SkeletonComponent* skeleton, const std::vector<std::string>& swordNames) {
    if (!skeleton || !skeleton->skeleton()) return;
    // Works on a copy, since the hero skin is appended: {"A", "B"} becomes A, B, hero. That skin
    // comes from Data and not from the figure, so a figure previewing another skin switches to the
    // current hero's.
    std::vector<std::string> names = swordNames;
    names.push_back(Data::CurrentSkinHero());
    skeleton->skeleton()->SetCombinedSkin(names, "skin");
    skeleton->skeleton()->SetSlotsToSetupPose();
}

void Util::GetSkeletonInterfaces(const Component* component, IAnimationStateComponent*& animationState,
                                 ISkeletonAnimation*& skeletonAnimation, ISkeletonComponent*& skeleton) {
    // Cleared before the first return, so a caller sees null and not leftovers from an earlier
    // call.
    animationState = nullptr;
    skeletonAnimation = nullptr;
    skeleton = nullptr;
    if (!component) return;
    SkeletonComponent* found = nullptr;
    if (auto* world = component->GetComponent<SkeletonAnimation>()) found = world;
    if (auto* ui = component->GetComponent<SkeletonGraphic>()) found = ui;  // the UI figure wins
    if (!found) return;
    // One object seen through three interfaces, so the outputs are either all set or all null.
    animationState = found;
    skeletonAnimation = found;
    skeleton = found;
}

std::shared_ptr<SkeletonEventSubscription> Util::SubscribeEvents(IAnimationStateComponent* i,
                                                                 SkeletonEventSubscription::EntryHandler onStart,
                                                                 SkeletonEventSubscription::EventHandler onEvent,
                                                                 SkeletonEventSubscription::EntryHandler onComplete,
                                                                 SkeletonEventSubscription::EntryHandler onEnd) {
    return std::make_shared<SkeletonEventSubscription>(i, std::move(onStart), std::move(onEvent),
                                                       std::move(onComplete), std::move(onEnd));
}

void Util::UnsubscribeEvents(IAnimationStateComponent* i, SkeletonEventSubscription& s) {
    if (!i) return;
    if (auto* e = dynamic_cast<Entity*>(i); e && !HandleTable::Resolve(e->Handle())) return;
    AnimationState* state = i->animationState();
    if (!state) return;
    // An id of 0 stands for a handler that is not attached.
    if (s.startId) state->start.Remove(s.startId);
    if (s.eventId) state->event.Remove(s.eventId);
    if (s.completeId) state->complete.Remove(s.completeId);
    if (s.endId) state->end.Remove(s.endId);
    // Zeroing the ids makes a second call harmless. The early returns above skip this and leave
    // the ids as they were.
    s.startId = s.eventId = s.completeId = s.endId = 0;
}

}  // namespace lf
