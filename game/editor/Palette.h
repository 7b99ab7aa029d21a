#pragma once

#include <string>
#include <vector>

#include "game/board/LevelFile.h"

namespace lf {

// What the editor's palette offers to drag into a room: the hero, the
// princess free and with one or two locks, every enemy kind (the skeleton
// also with its sword), every EquipType of the items, the chest, the lock, a
// teleport (placed in pairs) and a gem pile, each with a starting power.
struct PaletteEntry {
    std::string label;        // what the palette shows
    std::string name;         // the button's object name: "Palette" + label without spaces
    LevelOccupant occupant;   // what a drop places (a teleport's pair is chosen at the drop)
};

struct Palette {
    static const std::vector<PaletteEntry>& Entries();
};

}  // namespace lf
