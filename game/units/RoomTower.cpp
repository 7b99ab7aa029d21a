#include "game/units/RoomTower.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Data.h"
#include "game/units/ILevelPlay.h"
#include "game/units/Item.h"
#include "game/units/ItemLock.h"
#include "game/units/Player.h"
#include "game/units/Unit.h"

namespace lf {

void RoomTower::Start() { UpdateUnitCollection(); }

void RoomTower::UpdateUnitCollection() {
    units.clear();
    items.clear();
    for (Unit* u : gameObject().GetComponentsInChildren<Unit>()) units.emplace_back(u);
    for (Item* i : gameObject().GetComponentsInChildren<Item>()) items.emplace_back(i);
}

bool RoomTower::IsClearEnemyInRoom() const {
    for (auto& r : units)
        if (Unit* u = r.Get(); u && u->State() == EUnitState::Normal && u->Type() == EUnitType::Enemy) return false;
    return true;
}

bool RoomTower::IsContaintPrincess() const {
    for (auto& r : units)
        if (Unit* u = r.Get(); u && u->State() == EUnitState::Normal && u->Type() == EUnitType::Princess) return true;
    return false;
}

bool RoomTower::IsContaintItem() const {
    for (auto& r : items)
        if (Item* i = r.Get();
            i && i->State() == EUnitState::Normal && (i->Type() == EUnitType::Item || i->Type() == EUnitType::Gem))
            return true;
    return false;
}

bool RoomTower::IsRoomHaveUnitNotInvalid() const {
    for (auto& r : items)
        if (Item* i = r.Get(); i && i->EquipType == ItemType::Lock && i->State() == EUnitState::Invalid) return false;
    for (auto& r : units)
        if (Unit* u = r.Get(); u && u->State() == EUnitState::Normal && u->Type() != EUnitType::Hero) return true;
    for (auto& r : items)
        if (Item* i = r.Get(); i && i->State() == EUnitState::Normal) return true;
    return false;
}

void RoomTower::UpdateStatusSelectRoom(bool flagActive, bool flagSelect) {
    Image* highlight = selectedObject.Get();
    if (!highlight) return;
    // A highlight always goes out; it only comes on for the hero's drag.
    if (!flagActive) {
        highlight->gameObject().SetActive(false);
        return;
    }
    ILevelPlay* gc = ILevelPlay::Current();
    Player* hero = gc ? gc->Player() : nullptr;
    if (!hero || hero->Turn() != ETurn::Drag) return;
    highlight->gameObject().SetActive(flagActive);
    if (flagActive) highlight->sprite = flagSelect ? canSelectSprite : cantSelectSprite;
}

RectTransform* RoomTower::rectTransform() const { return GetComponent<RectTransform>(); }

bool RoomTower::HoldsHero() const {
    for (auto& r : units)
        if (Unit* u = r.Get(); u && u->Type() == EUnitType::Hero) return true;
    return false;
}

void RoomTower::PointerOver() {
    ILevelPlay* gc = ILevelPlay::Current();
    if (gc && gc->IsPausePanelShown()) return;
    // Only a dragged hero lights rooms (Player::ValidateChooseRoom); a hover or a tap does not.
    isMousePress = true;
}

void RoomTower::OnPointerDown(const PointerEventData&) { PointerOver(); }
void RoomTower::OnPointerEnter(const PointerEventData&) { PointerOver(); }

void RoomTower::OnPointerExit(const PointerEventData&) { isMousePress = false; }

void RoomTower::OnPointerUp(const PointerEventData&) {
    // Tap-to-move; the drag's drop test does not apply to it.
    if (Data::CurrentLevel() <= 1) return;
    ILevelPlay* gc = ILevelPlay::Current();
    if (!gc || !gc->IsTouchEnabled()) return;
    Player* hero = gc->Player();
    if (!hero || hero->Turn() != ETurn::Drag) return;
    if (HoldsHero()) return;
    for (auto& r : items)
        if (auto* lock = dynamic_cast<ItemLock*>(r.Get()); lock && lock->State() == EUnitState::Invalid) return;
    if (!isMousePress) return;
    hero->FlashToSlot(this);
}

}  // namespace lf
