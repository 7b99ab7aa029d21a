#pragma once

#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/tween/TweenManager.h"
#include "game/core/ContentResources.h"
#include "game/units/Unit.h"

namespace lf {

class AttackEventHandle;
class Collider2D;
class Rigidbody2D;
class SkeletonGraphic;

// The behaviour every enemy kind shares: idle until engaged, one attack whose
// hit event calls the hero back and whose end event returns to idle, death on
// the hero's blow. The kinds (EnemyBear ... EnemyYeti) derive from it and
// differ by their EnemyKindInfo and a few hooks; their set-up runs in Start.
// Animations play on track 0 of the UI figure `skeleton`; the timing comes
// from the figure's events through `attackHandle`, never from timers.
class Enemy : public Unit, public IAnim {
public:
    Ref<SkeletonGraphic> skeleton;
    Ref<Rigidbody2D> rigid;
    Ref<Collider2D> coll2D;
    Ref<AttackEventHandle> attackHandle;

    const EnemyKindInfo& Info() const { return _info; }
    std::optional<OccupantClass> Class() const override { return _info.kind; }

    // IAttack
    void OnBeingAttacked() override { OnDead(); }
    void OnAttack(int32_t damage, std::function<void()> callback) override;
    void DarknessRise() override {}
    void LightReturn() override {}

    // IAnim
    SkeletonComponent* Skeleton() const override;
    void PlayIdle(bool isLoop) override;
    void PlayAttack() override;
    void PLayMove(bool isLoop) override;
    void PlayDead() override;
    void PlayWin(bool) override {}
    void PlayLose(bool) override {}

    // The death step: out of play, collider and body off, label hidden, death
    // animation and cue, then the kind's counters.
    virtual void OnDead();

    // The name of the animation track 0 plays now (empty when none).
    std::string CurrentAnimation() const;
    // The callback stored by the last OnAttack (may be empty).
    const std::function<void()>& CallbackAttackPlayer() const { return _callbackAttackPlayer; }

protected:
    // The kind's entry is copied from the content catalog, so a catalog
    // published anew later cannot pull it from under a live enemy.
    explicit Enemy(OccupantClass kind) : Unit(EUnitType::Enemy), _info(ContentResources::Active().EnemyKind(kind)) {}
    void Start() override;

    // Set-up step between the handle's initialisation and the start cue.
    virtual void BeforeStartCue() {}
    // Handed to the attack handle.
    virtual void OnAttackByEvent();
    virtual void OnEndAttackByEvent();

    // Pieces of the shared steps for kinds that reorder them.
    void SetOutOfPlay(bool stopBody);
    void RaiseCounters();
    void PlayDeathCue();
    void InvokeCallbackAttackPlayer();
    // An empty name plays nothing.
    void Play(const std::string& name, bool loop);
    // Runs `fn` after `seconds` of game time unless this enemy is destroyed first.
    TweenHandle After(float seconds, std::function<void()> fn);

    std::function<void()> _callbackAttackPlayer;

private:
    const EnemyKindInfo _info;
};

}  // namespace lf
