#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class DailyQuestList;

// The daily quests on their own: today's list under a title, with the coin
// counter the claimed bonuses fly to.
class DailyQuestPopup : public Popup {
public:
    Ref<DailyQuestList> list;

    static Prefab Template();

protected:
    void BeforeShow() override;
};

}  // namespace lf
