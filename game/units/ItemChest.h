#pragma once

#include "engine/scene/Ref.h"
#include "game/units/SkeletonItem.h"

namespace lf {

class Collider2D;
class Rigidbody2D;

// The chest of a collect-chest level. Opening it counts the Chest
// achievement and daily quest; it stays visible, open, and keeps its State
// (chests stand only on levels where opening one wins).
class ItemChest : public SkeletonItem {
public:
    Ref<Rigidbody2D> rigid;
    Ref<Collider2D> coll2D;

    ItemChest() { EquipType = ItemType::Chest; }
    std::optional<OccupantClass> Class() const override { return OccupantClass::ItemChest; }
    void Collect(IUnit* affectTarget) override;
    void PlayWin(bool isLoop) override;
};

}  // namespace lf
