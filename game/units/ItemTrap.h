#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/units/Item.h"

namespace lf {

class SkeletonGraphic;
class Text;

// What costs the hero power: a breakable wall (BrokenBrick), a spike trap, a
// bomb (half his power, rounded toward zero) and a shooting trap (Bow). A cost
// that leaves him at 0 or less loses the level at once; the trap then stays
// Normal with its label shown.
class ItemTrap : public Item {
public:
    static constexpr float TrapDelay = 0.2f;
    static constexpr float BowDelay = 0.5f;

    Ref<SkeletonGraphic> skeleton;
    // The bomb's explosion; a copy is made in the trap's parent.
    Prefab particle;
    Ref<Text> txtDamage;
    int32_t damage = 0;

    std::optional<OccupantClass> Class() const override { return OccupantClass::ItemTrap; }
    void Collect(IUnit* affectTarget) override;
    // The cost on a hero of power `heroPower`.
    static int32_t Cost(ItemType kind, int32_t heroPower, int32_t damage);

protected:
    void Start() override;

private:
    void DecreaseDamage(Player& hero, int32_t amount);
};

}  // namespace lf
