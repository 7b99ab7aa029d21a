/*
 * Applies a piece of gear to the hero in one pass: the item is marked used up first, then his
 * weapon kind, power and skin change, and the daily quest comes last. The power rule comes from
 * BoardRules; this code only clamps the result and passes it on. Until the pick-up the picture
 * bobs, or jumps once a hint is asked for.
 */
#include "game/units/ItemEquip.h"

#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardRules.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/ResourcesController.h"
#include "game/units/ILevelPlay.h"
#include "game/ui/JumpAnimation.h"
#include "game/ui/WavyAnimation.h"
#include "game/units/Player.h"

namespace lf {

int32_t ItemEquip::PowerChange(ItemType kind, int32_t heroPower, int32_t damage) {
    return sat::Clamp64(BoardRules::EquipGain(kind, heroPower, damage));
}

// `out` is written only when the result is true, so it must not be read after false.
bool ItemEquip::DailyQuestOf(ItemType kind, DailyQuestType& out) {
    switch (kind) {
        case ItemType::Food: out = DailyQuestType::GetFood; return true;
        case ItemType::HolyWater: out = DailyQuestType::GetHolyWater; return true;
        case ItemType::Sword: out = DailyQuestType::GetSword; return true;
        case ItemType::Gloves: out = DailyQuestType::GetGloves; return true;
        case ItemType::Shield: out = DailyQuestType::GetShield; return true;
        default: return false;
    }
}

void ItemEquip::Start() {
    // Kinds without a fixed amount (damage 0) leave the label as it was built.
    if (Text* label = txtDamage.Get(); label && damage > 0) Unit::CountLabel(label, damage, damage, 0);
    // The random start keeps items on one board from bobbing in step. The picture is looked up
    // when the wait ends, as it may be gone by then.
    Tween::Delay(Handle(), Random::Range(0.f, WavyDelayMax), [this] {
        if (Image* picture = render.Get()) wavyAnimation = picture->gameObject().AddComponent<WavyAnimation>();
    });
}

void ItemEquip::AddJumpAnimation() {
    if (WavyAnimation* wavy = wavyAnimation.Get()) GameObject::Destroy(wavy);
    wavyAnimation.Reset();
    if (Image* picture = render.Get()) picture->gameObject().AddComponent<JumpAnimation>();
}

void ItemEquip::Collect(IUnit* affectTarget) {
    Player* hero = AsHero(affectTarget);
    if (!hero) return;
    _state = EUnitState::Invalid;
    if (EquipType != ItemType::Key) {
        // A key stays visible because it still has to travel to the lock.
        gameObject().SetActive(false);
        if (IsWeaponKind(EquipType)) hero->EquipType = EquipType;
    }
    if (ChangesPower(EquipType)) hero->IncreaseDamage(PowerChange(EquipType, hero->Damage(), damage));
    if (EquipType != ItemType::Food && EquipType != ItemType::HolyWater) {
        ILevelPlay* gc = ILevelPlay::Current();
        // No controller counts as no lock, so a key then shows in his hands.
        const bool levelHasLock = gc && gc->ItemLock();
        if (EquipType != ItemType::Key || !levelHasLock) hero->ChangeSword(itemSwordSkin);
    }
    DailyQuestType quest;
    if (DailyQuestOf(EquipType, quest))
        if (auto& dq = ResourcesController::DailyQuest) dq->IncreaseByType(quest, 1);
}

}  // namespace lf
