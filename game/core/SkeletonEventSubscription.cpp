/*
 * Attaches up to four optional handlers to an animation state that may not exist yet. The
 * constructor only records the component and handlers; MoveNext looks the target up afresh on each
 * call and either asks for another frame or finishes for good.
 */
#include "game/core/SkeletonEventSubscription.h"

#include "engine/anim/SkeletonInterfaces.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"

namespace lf {

SkeletonEventSubscription::SkeletonEventSubscription(IAnimationStateComponent* component, EntryHandler onStart,
                                                     EventHandler onEvent, EntryHandler onComplete, EntryHandler onEnd)
    : _component(component),
      _onStart(std::move(onStart)),
      _onComplete(std::move(onComplete)),
      _onEnd(std::move(onEnd)),
      _onEvent(std::move(onEvent)) {
    // A component that is not an Entity leaves the handle null, and Target then returns the raw
    // pointer unchecked, so its owner must keep it alive until the routine finishes.
    if (auto* e = dynamic_cast<Entity*>(component)) _entity = e->Handle();
}

IAnimationStateComponent* SkeletonEventSubscription::Target() const {
    if (!_entity.IsNull() && !HandleTable::Resolve(_entity)) return nullptr;  // destroyed meanwhile
    return _component;
}

bool SkeletonEventSubscription::MoveNext() {
    if (_done) return false;
    if (!_component) {
        Log::Error("SubscribeEvents: no animation-state component (IAnimationStateComponent) to attach the handlers to");
        _done = true;
        return false;
    }
    IAnimationStateComponent* target = Target();
    if (!target) {
        _done = true;
        return false;
    }
    AnimationState* state = target->animationState();
    if (!state) return true;  // not loaded yet: try again next frame
    // A handler that was not given leaves its id at 0.
    if (_onStart) startId = state->start.Add(_onStart);
    if (_onEvent) eventId = state->event.Add(_onEvent);
    if (_onComplete) completeId = state->complete.Add(_onComplete);
    if (_onEnd) endId = state->end.Add(_onEnd);
    _attached = true;
    _done = true;
    return false;
}

}  // namespace lf
