#pragma once

#include "engine/scene/Ref.h"
#include "game/units/Item.h"

namespace lf {

class Collider2D;
class Rigidbody2D;
class SkeletonGraphic;

// The chest of a collect-chest level. Opening it counts the Chest
// achievement and daily quest; it stays visible, open, and keeps its State
// (chests stand only on levels where opening one wins).
class ItemChest : public Item, public IAnim {
public:
    Ref<SkeletonGraphic> skeleton;
    Ref<Rigidbody2D> rigid;
    Ref<Collider2D> coll2D;

    ItemChest() { EquipType = ItemType::Chest; }
    std::optional<OccupantClass> Class() const override { return OccupantClass::ItemChest; }
    void Collect(IUnit* affectTarget) override;

    SkeletonComponent* Skeleton() const override;
    void PlayIdle(bool) override {}
    void PlayAttack() override {}
    void PLayMove(bool) override {}
    void PlayDead() override {}
    void PlayWin(bool isLoop) override;
    void PlayLose(bool isLoop) override;
};

}  // namespace lf
