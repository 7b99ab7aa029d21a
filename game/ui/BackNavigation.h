#pragma once

namespace lf {

// What the back button (Esc) does: closes the popup on top, else asks the
// active scene's screen (its IBackHandler) to go back. Installed once as the
// input system's back handler.
struct BackNavigation {
    static void Install();
    static void Back();
};

}  // namespace lf
