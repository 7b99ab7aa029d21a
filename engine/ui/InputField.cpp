/*
 * Keeps the edited text in _text and passes each change through SetText, which applies the limit
 * and raises onValueChanged. A click takes the input system's text focus, after which typed text
 * and keys arrive through the OnText methods. Losing focus, Return, Escape or disabling ends the
 * edit with onEndEdit. LateUpdate copies the text, plus a caret, to the visible component.
 */
#include "engine/ui/InputField.h"

#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace lf {

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
// once.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
// Byte length of the last code point of non-empty text.
size_t LastCodePointBytes(const std::string& s) {
    size_t i = s.size();
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
    }
    return s.size() - i;
}
}  // namespace

void InputField::SetText(std::string text) {
    // Cuts whole code points off the end, so a character is never left half encoded.
    if (characterLimit > 0)
        while (CodePoints(text) > static_cast<size_t>(characterLimit)) text.resize(text.size() - LastCodePointBytes(text));
    // Typing into a full field is cut back to the same text and ends here without an event.
    if (text == _text) return;
    _text = std::move(text);
    onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _blink = 0;
    if (InputSystem* in = InputSystem::Current()) in->SetTextFocus(this, Handle());
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the focus is released: should OnTextFocusLost arrive meanwhile, it returns at
    // once and onEndEdit is raised only once.
    _focused = false;
    // Focus that has already passed to another receiver is left alone.
    if (InputSystem* in = InputSystem::Current(); in && in->textFocus() == this) in->SetTextFocus(nullptr, {});
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnTextInput(const char* utf8) {
    if (!_focused || !utf8) return;
    std::string add(utf8);
    // Control characters never belong in a one-line field.
    std::erase_if(add, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (add.empty()) return;
    SetText(_text + add);
}

void InputField::OnTextKey(Key key) {
    if (!_focused) return;
    switch (key) {
        case Key::Backspace:
            if (!_text.empty()) SetText(_text.substr(0, _text.size() - LastCodePointBytes(_text)));
            break;
        case Key::Return:
        case Key::Escape: DeactivateInputField(); break;
        default: break;
    }
}

void InputField::OnTextFocusLost() {
    if (!_focused) return;
    // The focus is already gone, so only the local state and the event remain to be dealt with.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    _blink += Time::unscaledDeltaTime();
    if (_blink > 1) _blink -= 1;
    // The caret goes into the displayed string only, never into _text. It shows for the first half
    // of each second, and activation resets the phase so that it appears at once.
    if (Text* t = textComponent.Get()) t->text = _text + (_focused && _blink < 0.5f ? "|" : "");
    if (GameObject* p = placeholder.Get()) {
        bool show = _text.empty() && !_focused;
        if (p->activeSelf() != show) p->SetActive(show);
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace lf
