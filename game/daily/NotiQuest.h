#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenManager.h"

namespace lf {

class Image;
class Localize;
class Text;
struct DailyQuestDayItem;

// The in-level notice of a quest just completed: a copy of the hidden template
// slides in from the left edge, stays `delay` seconds and slides out, then
// removes itself. A tap opens the quest list and slides it out at once.
class NotiQuest : public Component {
public:
    Ref<Image> image;
    Ref<Localize> title;
    Ref<Text> number;
    int startValueX = -270;
    int endValueX = 270;
    float duration = 0.3f;
    float delay = 2;
    TweenHandle sequence;

    void Init(const DailyQuestDayItem& item);
    void MoveIn();
    void MoveOut();
    void OnClick();
    // The popup a tap opens: the two-tab goals popup when the game has it, else the quest list.
    static const char* PopupToOpen();

protected:
    void OnDestroy() override;

private:
    bool _leaving = false;
};

}  // namespace lf
