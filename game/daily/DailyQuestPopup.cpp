#include "game/daily/DailyQuestPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/daily/DailyQuestList.h"
#include "game/rewards/CoinTotal.h"
#include "game/ui/PopupLayout.h"

namespace lf {

void DailyQuestPopup::BeforeShow() {
    if (DailyQuestList* l = list.Get()) l->Refresh();
}

Prefab DailyQuestPopup::Template() {
    return Prefab("DailyQuestPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<DailyQuestPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {1000, 1480});
        popup->SetContainer(panel);
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {820, 160}, {0.5f, 1}, {0, -10});
        PopupLayout::Label(panel, "Title", "DailyQuestPopup_txtTitle", 72, {640, 110}, {0.5f, 1}, {0, -70});
        // The coin counter the bonuses fly to, on the panel where the player looks.
        GameObject* coins = &PopupLayout::Rect(panel, "CoinTotal", {330, 100}, {0.5f, 1}, {0, -210})->gameObject();
        Image* back = PopupLayout::Picture(coins, "Background", "art/ui/bar_bg.svg", {330, 90});
        back->preserveAspect = false;
        Image* coin = PopupLayout::Picture(coins, "Coin", "art/ui/coin.svg", {90, 90}, {0, 0.5f}, {40, 0});
        Text* total = PopupLayout::Label(coins, "Total", "", 52, {220, 84}, {0, 0.5f}, {205, 0});
        total->alignment = TextAnchor::MiddleLeft;
        coins->AddComponent<CoinTotal>()->coinTotal = total;
        DailyQuestList* list = DailyQuestList::Build(panel, {920, 1130});
        list->GetComponent<RectTransform>()->SetAnchoredPosition({0, -120});
        list->coinTarget = &coin->gameObject();
        list->flightRoot = &root;
        popup->list = list;
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf
