#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace lf {

class GameObject;
class Text;

// A one-line text entry over SDL text input: a click takes the keyboard
// focus, typed text is appended (up to `characterLimit` characters, 0 = no
// limit), Backspace removes the last character, Return or a click elsewhere
// ends the edit. `textComponent` shows the text with a blinking caret while
// focused; `placeholder` shows while the text is empty and not being edited.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputReceiver {
public:
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    int characterLimit = 0;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& e) override;
    void OnTextInput(const char* utf8) override;
    void OnTextKey(Key key) override;
    void OnTextFocusLost() override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string _text;
    bool _focused = false;
    float _blink = 0;
};

}  // namespace lf
