#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class GameObject;
class Image;
class Localize;
class Text;
class DailyQuestList;
struct DailyQuestDayItem;

// One row of the daily quest list: icon, title with the target, progress bar
// and count, the coin bonus and the claim button (lit once the quest is done,
// gone once claimed). Refers to its quest by Id, so a catalog reload never
// leaves it pointing at a stale record.
class DailyQuestItem : public Component {
public:
    Ref<Image> image;
    Ref<Localize> title;
    Ref<Text> bonus;
    Ref<GameObject> button;
    Ref<GameObject> buttonActive;
    Ref<GameObject> buttonDeactive;
    Ref<Image> progress;
    Ref<Text> number;
    Ref<GameObject> done;
    Ref<GameObject> backgroundActive;
    std::string item;  // the quest's Id
    Ref<DailyQuestList> dailyQuestPopup;

    void Init(const DailyQuestDayItem& item, DailyQuestList* list);
    void Reset();
    // Pays the bonus at once (the coins that fly only animate) and marks the quest claimed.
    void OnClickClaimButton();
    // The row's quest in today's list, or null when the day has moved on.
    DailyQuestDayItem* Quest() const;
};

}  // namespace lf
