#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class IAnimationStateComponent;
class SkeletonEventSubscription;
class TrackEntry;
struct Event;

// Turns the hit event and the end event of a figure's attack animations into
// two callbacks. Sits on the object of the skeleton whose events it reads; the
// hero and every enemy own one. Events are matched by exact name whatever
// animation or track carries them; other events are ignored.
class AttackEventHandle : public Component {
public:
    std::string onAttack = "OnBullet";
    std::string endAttack = "EndAttack";

    // Replaces the callback pair; either may be empty.
    void Initialize(std::function<void()> onAttackAction, std::function<void()> onEndAttackAction);
    void HandleEvent(TrackEntry& trackEntry, const Event& e);

    // The world figure on this object, else the UI figure (the UI one wins when both exist); may be null.
    IAnimationStateComponent* AnimationStateSource() const;
    // Listening to the figure's events.
    bool Subscribed() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LookUpSource();
    Ref<IAnimationStateComponent> _source;
    std::function<void()> _onAttackAction, _onEndAttackAction;
    std::shared_ptr<SkeletonEventSubscription> _subscription;
    bool _routineRunning = false;
};

}  // namespace lf
