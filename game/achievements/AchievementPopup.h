#pragma once

#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class AchievementDailyQuestPopup;
class AchievementItem;
class CoinGeneration;
class GameObject;
class Image;
class Localize;
struct Vec2;

// The achievement list with the progress bar of claimed achievements and its
// milestones. Shown by itself from the home screen, and as the achievements tab
// of AchievementDailyQuestPopup (then `achievementDailyQuestPopup` is its owner
// and the controller never shows it). Rows follow the catalog order; a claim
// credits its coins at once, animates the bar over 0.3 s, and a milestone the
// claimed count has reached or passed, not paid yet, opens its gift.
class AchievementPopup : public Popup {
public:
    static constexpr float kFillSeconds = 0.3f;

    Ref<GameObject> content;
    std::vector<Ref<AchievementItem>> achievementItems;
    Ref<CoinGeneration> coinGeneration;
    Ref<Image> progress;
    Ref<Localize> text;
    std::vector<Ref<GameObject>> heroes;
    std::vector<Ref<GameObject>> doneIcons;
    Ref<AchievementDailyQuestPopup> achievementDailyQuestPopup;

    // Rebuilds the rows for the catalog and remembers the owner (may be null).
    void Init(AchievementDailyQuestPopup* owner);
    // Refreshes every row and the bar (no animation).
    void Refresh();
    // The claim's coin flight from `from`; `bonus` is already credited. Ends with UpdateProgress(true).
    void GenerateCoin(GameObject* from, int bonus);
    void UpdateProgress(bool hasAnimation);
    // Opens the gift of the first reached milestone not paid yet; false when there is none.
    bool ShowMilestoneDue();

    // Fills `panel` with the list, the bar and the coin counter, wired to `popup`.
    static void BuildPanel(GameObject& root, GameObject* panel, AchievementPopup* popup, Vec2 size);
    static Prefab Template();

protected:
    void AfterInstantiate() override;
    void BeforeShow() override;
    void AfterShown() override;
    void BeforeDismiss() override;

private:
    void BuildMilestones();
    bool _pendingCheck = false;
};

}  // namespace lf
