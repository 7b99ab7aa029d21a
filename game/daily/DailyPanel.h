#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"

namespace lf {

class GameObject;

// What the daily screens' panels share: their head (ribbon, title and the coin
// counter that claimed coins fly to) and that flight.
namespace DailyPanel {

// Ribbon and title at the top of `panel`, the coin counter under them.
// Returns the counter's coin, where the flights land.
GameObject* Head(GameObject* panel, const std::string& titleKey);

// Flies coins (`count`; the flight's own number when negative) from `from` to
// `target` over `root`. The `credited` coins are in the total already: this is
// only the show. The coin counter the target belongs to holds them back and
// counts them up as the coins land; the target punches at each arrival; the
// flight object goes at the end.
void FlyCoins(GameObject& root, GameObject* from, const Ref<GameObject>& target, int32_t credited, int count = -1);

}  // namespace DailyPanel
}  // namespace lf
