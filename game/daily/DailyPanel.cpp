/*
 * Builds the head shared by the daily panels and runs the coin flight that ends at its counter.
 * Head returns the coin picture under the counter object, and FlyCoins finds the CoinTotal again
 * by searching the parents of that target. The flight holds the credited amount back from the
 * counter, then releases it piece by piece as coins land.
 */
#include "game/daily/DailyPanel.h"

#include <algorithm>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/rewards/CoinGeneration.h"
#include "game/rewards/CoinTotal.h"
#include "game/ui/PopupLayout.h"

namespace lf::DailyPanel {

GameObject* Head(GameObject* panel, const std::string& titleKey) {
    PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {820, 160}, {0.5f, 1}, {0, -10});
    PopupLayout::Label(panel, "Title", titleKey, 72, {640, 110}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({820, 160}, {0, -10}));
    GameObject* coins = &PopupLayout::Rect(panel, "CoinTotal", {330, 100}, {0.5f, 1}, {0, -210})->gameObject();
    Image* back = PopupLayout::Picture(coins, "Background", "art/ui/bar_bg.svg", {330, 90});
    back->preserveAspect = false;
    Image* coin = PopupLayout::Picture(coins, "Coin", "art/ui/coin.svg", {90, 90}, {0, 0.5f}, {40, 0});
    Text* total = PopupLayout::Label(coins, "Total", "", 52, {220, 84}, {0, 0.5f}, {205, 0});
    total->alignment = TextAnchor::MiddleLeft;
    coins->AddComponent<CoinTotal>()->coinTotal = total;
    return &coin->gameObject();
}

void FlyCoins(GameObject& root, GameObject* from, const Ref<GameObject>& target, int32_t credited, int count) {
    // A flight of its own per call: a later one never cuts an earlier one short.
    CoinGeneration* gen = CoinGeneration::CreateFlight(root, from, target.Get());
    Ref<GameObject> flight = &gen->gameObject();
    const int coins = count >= 0 ? count : gen->numberCoin;
    Ref<CoinTotal> counter = target.Get() ? target.Get()->GetComponentInParent<CoinTotal>() : nullptr;
    // What this flight still holds back, and the coins still to land.
    struct Left {
        int32_t held;
        int coins;
    };
    // Shared by both callbacks, so it outlives this call. With no coins to land or no counter
    // nothing is held, and a negative credit counts as 0.
    auto left = std::make_shared<Left>(Left{coins > 0 && counter ? std::max<int32_t>(0, credited) : 0, coins});
    if (CoinTotal* c = counter.Get()) c->Hold(left->held);
    gen->GenerateCoin(
        [target, counter, left] {
            if (GameObject* t = target.Get()) {
                // Coins can land while the last punch still runs. Stopping it and restoring full
                // scale keeps the next punch from starting at a swollen size.
                Tween::Kill(t);
                t->transform.SetLocalScale({1, 1, 1});
                Tween::PunchScale(t, {0.25f, 0.25f, 0}, 0.2f, 4);
            }
            // An even share a coin; the last one brings the rest.
            const int32_t share = left->coins > 1 ? left->held / left->coins : left->held;
            // With 100 held and 3 coins the shares are 33, 33 and 34: 100 / 3, then 67 / 2, then
            // all that is left.
            left->held -= share;
            left->coins = std::max(0, left->coins - 1);
            if (CoinTotal* c = counter.Get()) c->Release(share);
        },
        [flight, counter, left] {
            // Releases whatever the landings did not, so the counter ends on the full total. It is
            // 0 when every coin has landed.
            if (CoinTotal* c = counter.Get()) c->Release(left->held);
            left->held = 0;
            if (GameObject* f = flight.Get()) GameObject::Destroy(f);
        },
        nullptr, nullptr, count);
}

}  // namespace lf::DailyPanel
