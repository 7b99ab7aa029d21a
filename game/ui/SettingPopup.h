#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class GameObject;

enum class SettingType : int32_t { Vibration = 0, Music = 1, Sound = 2 };

// One switch row of the settings: shows `on` or `off` after the stored state
// of its setting, and flips that state when pressed. Music applies at once:
// off pauses the music, on starts the home music again from its beginning.
class SettingItem : public Component {
public:
    SettingType settingType = SettingType::Sound;
    Ref<GameObject> on;
    Ref<GameObject> off;

    void Toggle();
    bool State() const;
    void Refresh();

protected:
    void Start() override { Refresh(); }
    void OnEnable() override { Refresh(); }
};

// The settings: the three switches, the language chooser and the rate button.
class SettingPopup : public Popup {
public:
    // Opens the language chooser; the settings close.
    void OnClickShowPopupSelect();
    void onrateus();

    static Prefab Template();
};

}  // namespace lf
