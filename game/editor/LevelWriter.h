#pragma once

#include <string>

namespace lf {

struct LevelFile;

// Writes a level back out as text in the layout of the shipped levels: one
// space of indent per level, the fields of each object in a fixed order, and
// only the fields whose value differs from what the loader assumes when they
// are absent. Writing the same level twice gives the same bytes, so a saved
// file diffs cleanly against the one it was opened from.
struct LevelWriter {
    // The file's text, ending in a newline.
    static std::string Write(const LevelFile& level);
    // "#rrggbb", or "#rrggbbaa" when the colour is not opaque.
    static std::string HexColor(float r, float g, float b, float a);
};

}  // namespace lf
