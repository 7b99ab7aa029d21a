// The remembered window placement (DATA-DIR/window.json), and fitting what it holds to the displays.
#include <cstdlib>

#include "engine/render/WindowSettings.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = lf::fuzz::WriteInput(data, size, "window.json");
    std::string error;
    auto p = lf::WindowSettings::Load(path, error);
    if (!p) {
        if (error.empty()) std::abort();  // the file is there: a refusal must say why
        return 0;
    }
    // Whatever the file said, the window ends wholly on a display.
    const std::vector<lf::DisplayArea> displays{{0, 0, 1920, 1080}, {1920, -200, 1280, 1024}};
    const lf::WindowPlacement f = lf::WindowSettings::FitToDisplays(*p, displays);
    bool inside = false;
    for (const auto& d : displays)
        inside |= f.x >= d.x && f.y >= d.y && f.x + f.width <= d.x + d.width && f.y + f.height <= d.y + d.height;
    if (!inside || f.width < 64 || f.height < 64) std::abort();
    return 0;
}
