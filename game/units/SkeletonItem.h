#pragma once

#include "engine/scene/Ref.h"
#include "game/units/Item.h"

namespace lf {

class SkeletonGraphic;

// Base of the items that are a figure and stand still (the chest, the lock):
// their skeleton, no idle, attack, move or death of their own, and "Fire" when
// the level is lost. Each plays its own win.
class SkeletonItem : public Item, public IAnim {
public:
    Ref<SkeletonGraphic> skeleton;

    SkeletonComponent* Skeleton() const override;
    void PlayIdle(bool) override {}
    void PlayAttack() override {}
    void PLayMove(bool) override {}
    void PlayDead() override {}
    void PlayLose(bool isLoop) override;
};

}  // namespace lf
