#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class DailyRewardItem;
class GameObject;

// The week of the daily reward calendar that holds the current day (the skin
// days among them), reached from the skins screen. Its rows are refilled before
// each showing.
class DailyRewardPopup : public Popup {
public:
    std::vector<Ref<DailyRewardItem>> items;
    Ref<GameObject> coinTarget;
    Ref<GameObject> flightRoot;

    // Redraws every row (after a claim moved the current day on).
    void Refill();
    // Flies coins from `from` to the popup's counter; the `coins` are paid already.
    void FlyCoins(GameObject* from, int32_t coins);

    static Prefab Template();

protected:
    void BeforeShow() override;
};

}  // namespace lf
