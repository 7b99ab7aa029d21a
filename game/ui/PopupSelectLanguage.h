#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class Button;
class GameObject;
class Toggle;

// The language a toggle of the chooser stands for (its code, "fr").
class LanguageToggle : public Component {
public:
    std::string language;
    // The localisation's current language is this one.
    bool IsSelected() const;
    // Makes it current, when the localisation has it.
    void Apply() const;
};

// The language chooser: one toggle per language, each written in its own
// language. Switching a toggle on previews that language at once; OK keeps
// it, Back (or close) returns to the language in force when it opened.
class PopupSelectLanguage : public Popup {
public:
    Ref<Button> btnOk;
    Ref<GameObject> languageGroup;
    std::vector<Ref<Toggle>> tgLanguage;
    Ref<Toggle> selectLanguage;
    Ref<Toggle> currentLanguage;

    void SelectLanguage();
    void Back();
    void Close() override;

    static Prefab Template();

protected:
    void BeforeShow() override;
    void Update() override;
    void BeforeDismiss() override;

private:
    static LanguageToggle* LanguageOf(Toggle* t);
    void Collect();
    void Restore();
    // The language in force when the chooser opened (restored by Back when no toggle matched it).
    std::string _openedWith;
    std::string _storedAtOpen;
    bool _collected = false;
    bool _closing = false;
};

}  // namespace lf
