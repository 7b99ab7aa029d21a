#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class AchievementPopup;
class GameObject;
class Image;
class Localize;
class Text;
struct AchievementData;

// One row of the achievement list: icon, title, progress "n/total" with its
// bar, the bonus, and the claim button (lit once the target is reached), or the
// done mark once claimed. Owned by its list; `data` points into the published
// catalog, which outlives every popup.
class AchievementItem : public Component {
public:
    Ref<Image> image;
    Ref<Text> number;
    Ref<Localize> title;
    Ref<GameObject> buttonActive;
    Ref<GameObject> buttonDeactive;
    Ref<Text> bonus;
    Ref<Image> progress;
    Ref<GameObject> button;
    Ref<GameObject> done;
    Ref<GameObject> backgroundActive;
    AchievementData* data = nullptr;
    Ref<AchievementPopup> achievementPopup;

    // Binds the row to an achievement (null hides nothing but shows no data) and resets it.
    void Init(AchievementData* data, AchievementPopup* owner);
    // Redraws the row from the stored progress and claimed flag.
    void Reset();
    // Pays the bonus once (credited now; the coin flight only shows it), marks the
    // achievement claimed and redraws the row. Does nothing before the target or after the claim.
    void OnClickClaimButton();
};

}  // namespace lf
