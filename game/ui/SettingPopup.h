#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class GameObject;

// The first three are the sound switches; the rest are the accessibility options.
enum class SettingType : int32_t {
    Vibration = 0,
    Music = 1,
    Sound = 2,
    ReducedMotion = 3,
    LargePowerLabels = 4,
    ColourSafeHighlights = 5,
    LargePopupText = 6,
};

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

// The settings: the three switches, the language chooser, the rate button
// and the way to the accessibility options.
class SettingPopup : public Popup {
public:
    // Opens the language chooser; the settings close.
    void OnClickShowPopupSelect();
    // Opens the accessibility options over the settings, which come back when they close.
    void OnClickAccessibility();
    void onrateus();

    static Prefab Template();
};

// The accessibility options, a second page of the settings: reduced motion,
// larger power labels, colour-safe highlights and larger popup text. Each
// switch stores its option and the game applies it at once.
class AccessibilityPopup : public Popup {
public:
    static Prefab Template();
};

// Adds a switch row (caption left, the two state pictures right) to a settings
// panel; `y` is the row's centre below the panel's top.
void AddSettingRow(GameObject* panel, const char* name, const char* term, SettingType type, const char* onSprite,
                   const char* offSprite, float y, float width = 700);

}  // namespace lf
