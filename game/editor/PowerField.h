#pragma once

#include <functional>

#include "engine/input/PointerEvents.h"
#include "engine/ui/InputField.h"

namespace lf {

// The power of the selected occupant as a text field: typed digits set it on
// Return (or when the focus leaves), the arrow keys step it while focused and
// the mouse wheel steps it under the pointer. Each step is one edit.
class PowerField : public InputField, public IScrollHandler {
public:
    std::function<void(int64_t)> onStep;      // +1 / -1 (wheel steps and arrow keys)
    std::function<void(int64_t)> onCommit;    // the typed value

    void OnTextKey(Key key) override;
    void OnScroll(const PointerEventData& e) override;

    // The number the text spells; false when it spells none (or more than 64 bits).
    static bool ParsePower(const std::string& text, int64_t& value);

protected:
    void Awake() override;
};

}  // namespace lf
