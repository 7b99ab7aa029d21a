/*
 * Assembles the daily quest popup from the shared panel head and an embedded quest list, and
 * refreshes that list before the popup shows. Template wires the list to the head's coin, so
 * claims made in a row reach the counter.
 */
#include "game/daily/DailyQuestPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyPanel.h"
#include "game/daily/DailyQuestList.h"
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
        // The coin counter the bonuses fly to, on the panel where the player looks.
        GameObject* coin = DailyPanel::Head(panel, "DailyQuestPopup_txtTitle");
        DailyQuestList* list = DailyQuestList::Build(panel, {920, 1130});
        // Moved down to leave room for the ribbon and counter.
        list->GetComponent<RectTransform>()->SetAnchoredPosition({0, -120});
        list->coinTarget = coin;
        // The popup's root, not the panel, carries the flight, so coins are laid over the whole
        // popup.
        list->flightRoot = &root;
        popup->list = list;
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf
