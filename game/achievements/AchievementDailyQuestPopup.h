#pragma once

#include <functional>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/ITabs.h"
#include "game/ui/Popup.h"

namespace lf {

class AchievementPopup;
class GameObject;

// Achievements and daily quests in one popup with two tabs. Before each showing
// it brings BuySkin up to date, turns the quest day over, rebuilds both lists
// and picks the tab: `true` as data (the skins screen) opens the achievements
// tab, anything else the daily quest tab. The quest tab's contents come from a
// builder registered at start-up; without one the tab says quests are not here yet.
class AchievementDailyQuestPopup : public Popup, public ITabs {
public:
    // Tab 0 the daily quests, 1 the achievements.
    int TabCount() const override { return 2; }
    int CurrentTab() const override { return AchievementTabShown() ? 1 : 0; }
    void SelectTab(int index) override { Select(index == 1); }

    struct QuestTab {
        // Fills the tab's panel once, when the popup is made.
        std::function<void(GameObject& panel)> build;
        // Refreshes it before each showing (may be empty).
        std::function<void(GameObject& panel)> show;
    };
    static void SetQuestTabBuilder(QuestTab tab);

    Ref<AchievementPopup> achievementPopup;
    Ref<GameObject> dailyQuestPopup;
    Ref<GameObject> achievementActiveButton;
    Ref<GameObject> dailyQuestActiveButton;

    void OnClickDailyQuestButton();
    void OnClickAchievementButton();
    // Whether the achievements tab is the one shown.
    bool AchievementTabShown() const;

    static Prefab Template();

protected:
    void BeforeShow() override;
    void AfterShown() override;

private:
    void Select(bool achievements);
};

}  // namespace lf
