#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "game/board/ItemType.h"
#include "game/units/Unit.h"

namespace lf {

class Player;

// Base of everything the hero picks up, opens or steps through in a room. A
// component on the item's object; the hero finds it through a collider on the
// item layer, walks to it and calls Collect with himself. `State` Invalid
// means used up (or, for a lock, closed): the search ignores it.
class Item : public Component, public IUnit {
public:
    // The effect within a class and the hero's pick-up animation; set by the level file.
    ItemType EquipType = ItemType::None;

    GameObject& SceneObject() const final { return gameObject(); }
    EUnitState State() const final { return _state; }
    void SetState(EUnitState s) final { _state = s; }
    EUnitType Type() const override { return EUnitType::Item; }
    void DarknessRise() override {}
    void LightReturn() override {}

    // Applies the item to `affectTarget` (the hero); anything else is ignored.
    virtual void Collect(IUnit* affectTarget) = 0;

protected:
    Item() = default;
    // The hero when `target` is one, else null.
    static Player* AsHero(IUnit* target);

    EUnitState _state = EUnitState::Normal;
};

}  // namespace lf
