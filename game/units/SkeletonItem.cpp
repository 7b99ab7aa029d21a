/*
 * Hands out the item's skeleton and plays "Fire" on it, looped as the caller asks.
 */
#include "game/units/SkeletonItem.h"

#include "engine/anim/SkeletonComponent.h"
#include "game/core/Util.h"

namespace lf {

SkeletonComponent* SkeletonItem::Skeleton() const { return skeleton.Get(); }

void SkeletonItem::PlayLose(bool isLoop) { Util::Play(skeleton.Get(), "Fire", isLoop); }

}  // namespace lf
