#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "game/core/DailyQuestType.h"
#include "game/units/Item.h"

namespace lf {

class Image;
class JumpAnimation;
class SkeletonData;
class Text;
class WavyAnimation;

// Gear the hero picks up: weapons, gloves, shields, food and potions, keys.
// Changes his power (saturating int32 arithmetic), may put the item in his
// hands (`itemSwordSkin`) and become his weapon, and raises the kind's daily
// quest. A key changes no power; the hero's pick-up sets hasKey and sends it
// to the lock (Player::PlayUseItem), and it shows in his hands only on a level
// without a lock.
class ItemEquip : public Item {
public:
    // The hero's skeleton data, only so that editors can list its skin names.
    std::shared_ptr<const SkeletonData> skeletonDataAsset;
    // Hero skin showing this item in his hands; may be empty.
    std::string itemSwordSkin;
    Ref<Image> render;
    Ref<Text> txtDamage;
    // Power the fixed-amount kinds give.
    int32_t damage = 0;
    Ref<WavyAnimation> wavyAnimation;

    std::optional<OccupantClass> Class() const override { return OccupantClass::ItemEquip; }
    void Collect(IUnit* affectTarget) override;
    // Swaps the bobbing for a jumping hint (keys, when the hero needs one).
    void AddJumpAnimation();

    // The power change the item makes on a hero of power `heroPower` (no change: 0).
    static int32_t PowerChange(ItemType kind, int32_t heroPower, int32_t damage);
    // Whether it calls the hero's IncreaseDamage at all (a key does not).
    static bool ChangesPower(ItemType kind) { return kind != ItemType::Key; }

    // The daily quest the kind raises, if any.
    static bool DailyQuestOf(ItemType kind, DailyQuestType& out);
    // The longest random wait before the bobbing starts, seconds.
    static constexpr float WavyDelayMax = 0.5f;

protected:
    void Start() override;
};

}  // namespace lf
