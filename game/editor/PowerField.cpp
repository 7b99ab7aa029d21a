/*
 * A text field for a signed 64-bit power that reports typed values through onCommit and single
 * steps through onStep. It stores no power itself; the owner applies the change.
 */
#include "game/editor/PowerField.h"

#include <charconv>

namespace lf {

void PowerField::Awake() {
    InputField::Awake();
    onEndEdit.AddListener([this](const std::string& text) {
        int64_t v = 0;
        // Text that is not a number is dropped without a commit.
        if (onCommit && ParsePower(text, v)) onCommit(v);
    });
}

bool PowerField::ParsePower(const std::string& text, int64_t& value) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    if (b == e) return false;
    const char* first = text.data() + b;
    // from_chars takes a minus sign but no plus, so " +12 " is trimmed, loses its plus and gives
    // 12.
    if (*first == '+') ++first;
    auto [p, ec] = std::from_chars(first, text.data() + e, value);
    if (ec == std::errc::result_out_of_range) {
        // Beyond 64 bits: the designer meant "as far as it goes".
        value = text[b] == '-' ? INT64_MIN : INT64_MAX;
        return p == text.data() + e;
    }
    // The whole text must be used: "12a" fails although value already holds 12, so read value only
    // on true.
    return ec == std::errc{} && p == text.data() + e;
}

void PowerField::OnTextKey(Key key) {
    if (key == Key::Up || key == Key::Down) {
        if (onStep) onStep(key == Key::Up ? 1 : -1);
        return;
    }
    InputField::OnTextKey(key);
}

void PowerField::OnScroll(const PointerEventData& e) {
    if (e.scrollDelta == 0 || !onStep) return;
    // Only the sign counts: a delta of 3 is still one step.
    onStep(e.scrollDelta > 0 ? 1 : -1);
}

}  // namespace lf
