/*
 * Listens to a skeleton's animation events and passes the two named ones to callbacks. Awake looks
 * up the event source, Start subscribes to it, and Update keeps stepping the subscription until it
 * reports that it has finished. The callbacks are read when an event arrives, so Initialize may
 * come before or after the subscription.
 */
#include "game/units/AttackEventHandle.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponent.h"
#include "game/core/Util.h"

namespace lf {

void AttackEventHandle::Initialize(std::function<void()> onAttackAction, std::function<void()> onEndAttackAction) {
    _onAttackAction = std::move(onAttackAction);
    _onEndAttackAction = std::move(onEndAttackAction);
}

void AttackEventHandle::HandleEvent(TrackEntry&, const Event& e) {
    if (e.name == onAttack) {
        if (_onAttackAction) {
            auto action = _onAttackAction;  // the callback may re-initialise the handle
            action();
        }
    } else if (e.name == endAttack) {
        if (_onEndAttackAction) {
            auto action = _onEndAttackAction;
            action();
        }
    }
}

IAnimationStateComponent* AttackEventHandle::AnimationStateSource() const { return _source.Get(); }

bool AttackEventHandle::Subscribed() const { return _subscription && _subscription->attached(); }

void AttackEventHandle::LookUpSource() {
    IAnimationStateComponent* state = nullptr;
    ISkeletonAnimation* animation = nullptr;
    ISkeletonComponent* skeleton = nullptr;
    // Only the animation state is kept; the other two results are needed just to make the call.
    Util::GetSkeletonInterfaces(this, state, animation, skeleton);
    _source = state;
}

void AttackEventHandle::Awake() { LookUpSource(); }

void AttackEventHandle::Start() {
    // A figure added after this component woke is still found.
    if (!_source) LookUpSource();
    _subscription = Util::SubscribeEvents(
        _source.Get(), nullptr, [this](TrackEntry& entry, const Event& e) { HandleEvent(entry, e); }, nullptr, nullptr);
    // The first step is taken at once; Update goes on only while MoveNext returns true.
    _routineRunning = _subscription->MoveNext();
}

void AttackEventHandle::Update() {
    if (_routineRunning) _routineRunning = _subscription->MoveNext();
}

void AttackEventHandle::OnDestroy() {
    // Start creates the subscription, so there is none to undo if it never ran. The event lambda
    // holds a raw `this`, hence the unsubscribing here.
    if (!_subscription) return;
    Util::UnsubscribeEvents(_source.Get(), *_subscription);
}

}  // namespace lf
