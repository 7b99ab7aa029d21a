/*
 * Builds the templates of the three achievement popups and hands each to the popup controller in
 * one call, keeping no state of its own.
 */
#include "game/achievements/AchievementPopups.h"

#include "game/achievements/AchievementDailyQuestPopup.h"
#include "game/achievements/AchievementGiftPopup.h"
#include "game/achievements/AchievementPopup.h"
#include "game/ui/PopupController.h"

namespace lf {

void RegisterAchievementPopups() {
    PopupController::RegisterTemplate(AchievementPopup::Template());
    PopupController::RegisterTemplate(AchievementDailyQuestPopup::Template());
    PopupController::RegisterTemplate(AchievementGiftPopup::Template());
}

}  // namespace lf
