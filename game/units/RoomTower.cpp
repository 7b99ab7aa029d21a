#include "game/units/RoomTower.h"

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Data.h"
#include "engine/anim/SkeletonComponent.h"
#include "game/board/BoardRules.h"
#include "game/units/FigureBounds.h"
#include "game/units/ILevelPlay.h"
#include "game/units/Item.h"
#include "game/units/ItemLock.h"
#include "game/units/Player.h"
#include "game/units/Unit.h"

namespace lf {

void RoomTower::Start() { UpdateUnitCollection(); }

void RoomTower::LateUpdate() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vec3 c[4];
    rt->GetWorldCorners(c);
    // The frame's wall, in world units, that a body must not cross.
    const float wall = 12.0f * transform().lossyScale().x;
    const float left = std::min(c[0].x, c[2].x) + wall, right = std::max(c[0].x, c[2].x) - wall;
    // Nor sink through its floor (a lying pose may reach below the feet).
    const float bottom = std::min(c[0].y, c[2].y);
    for (auto& r : units) {
        Unit* u = r.Get();
        if (!u || u->State() != EUnitState::Invalid) continue;
        auto* anim = ComponentCast<IAnim>(u);
        auto* figure = anim ? dynamic_cast<SkeletonGraphic*>(anim->Skeleton()) : nullptr;
        if (!figure || !figure->gameObject().activeInHierarchy()) continue;
        // Figures are posed after the late updates: pose this one now, so that the room holds the
        // pose the frame draws rather than the last frame's (a fall would dip through the floor).
        figure->ApplyPose();
        const Rect b = FigureBounds(*figure);
        if (b.width <= 0) continue;
        float dx = 0;
        if (b.width > right - left) dx = (left + right) * 0.5f - (b.x + b.width * 0.5f);
        else if (b.x < left) dx = left - b.x;
        else if (b.x + b.width > right) dx = right - (b.x + b.width);
        const float dy = b.y < bottom ? bottom - b.y : 0;
        if (dx == 0 && dy == 0) continue;
        Vec3 p = figure->transform().position();
        figure->transform().SetPosition({p.x + dx, p.y + dy, p.z});
    }
}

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
    using P = BoardRules::RoomPresence;
    // A lock is Invalid while it is shut; any other occupant but the hero counts while it is Normal.
    std::vector<P> presence;
    presence.reserve(units.size() + items.size());
    for (auto& r : items)
        if (Item* i = r.Get()) {
            if (i->EquipType == ItemType::Lock && i->State() == EUnitState::Invalid) presence.push_back(P::Shut);
            else presence.push_back(i->State() == EUnitState::Normal ? P::InPlay : P::Gone);
        }
    for (auto& r : units)
        if (Unit* u = r.Get())
            presence.push_back(u->State() == EUnitState::Normal && u->Type() != EUnitType::Hero ? P::InPlay : P::Gone);
    return BoardRules::Passable(presence, [](P p) { return p; });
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
    if (flagActive) highlight->sprite = HighlightSprite(flagSelect);
}

std::string RoomTower::HighlightSprite(bool flagSelect) const {
    const std::string& safe = flagSelect ? canSelectSafeSprite : cantSelectSafeSprite;
    if (Data::ColourSafeHighlights() && !safe.empty()) return safe;
    return flagSelect ? canSelectSprite : cantSelectSprite;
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
