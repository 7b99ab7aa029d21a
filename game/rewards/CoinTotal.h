#pragma once

#include "engine/scene/Ref.h"
#include "game/rewards/TotalLabel.h"

namespace lf {

class Text;

// A label showing the coin total, kept current through the coin event.
class CoinTotal : public TotalLabel {
public:
    Ref<Text> coinTotal;

    CoinTotal() : TotalLabel(EventController::CoinTotalChanged) {}
    void UpdateCoinText();

protected:
    void Refresh() override { UpdateCoinText(); }
};

}  // namespace lf
