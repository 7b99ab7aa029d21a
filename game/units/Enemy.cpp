/*
 * Carries the steps enemy kinds share, driven by the names and cues in _info. Start connects the
 * attack handle to this enemy; OnAttack then stores the hero's callback and plays the attack,
 * whose hit event runs the callback and whose end event returns to idle. A blow leads to OnDead,
 * which sets the state to Invalid so that later end events cannot restart the idle animation.
 */
#include "game/units/Enemy.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementResources.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/core/Util.h"
#include "game/units/AttackEventHandle.h"

namespace lf {

namespace {
void Cue(SoundType cue) {
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(cue);
}
}  // namespace

void Enemy::Start() {
    // The base set-up runs first; the handle is connected before the kind's own hook, so the hook
    // can already rely on it.
    Unit::Start();
    if (auto* handle = attackHandle.Get())
        handle->Initialize([this] { OnAttackByEvent(); }, [this] { OnEndAttackByEvent(); });
    BeforeStartCue();
    if (_info.startCue) Cue(*_info.startCue);
}

SkeletonComponent* Enemy::Skeleton() const { return skeleton.Get(); }

void Enemy::Play(const std::string& name, bool loop) {
    if (!name.empty()) Util::Play(skeleton.Get(), name, loop);
}

TweenHandle Enemy::After(float seconds, std::function<void()> fn) { return Tween::Delay(Handle(), seconds, std::move(fn)); }

// Each link may be missing: no figure, no animation state or nothing on track 0 gives an empty
// string.
std::string Enemy::CurrentAnimation() const {
    SkeletonGraphic* figure = skeleton.Get();
    AnimationState* state = figure ? figure->animationState() : nullptr;
    auto entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->name() : std::string();
}

void Enemy::OnAttack(int32_t, std::function<void()> callback) {
    // Stored before the animation starts, so a hit event finds the callback of this attack and not
    // the previous one.
    _callbackAttackPlayer = std::move(callback);
    PlayAttack();
}

void Enemy::PlayIdle(bool) { Play(_info.idle, true); }

void Enemy::PlayAttack() {
    Play(_info.attack, false);
    if (_info.attackCue) Cue(*_info.attackCue);
}

void Enemy::PLayMove(bool) { Play(_info.move, true); }

void Enemy::PlayDead() {
    Play(_info.die, false);
    PlayDeathCue();
}

void Enemy::PlayDeathCue() {
    // The random choice takes precedence: a deathCue set beside randomDeathCue is not played.
    if (_info.randomDeathCue) {
        static constexpr SoundType kCues[] = {SoundType::EnemyDie, SoundType::EnemyDie2, SoundType::EnemyDie3};
        // The bound 3 is the length of kCues and must change with it.
        Cue(kCues[Random::Range(0, 3)]);
    } else if (_info.deathCue) {
        Cue(*_info.deathCue);
    }
}

void Enemy::InvokeCallbackAttackPlayer() {
    // Not cleared: the stored callback stays for the rest of the level.
    if (_callbackAttackPlayer) {
        // The copy keeps the function alive while it runs, even if it leads to another OnAttack
        // that replaces the stored one.
        auto callback = _callbackAttackPlayer;
        callback();
    }
}

void Enemy::OnAttackByEvent() { InvokeCallbackAttackPlayer(); }

void Enemy::OnEndAttackByEvent() {
    // A dead enemy holds its death pose, even if an end event still arrives.
    if (state == EUnitState::Invalid) return;
    PlayIdle(false);
}

// With stopBody false the body stays simulated, while the collider and the damage label are still
// switched off.
void Enemy::SetOutOfPlay(bool stopBody) {
    state = EUnitState::Invalid;
    if (auto* c = coll2D.Get()) c->SetEnabled(false);
    if (stopBody)
        if (auto* r = rigid.Get()) r->SetSimulated(false);
    if (auto* label = TxtDamage()) label->gameObject().SetActive(false);
}

void Enemy::RaiseCounters() {
    if (_info.dailyQuest)
        if (auto& dq = ResourcesController::DailyQuest) dq->IncreaseByType(*_info.dailyQuest, 1);
    if (_info.achievement)
        if (auto& ach = ResourcesController::Achievement) ach->IncreaseByType(*_info.achievement, 1);
}

// The state changes before the death animation starts, so OnEndAttackByEvent already sees a dead
// enemy.
void Enemy::OnDead() {
    SetOutOfPlay(true);
    PlayDead();
    RaiseCounters();
}

}  // namespace lf
