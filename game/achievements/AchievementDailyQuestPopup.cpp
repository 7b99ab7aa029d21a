/*
 * Builds a popup with two tab bodies in one frame and switches between them. Template makes the
 * tabs and both bodies and stores Refs to the parts that Select later turns on and off. At each
 * showing BeforeShow updates the stored progress, then refreshes the two bodies from it, then
 * selects a tab; AfterShown follows with a milestone gift that is due. The current tab is not
 * stored anywhere: it is read back from whether the achievements body is active, so tab changes
 * have to go through Select.
 */
#include "game/achievements/AchievementDailyQuestPopup.h"

#include <any>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementPopup.h"
#include "game/core/AchievementResources.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/ResourcesController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {
AchievementDailyQuestPopup::QuestTab& RegisteredQuestTab() {
    // A function-local static is built on first use, so a registration made while other globals
    // are still being initialised finds it ready.
    static AchievementDailyQuestPopup::QuestTab tab;
    return tab;
}

void SetShown(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void AchievementDailyQuestPopup::SetQuestTabBuilder(QuestTab tab) { RegisteredQuestTab() = std::move(tab); }

void AchievementDailyQuestPopup::BeforeShow() {
    // An amount of 0 adds no progress of its own. It has to come before the Refresh below, because
    // the rows draw from the stored progress.
    if (AchievementResources* a = AchievementResources::Active()) a->IncreaseByType(AchievementType::BuySkin, 0);
    if (DailyQuestResources* q = DailyQuestResources::Active()) {
        q->IncreaseByType(DailyQuestType::BuySkin, 0);
        q->Reset();
    }
    // Init records this popup as the owner, so that opening a milestone gift dismisses the whole
    // popup and not just the list inside it. Refresh then redraws rows and bar without animation.
    if (AchievementPopup* a = achievementPopup.Get()) {
        a->Init(this);
        a->Refresh();
    }
    if (GameObject* quests = dailyQuestPopup.Get(); quests && RegisteredQuestTab().show) RegisteredQuestTab().show(*quests);
    // The pointer form of any_cast gives null for empty data or another type instead of throwing,
    // so only a bool holding true opens the achievements; an int 1 opens the quests.
    const bool* fromSkins = std::any_cast<bool>(&data);
    Select(fromSkins && *fromSkins);
}

void AchievementDailyQuestPopup::AfterShown() {
    // With the quests in front, a due gift does not interrupt; it stays due.
    if (AchievementTabShown())
        if (AchievementPopup* a = achievementPopup.Get()) a->ShowMilestoneDue();
}

void AchievementDailyQuestPopup::OnClickDailyQuestButton() { Select(false); }
void AchievementDailyQuestPopup::OnClickAchievementButton() { Select(true); }

bool AchievementDailyQuestPopup::AchievementTabShown() const {
    AchievementPopup* a = achievementPopup.Get();
    return a && a->gameObject().activeSelf();
}

// Switches both bodies and both lit tab pictures together, so that the picture on the tab agrees
// with the body below it.
void AchievementDailyQuestPopup::Select(bool achievements) {
    if (AchievementPopup* a = achievementPopup.Get()) a->gameObject().SetActive(achievements);
    SetShown(achievementActiveButton, achievements);
    SetShown(dailyQuestPopup, !achievements);
    SetShown(dailyQuestActiveButton, !achievements);
}

Prefab AchievementDailyQuestPopup::Template() {
    return Prefab("AchievementDailyQuestPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<AchievementDailyQuestPopup>();
        constexpr Vec2 kPanel{980, 1620};
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", kPanel);
        panel->GetComponent<Image>()->preserveAspect = false;
        popup->SetContainer(panel);
        Ref<AchievementDailyQuestPopup> self = popup;

        // Two tabs across the top; the selected one is raised and lit.
        auto tab = [&](const char* name, const char* term, float x, void (AchievementDailyQuestPopup::*op)()) {
            Image* off = PopupLayout::Picture(panel, std::string(name) + "Off", "art/ui/tab_off.svg", {400, 124},
                                              {0.5f, 1}, {x, -62});
            off->preserveAspect = false;
            Image* on = PopupLayout::Picture(panel, std::string(name) + "On", "art/ui/tab_on.svg", {412, 140},
                                             {0.5f, 1}, {x, -54});
            on->preserveAspect = false;
            on->raycastTarget = false;
            Text* caption = PopupLayout::Label(panel, std::string(name) + "Caption", term, 50, {360, 96}, {0.5f, 1},
                                               {x, -62});
            caption->bestFit = true;
            caption->raycastTarget = false;
            // The click handler holds a Ref and looks the popup up at the click, so a click after
            // the popup is gone does nothing.
            auto* b = PopupLayout::PictureButton(panel, name, "", "", {400, 130}, {x, 0}, [self, op] {
                if (AchievementDailyQuestPopup* p = self.Get()) (p->*op)();
            });
            auto* rt = b->GetComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->SetAnchoredPosition({x, -62});
            // The button is only the touch area. Its own image is transparent, and the off and on
            // pictures draw the tab.
            b->GetComponent<Image>()->color = {1, 1, 1, 0};
            // Only the lit picture is handed back for Select to switch; the off picture stays
            // active all the time.
            return &on->gameObject();
        };
        popup->dailyQuestActiveButton =
            tab("DailyQuestTabButton", "DailyQuestPopup_txtTitle", -225, &AchievementDailyQuestPopup::OnClickDailyQuestButton);
        popup->achievementActiveButton =
            tab("AchievementTabButton", "AchievementPopup_txtTitle", 185, &AchievementDailyQuestPopup::OnClickAchievementButton);

        // The body is 1620 - 150 = 1470 high and placed 735 above the panel's bottom edge, which
        // leaves the top 150 to the tabs.
        const Vec2 body{kPanel.x, kPanel.y - 150};
        // The achievements tab: the same list as the popup of its own.
        RectTransform* achRect = PopupLayout::Rect(panel, "AchievementPopup", body, {0.5f, 0}, {0, body.y * 0.5f});
        auto* list = achRect->gameObject().AddComponent<AchievementPopup>();
        AchievementPopup::BuildPanel(root, &achRect->gameObject(), list, body);
        popup->achievementPopup = list;

        // The quest tab: whatever the quest screen puts there, else a plain notice. Its
        // rows fill the width they are given, so it gets the panel's inside, not the frame.
        const Vec2 questBody{kPanel.x - 80, body.y};
        RectTransform* questRect =
            PopupLayout::Rect(panel, "DailyQuestPopup", questBody, {0.5f, 0}, {0, questBody.y * 0.5f});
        popup->dailyQuestPopup = &questRect->gameObject();
        // The builder is asked once, while the popup is being made, so one registered later does
        // not replace the notice in a popup that already exists.
        if (RegisteredQuestTab().build) {
            RegisteredQuestTab().build(questRect->gameObject());
        } else {
            PopupLayout::Picture(&questRect->gameObject(), "EmptyIcon", "art/ui/icon_scroll.svg", {260, 260},
                                 {0.5f, 0.5f}, {0, 160});
            Text* empty = PopupLayout::Label(&questRect->gameObject(), "Empty", "AchievementDailyQuestPopup_txtNoQuests",
                                             48, {640, 200}, {0.5f, 0.5f}, {0, -80});
            empty->wrap = true;
            empty->alignment = TextAnchor::MiddleCenter;
        }
        PopupLayout::CloseButton(panel, popup);
        // Puts the bodies and tab pictures into one consistent state before the first showing.
        popup->Select(false);
    });
}

}  // namespace lf
