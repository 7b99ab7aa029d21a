#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace lf {

class Button;
class GameObject;

// Keyboard focus over the pressable buttons: Tab / Down / Right move it to the
// next button of the top screen, Shift+Tab / Up / Left to the previous one,
// Enter or Space presses the focused button. The focused button wears a ring of
// two outlines, light inside dark, so it reads on light and dark backgrounds.
// The game says which object is on top (the top popup); without that, every
// button of the loaded scenes takes part.
class UiFocus {
public:
    static void SetRootProvider(std::function<GameObject*()> provider);
    // Buttons focus can reach now, in reading order (top to bottom, left to right).
    static std::vector<Button*> Reachable();
    static Button* focused();
    // Moves the focus by `step` buttons (wrapping); false when none is reachable.
    static bool Move(int step);
    // Presses the focused button; false when none is focused.
    static bool Press();
    // The keyboard's part: true when the key was taken.
    static bool OnKey(std::string_view keyName, bool shift);
    // Removes the ring and forgets the focus.
    static void Clear();
};

}  // namespace lf
