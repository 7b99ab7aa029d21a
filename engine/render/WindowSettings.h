#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lf {

// Where the window was and how large, as the player left it; remembered in the data folder.
struct WindowPlacement {
    int x = 0, y = 0;
    int width = 540, height = 960;
    bool fullscreen = false;
};

// The usable area of one display, in the desktop's coordinates.
struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// Reads and writes the remembered window placement (a small JSON file) and fits it to the
// displays attached now, so a window left on a monitor since unplugged comes back in view.
class WindowSettings {
public:
    static constexpr const char* kFileName = "window.json";

    // Null when there is no file yet; also null, with `error` set, when it cannot be read or
    // holds something other than a placement (the caller starts at the default size).
    static std::optional<WindowPlacement> Load(const std::string& file, std::string& error);
    // Replaces the file whole (a temporary file renamed over it): never half written.
    static bool Save(const std::string& file, const WindowPlacement& placement, std::string& error);

    // The placement on the display it overlaps most (the first display when it overlaps none,
    // centred there), no larger than that display and wholly inside it. Sizes below `minSize`
    // grow to it. With no display known the placement is returned as it is.
    static WindowPlacement FitToDisplays(WindowPlacement placement, const std::vector<DisplayArea>& displays,
                                         int minSize = 64);
};

}  // namespace lf
