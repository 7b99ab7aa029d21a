#pragma once

namespace lf {

class Popup;

// A popup with tabs, counted from 0 left to right. A controller's shoulder
// buttons step through them (wrapping) on the popup on top; a popup without
// tabs leaves the shoulders to the focus ring (Shift+Tab / Tab).
class ITabs {
public:
    virtual ~ITabs() = default;
    virtual int TabCount() const = 0;
    virtual int CurrentTab() const = 0;
    // Shows tab `index` (0 <= index < TabCount()), as a press on its tab button would.
    virtual void SelectTab(int index) = 0;

    // The tabs of the popup on top, or null.
    static ITabs* OfTopPopup();
    // Moves the top popup's tab by `step`; false when it has no tabs (or is still animating).
    static bool Step(int step);
    // Makes the shoulder buttons step the tabs; called once at start-up (again replaces it).
    static void InstallShoulderKeys();
};

}  // namespace lf
