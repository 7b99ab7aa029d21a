/*
 * Writes the gold medal total into a text label and opens the rescue-party popup on request.
 */
#include "game/rewards/MedalTotal.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/ui/PopupController.h"

namespace lf {

void MedalTotal::UpdateMedalText() {
    if (Text* t = textMedalTotal.Get()) t->text = std::to_string(Data::TotalGoldMedal());
}

void MedalTotal::ShowRescuePartyPopup() {
    // The flag is cleared even when there is no popup controller to show the screen.
    Data::SetFirstOpenRescuePartyInGame(false);
    if (PopupController* popups = PopupController::Instance())
        popups->ShowNamed("RescuePartyPopup", {}, ShowAction::DoNothing);
}

}  // namespace lf
