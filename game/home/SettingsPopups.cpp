/*
 * Gathers the popup templates of the settings area in one list and hands them to the popup
 * controller. The list can also be had by itself, without registering anything.
 */
#include "game/home/SettingsPopups.h"

#include "game/ui/BackupPopup.h"
#include "game/home/FacebookPopup.h"
#include "game/ui/DebugPopup.h"
#include "game/ui/GiftPopups.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupSelectLanguage.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/SmallPopups.h"

namespace lf {

std::vector<Prefab> SettingsPopupTemplates(bool withDebug) {
    std::vector<Prefab> list{SettingPopup::Template(),     AccessibilityPopup::Template(), PopupSelectLanguage::Template(), NotificationPopup::Template(),
                             CoomingSoonPopup::Template(), NewUpdatePopup::Template(),      GiftcodePopup::Template(),
                             GiftcodeGiftPopup::Template(), GiftPopup::Template(),          FacebookPopup::Template(),
                             BackupPopup::Template()};
    if (withDebug) list.push_back(DebugPopup::Template());
    return list;
}

void RegisterSettingsPopups(bool withDebug) {
    // The list is a temporary that lives until the loop ends and belongs to nobody else, so its
    // prefabs can be moved out.
    for (Prefab& p : SettingsPopupTemplates(withDebug)) PopupController::RegisterTemplate(std::move(p));
}

}  // namespace lf
