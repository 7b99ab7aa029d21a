#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class GameObject;
class DailyQuestItem;

// The list of today's daily quests: a row per quest of the day's set, in
// order, and the coin flight of their claims. The daily quest popup shows it,
// and the achievements-and-quests popup embeds one in its quest tab (Build,
// then Refresh before each showing).
class DailyQuestList : public Component {
public:
    Ref<GameObject> content;
    std::vector<Ref<DailyQuestItem>> dailyQuestItems;
    // Where claimed coins fly (a coin counter the player can see); may be empty.
    Ref<GameObject> coinTarget;
    // The full-screen object the coin flight is laid over; the list itself when empty.
    Ref<GameObject> flightRoot;

    // A scrolling list filling `parent` (size in UI units).
    static DailyQuestList* Build(GameObject* parent, Vec2 size);
    // Clears the rows and rebuilds them for today's set.
    void Init();
    // The day's rotation, rebuilt when the set changed, every row reset.
    void Refresh();
    // Credits `bonus` coins now and flies coins from `from` to the coin target.
    void GenerateCoin(GameObject* from, int bonus);

    // Today has a finished quest whose bonus is not claimed (the quest badge's state).
    static bool HasUnclaimedFinished();
};

}  // namespace lf
