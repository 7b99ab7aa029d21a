#include "game/rewards/CoinTotal.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/Data.h"

namespace lf {

void CoinTotal::UpdateCoinText() {
    if (Text* t = coinTotal.Get()) t->text = std::to_string(Data::CoinTotal());
}

}  // namespace lf
