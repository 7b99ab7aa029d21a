#pragma once

#include <string>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class GameObject;
class Text;

// A plain notice: its message is the text passed to Show.
class NotificationPopup : public Popup {
public:
    Ref<Text> txtMessage;
    static Prefab Template();

protected:
    void BeforeShow() override;
};

// The seasonal screen that is not there yet.
class CoomingSoonPopup : public Popup {
public:
    static Prefab Template();
};

// The update prompt. Its box means "don't show again": the tick shows while
// that flag is set, and pressing the box flips it.
class NewUpdatePopup : public Popup {
public:
    Ref<GameObject> checkIcon;
    Ref<Text> description;

    void OnClickCheckButton();
    void OnClickUpdateButton();
    static Prefab Template();

protected:
    void BeforeShow() override;

private:
    void RefreshTick();
};

}  // namespace lf
