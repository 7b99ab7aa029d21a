#pragma once

#include <string>

#include "engine/scene/Prefab.h"

namespace lf {

class GameObject;
class LevelMap;
struct LevelFile;
struct LevelOccupant;

struct LevelLoaderOptions {
    // Load the figures' skeleton data; false builds the same tree with empty figures.
    bool figures = true;
    // Also draws a board the rules refuse (no hero yet, a teleport without its
    // other end): the level editor shows a level while it is being made.
    bool sketch = false;
};

// Turns a level file into the live board, as a level asset stands in the scene:
// a world canvas carrying the LevelMap, the home tower and the visit towers side
// by side (the home tower and the first visit tower centred on the board's
// origin), each a vertical layout with a content size fitter stacking its
// rooms, with its theme pictures and flags; every room with its frame, floor,
// spawn point, highlight and pointer box; the hero as a child of his home room;
// the other occupants built by the occupant factory. Units carry canvases and
// power labels, and colliders on the search layers.
class LevelLoader {
public:
    // Builds the board under `parent` (a root of the active scene when null) and
    // returns its LevelMap, or null with `error` naming the file and the problem
    // (nothing is left behind then).
    static LevelMap* Instantiate(const LevelFile& level, GameObject* parent, std::string& error,
                                 const LevelLoaderOptions& options = {});

    // The room a tower grows when a visit room is torn down (an empty room).
    static Prefab RoomTemplate(const LevelLoaderOptions& options = {});

    // Fills `room` with an empty room of `width` board units.
    static void BuildRoom(GameObject& room, float width, bool visitLook);
    // Fills `hero` with the hero of `occupant`, standing in a room `roomWidth` wide.
    static void BuildHero(GameObject& hero, const LevelOccupant& occupant, float roomWidth,
                          const LevelLoaderOptions& options = {});
    // Width of the rooms of a tower whose fullest room holds `occupants`.
    static float RoomWidthFor(int occupants);
};

}  // namespace lf
