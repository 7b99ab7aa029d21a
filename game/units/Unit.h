#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/units/EUnitState.h"
#include "game/core/EUnitType.h"
#include "game/board/LevelFile.h"

namespace lf {

class GameObject;
class SkeletonComponent;
class Text;

// Identity of anything on the board: actors (Unit) and items.
class IUnit {
public:
    virtual ~IUnit() = default;
    virtual GameObject& SceneObject() const = 0;
    virtual EUnitState State() const = 0;
    virtual void SetState(EUnitState state) = 0;
    virtual EUnitType Type() const = 0;
    // Per-level hooks; every implementation in this game is empty.
    virtual void DarknessRise() = 0;
    virtual void LightReturn() = 0;
    // The class as level files name it; every actor of the game has one.
    virtual std::optional<OccupantClass> Class() const { return std::nullopt; }
    // The class name as level files and the play report write it ("EnemyBear", "ItemEquip").
    virtual std::string_view ClassName() const {
        const std::optional<OccupantClass> c = Class();
        return c ? ToString(*c) : std::string_view{};
    }
};

// The power side of an actor.
class IAttack {
public:
    virtual ~IAttack() = default;
    virtual int32_t Damage() const = 0;
    // Stores the power; the label is not touched.
    virtual void SetDamage(int32_t damage) = 0;
    // May be null.
    virtual Text* TxtDamage() const = 0;
    // The hero's decisive blow landed on this actor.
    virtual void OnBeingAttacked() = 0;
    // The actor strikes. `damage` is the hero's power; `callback` (may be empty) runs
    // when the blow lands (the hit event of the attack animation).
    virtual void OnAttack(int32_t damage, std::function<void()> callback) = 0;
};

// Named animations of an actor with a skeletal figure; all play on track 0.
class IAnim {
public:
    virtual ~IAnim() = default;
    // The figure (world or UI skeleton); may be null.
    virtual SkeletonComponent* Skeleton() const = 0;
    virtual void PlayIdle(bool isLoop) = 0;
    virtual void PlayAttack() = 0;
    virtual void PLayMove(bool isLoop) = 0;
    virtual void PlayDead() = 0;
    virtual void PlayWin(bool isLoop) = 0;
    virtual void PlayLose(bool isLoop) = 0;
};

// Base of every actor standing in a room: the hero, the princess, the enemies.
// A component on the actor's object; the kind is fixed by the subclass's
// constructor. When the actor starts, its power label (if any) shows `damage`
// (or "-damage" for actors that take power from the hero) once the power is 1
// or more; a power of 0 or less keeps the label's authored text.
class Unit : public Component, public IUnit, public IAttack {
public:
    // Tint of the blood the hero's strike draws from this actor.
    Color ColorBlood = Color(0.7f, 0.05f, 0.05f, 1);

    GameObject& SceneObject() const final { return gameObject(); }
    EUnitState State() const final { return state; }
    void SetState(EUnitState s) final { state = s; }
    int32_t Damage() const final { return damage; }
    void SetDamage(int32_t d) final { damage = d; }
    Text* TxtDamage() const final;
    EUnitType Type() const override { return _type; }

    // Wiring by the level loader / occupant factory.
    void SetTxtDamage(Text* label);

    // Goblin and kappa take power instead of giving it; their labels show "-N".
    virtual bool TakesPower() const {
        const std::optional<OccupantClass> c = Class();
        return c && lf::TakesPower(*c);
    }

    // Empty hook; the hero calls it right before OnBeingAttacked.
    void CheckTurkey() {}

    // The number this actor's label shows for its current power (negated for TakesPower).
    int64_t LabelValue() const;

    // Label helpers shared by actors: a counter from `from` to `to` over
    // `duration` seconds with thousands separators (0: set at once). Bound to the
    // label, so it ends silently with it.
    static void CountLabel(Text* label, int64_t from, int64_t to, float duration);

protected:
    explicit Unit(EUnitType type) : _type(type) {}
    void SetType(EUnitType type) { _type = type; }
    // Shows the power at creation. Subclasses overriding Start must call it.
    void Start() override;

    EUnitState state = EUnitState::Normal;
    Ref<Text> txtDamage;
    int32_t damage = 0;

private:
    EUnitType _type;
};

}  // namespace lf
