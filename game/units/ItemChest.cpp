/*
 * Opens the chest when it is collected: the opening animation and its sound play once, then the
 * achievement and the daily quest each go up by one, whichever of the two resources exist.
 */
#include "game/units/ItemChest.h"

#include "engine/anim/SkeletonComponent.h"
#include "game/core/AchievementResources.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/core/Util.h"

namespace lf {

// The argument is not looked at, and each call counts again.
void ItemChest::Collect(IUnit*) {
    PlayWin(false);
    if (auto& ach = ResourcesController::Achievement) ach->IncreaseByType(AchievementType::Chest, 1);
    if (auto& dq = ResourcesController::DailyQuest) dq->IncreaseByType(DailyQuestType::Chest, 1);
}

void ItemChest::PlayWin(bool isLoop) {
    Util::Play(skeleton.Get(), "Open", isLoop);
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(SoundType::OpenChest);
}

}  // namespace lf
