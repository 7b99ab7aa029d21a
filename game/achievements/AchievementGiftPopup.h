#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class GameObject;
class SkeletonGraphic;
class Text;
struct AchievementTargetData;
struct SkinData;

// The gift of one milestone, shown with the milestone's index as its data. The
// gift is handed over as the popup shows (the skin owned, or the coins
// credited) and the milestone marked paid, so closing it without the claim, or
// quitting, loses nothing; a milestone already paid is shown but pays nothing.
// The claim puts the skin on and closes; a further milestone still due opens next.
class AchievementGiftPopup : public Popup {
public:
    Ref<SkeletonGraphic> hero;
    Ref<GameObject> coins;
    Ref<Text> amount;
    Ref<Text> skinName;
    SkinData* skinData = nullptr;
    int indexSkin = -1;
    const AchievementTargetData* achievementTargetData = nullptr;

    void OnClickClaimButton();

    static Prefab Template();

protected:
    void BeforeShow() override;
};

}  // namespace lf
