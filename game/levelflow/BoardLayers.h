#pragma once

#include "engine/physics/Physics2D.h"
#include "game/units/OccupantFactory.h"

namespace lf {

// Object layers of the board and the sizes the loader lays rooms out with.
// The hero's search finds occupants on the unit and item layers; floors,
// rooms and the hero himself stay out of it. Occupants do not push each other
// or the hero: only the hero's feet and the occupants' bodies meet the floors.
struct BoardLayers {
    static constexpr int Unit = OccupantLayers::Unit;  // enemies and the princess (their coll2D)
    static constexpr int Item = OccupantLayers::Item;  // items and gems (their colliders)
    static constexpr int Hero = 10;   // the hero's body, feet and search area
    static constexpr int Ground = 11; // room floors (tag "Ground")
    static constexpr int Room = 12;   // a room's pointer box (a trigger)

    // What the hero's searchTargetMark holds.
    static constexpr LayerMask Search() { return OccupantLayers::SearchMask(); }

    // Sets the collision matrix above on the current physics world.
    static void Apply();
};

// Board geometry in the board canvas's units (100 per world unit).
struct BoardMetrics {
    static constexpr float UnitsPerWorld = 100;
    static constexpr float RoomHeight = 220;
    static constexpr float RoomMinWidth = 300;
    static constexpr float FloorHeight = 20;
    // The room's pivot, and its spawn point, lie this far from its left edge,
    // so the room's local x = 0 is where the hero enters, left of every occupant.
    static constexpr float SpawnX = 50;
    // Local x of the first occupant, and the gap between occupants: more than
    // the hero's walk offsets (he stops 1 world unit short of an item).
    static constexpr float FirstOccupantX = 120;
    static constexpr float OccupantSpacing = 130;
    static constexpr float RoomEndMargin = 80;
    static constexpr float TowerMargin = 30;
    static constexpr float TowerTopMargin = 270;
    static constexpr float TowerBottomMargin = 20;
    static constexpr float TowerGap = 120;
    // Board y of the ground the towers stand on; the camera's origin is the board's origin.
    static constexpr float GroundY = -800;
    // Half the view height the game camera shows, world units.
    static constexpr float CameraSize = 9;
};

}  // namespace lf
