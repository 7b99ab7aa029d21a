#pragma once

#include "engine/scene/Ref.h"
#include "game/rewards/TotalLabel.h"

namespace lf {

class Text;

// A label showing the gold medal total, kept current through the medal event;
// its button opens the rescue-party screen.
class MedalTotal : public TotalLabel {
public:
    Ref<Text> textMedalTotal;

    MedalTotal() : TotalLabel(EventController::MedalTotalChanged) {}
    void UpdateMedalText();
    void ShowRescuePartyPopup();

protected:
    void Refresh() override { UpdateMedalText(); }
};

}  // namespace lf
