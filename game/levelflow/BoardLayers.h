#pragma once

#include "engine/physics/Physics2D.h"

namespace lf {

// Object layers of the board and the sizes the loader lays rooms out with.
// The hero's search finds occupants on the unit and item layers; floors,
// rooms and the hero himself stay out of it. Occupants do not push each other
// or the hero: only the hero's feet and the occupants' bodies meet the floors.
struct BoardLayers {
    static constexpr int Hero = 8;    // the hero's body, feet and search area
    static constexpr int Unit = 9;    // enemies and the princess (their coll2D)
    static constexpr int Item = 10;   // items and gems (their colliders)
    static constexpr int Ground = 11; // room floors (tag "Ground")
    static constexpr int Room = 12;   // a room's pointer box (a trigger)

    // What the hero's searchTargetMark holds.
    static constexpr LayerMask Search() { return LayerMask::Of(Unit) | LayerMask::Of(Item); }

    // Sets the collision matrix above on the current physics world.
    static void Apply();
};

// Board geometry in the board canvas's units (100 per world unit).
struct BoardMetrics {
    static constexpr float UnitsPerWorld = 100;
    static constexpr float RoomHeight = 220;
    static constexpr float RoomMinWidth = 300;
    static constexpr float FloorHeight = 20;
    // Spawn point, from the room's left edge (room local x = 0 is the left edge).
    static constexpr float SpawnX = 50;
    // First occupant, and the gap between occupants (more than the hero's 1-unit walk offset).
    static constexpr float FirstOccupantX = 170;
    static constexpr float OccupantSpacing = 130;
    static constexpr float TowerMargin = 30;
    static constexpr float TowerGap = 120;
};

}  // namespace lf
