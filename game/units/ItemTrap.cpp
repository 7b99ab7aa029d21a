/*
 * Takes power from the hero when he meets a trap. Collect plays the effect of the kind and passes
 * the cost to DecreaseDamage: at once for a wall or a bomb, after 0.2 s for spikes and 0.5 s for a
 * bow. DecreaseDamage charges him and retires the trap only if he survives, so State changes at
 * the charge and not when Collect is called.
 */
#include "game/units/ItemTrap.h"

#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/board/BoardRules.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/core/Util.h"
#include "game/units/Player.h"

namespace lf {

namespace {
void Cue(SoundType cue) {
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(cue);
}
}  // namespace

// Collect needs this only for the bomb, whose cost depends on the hero: at power 7 it takes 3, at
// power 1 nothing.
int32_t ItemTrap::Cost(ItemType kind, int32_t heroPower, int32_t damage) {
    return BoardRules::TrapCost(kind, heroPower, damage);
}

void ItemTrap::Start() {
    // The label shows the cost as a loss: damage 12 appears as -12.
    if (Text* label = txtDamage.Get(); label && damage > 0) Unit::CountLabel(label, -int64_t{damage}, -int64_t{damage}, 0);
}

void ItemTrap::Collect(IUnit* affectTarget) {
    Player* hero = AsHero(affectTarget);
    if (!hero) return;
    Ref<Player> heroRef(hero);
    switch (EquipType) {
        case ItemType::BrokenBrick:
            DecreaseDamage(*hero, damage);
            Cue(SoundType::BlockWallBreak);
            return;
        case ItemType::Trap:
            Util::Play(skeleton.Get(), "Attack", false);
            // The wait is bound to the trap, whose members the callback uses; the hero can go
            // first, so he is held by a Ref.
            Tween::Delay(Handle(), TrapDelay, [this, heroRef] {
                // The cost, then the spikes go; spikes that killed him stay, with their label, by his body.
                Player* h = heroRef.Get();
                if (h) DecreaseDamage(*h, damage);
                if (h && h->State() == EUnitState::Invalid) return;
                // Reached also when the hero no longer exists: nobody is charged, but the spikes
                // still go.
                GameObject::Destroy(&gameObject());
            });
            Cue(SoundType::Trap);
            return;
        case ItemType::Bomb: {
            if (particle) {
                // The explosion goes into the parent because the bomb's own object is hidden
                // below, which would hide a child with it.
                GameObject* copy = particle.Instantiate(gameObject().parent());
                copy->transform.SetPosition(transform().position());
            }
            DecreaseDamage(*hero, Cost(EquipType, hero->Damage(), damage));
            Cue(SoundType::Bomb);
            return;
        }
        case ItemType::Bow:
            Util::Play(skeleton.Get(), "animation", false);
            Tween::Delay(Handle(), BowDelay, [this, heroRef] {
                if (Player* h = heroRef.Get()) DecreaseDamage(*h, damage);
            });
            Cue(SoundType::Bow);
            return;
        default:
            return;  // not a trap kind: nothing, and no cue
    }
}

void ItemTrap::DecreaseDamage(Player& hero, int32_t amount) {
    // A cost that leaves him at 0 or less has lost him the level; the trap stays as it is.
    if (!hero.IncreaseDamage(sat::Sub(0, amount))) return;
    _state = EUnitState::Invalid;
    // Spikes are removed by Collect's callback instead, and a bow stays in view with its label
    // hidden.
    if (EquipType == ItemType::Bomb || EquipType == ItemType::BrokenBrick) gameObject().SetActive(false);
    if (EquipType == ItemType::BrokenBrick)
        if (auto& dq = ResourcesController::DailyQuest) dq->IncreaseByType(DailyQuestType::PushWall, 1);
    if (Text* label = txtDamage.Get()) label->gameObject().SetActive(false);
}

}  // namespace lf
