#include "game/rewards/CoinTotal.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"

namespace lf {

void CoinTotal::Awake() {
    _connection = EventController::Connect(EventController::CoinTotalChanged, [this] { UpdateCoinText(); });
    UpdateCoinText();
}

void CoinTotal::OnDestroy() { _connection.Disconnect(); }

void CoinTotal::UpdateCoinText() {
    if (Text* t = coinTotal.Get()) t->text = std::to_string(Data::CoinTotal());
}

}  // namespace lf
