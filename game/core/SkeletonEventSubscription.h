#pragma once

#include <functional>

#include "engine/anim/AnimationState.h"
#include "engine/scene/Ref.h"

namespace lf {

class Component;
class IAnimationStateComponent;

// The routine of Util::SubscribeEvents: run it frame by frame (MoveNext until
// it returns false). It waits while the component has no animation state yet,
// then attaches the given handlers once; the ids it keeps let
// Util::UnsubscribeEvents detach exactly those handlers later.
class SkeletonEventSubscription {
public:
    using EntryHandler = std::function<void(TrackEntry&)>;
    using EventHandler = std::function<void(TrackEntry&, const Event&)>;

    SkeletonEventSubscription(IAnimationStateComponent* component, EntryHandler onStart, EventHandler onEvent,
                              EntryHandler onComplete, EntryHandler onEnd);

    // One frame of the routine; false once it has finished (attached, or given up).
    bool MoveNext();
    bool attached() const { return _attached; }

    ListenerId startId = 0, eventId = 0, completeId = 0, endId = 0;

private:
    IAnimationStateComponent* Target() const;
    HandleId _entity;  // the component's handle when it is an engine entity
    IAnimationStateComponent* _component;
    EntryHandler _onStart, _onComplete, _onEnd;
    EventHandler _onEvent;
    bool _done = false;
    bool _attached = false;
};

}  // namespace lf
