#include "game/home/SettingsPopups.h"

#include "game/home/BackupPopup.h"
#include "game/home/FacebookPopup.h"
#include "game/ui/DebugPopup.h"
#include "game/ui/GiftPopups.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupSelectLanguage.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/SmallPopups.h"

namespace lf {

void RegisterSettingsPopups(bool withDebug) {
    for (Prefab p : {SettingPopup::Template(), PopupSelectLanguage::Template(), NotificationPopup::Template(),
                     CoomingSoonPopup::Template(), NewUpdatePopup::Template(), GiftcodePopup::Template(),
                     GiftcodeGiftPopup::Template(), GiftPopup::Template(), FacebookPopup::Template(),
                     BackupPopup::Template()})
        PopupController::RegisterTemplate(std::move(p));
    if (withDebug) PopupController::RegisterTemplate(DebugPopup::Template());
}

}  // namespace lf
