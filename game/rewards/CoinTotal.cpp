/*
 * Shows the coin total minus the coins held back, so a total of 500 with 120 held reads 380.
 */
#include "game/rewards/CoinTotal.h"

#include <algorithm>
#include <string>

#include "engine/base/Math.h"

#include "engine/ui/Text.h"
#include "game/core/Data.h"

namespace lf {

void CoinTotal::UpdateCoinText() {
    if (Text* t = coinTotal.Get()) t->text = std::to_string(std::max<int32_t>(0, sat::Sub(Data::CoinTotal(), _held)));
}

void CoinTotal::Hold(int32_t coins) {
    if (coins <= 0) return;
    _held = sat::Add(_held, coins);
    UpdateCoinText();
}

void CoinTotal::Release(int32_t coins) {
    // Coins that land after OnDisable has cleared the hold find nothing to release.
    if (coins <= 0 || _held == 0) return;
    _held = std::max<int32_t>(0, sat::Sub(_held, coins));
    UpdateCoinText();
}

void CoinTotal::OnDisable() {
    _held = 0;
    UpdateCoinText();
}

}  // namespace lf
