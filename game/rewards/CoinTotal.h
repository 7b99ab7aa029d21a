#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "game/rewards/TotalLabel.h"

namespace lf {

class Text;

// A label showing the coin total, kept current through the coin event.
// Coins already credited but still flying to it can be held back, so the
// label counts up as they land instead of jumping ahead of them.
class CoinTotal : public TotalLabel {
public:
    Ref<Text> coinTotal;

    CoinTotal() : TotalLabel(EventController::CoinTotalChanged) {}
    void UpdateCoinText();
    // The label shows the total less what is held (never below 0).
    void Hold(int32_t coins);
    void Release(int32_t coins);
    int32_t Held() const { return _held; }

protected:
    void Refresh() override { UpdateCoinText(); }
    // A closed screen forgets its flights: when it shows again it shows the whole total.
    void OnDisable() override;

private:
    int32_t _held = 0;
};

}  // namespace lf
