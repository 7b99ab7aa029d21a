#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"

namespace lf {

class GameObject;
class NotiQuest;
struct DailyQuestDayItem;

// The game scene's announcer of completed daily quests. It hears the quest
// catalog when a quest of today reaches its target (the counts of the level in
// progress included), keeps it as `item` and shows the notice 0.1 s later while
// the level is played; the level controller calls Show again when its opening
// fade ends. Never on the first three levels (0-2); each quest at most once,
// remembered in the store. One notice at a time: quests completed while one
// shows (or at once) wait in line, and each follows when the one before has gone.
class NotiQuestController : public Singleton<NotiQuestController> {
public:
    Ref<NotiQuest> notiQuest;  // the hidden template, which places the copies
    // Makes a copy of the template under `parent` at `position` (UI units).
    std::function<NotiQuest*(GameObject*, Vec2)> makeCopy;
    std::string item;          // Id of the quest to be announced next; empty for none

    void Save(const DailyQuestDayItem& item);
    // Announces the waiting quest; returns the shown copy, or null. The level
    // calls it when its opening fade has ended, which lets later quests be
    // announced as they complete.
    NotiQuest* Show();
    // A level is loading: quests completed until its fade ends wait for Show,
    // so no notice slides in under the fade.
    void Hold() { _open = false; }

    // The notice template and its controller on the game scene's canvas.
    static NotiQuestController* Build(GameObject* canvas);

protected:
    void Awake() override;
    void Update() override;

private:
    // The next waiting quest to `item` (empty when none waits).
    void Advance();

    bool _open = false;
    std::deque<std::string> _later;  // quests completed behind `item`, in order
    Ref<NotiQuest> _shown;           // the notice on screen, until it has slid out
    bool _showing = false;           // a notice was shown and has not yet gone
};

}  // namespace lf
