#pragma once

#include <functional>
#include <string>

#include "engine/physics/Physics2D.h"

namespace lf {

class Component;
class GameObject;
struct LevelFile;
struct LevelOccupant;
struct OccupantPlace;

// Layers of the colliders the hero's search finds: actors (enemies, the
// princess) and items (items, gems). The hero's searchTargetMark should be
// OccupantLayers::SearchMask().
struct OccupantLayers {
    static constexpr int Unit = 8;
    static constexpr int Item = 9;
    static constexpr LayerMask SearchMask() { return LayerMask::Of(Unit) | LayerMask::Of(Item); }
};

// Geometry of what the factory builds, in the occupant object's local units
// (the room's units: 100 per skeleton unit, feet at y = 0).
struct OccupantGeometry {
    static constexpr float BodyWidth = 80;
    static constexpr float BodyHeight = 150;
    static constexpr float LabelY = 175;
    static constexpr float ItemSize = 100;
    // An item's picture: bigger than its body so that a sword or a potion reads at phone size,
    // its lower edge a little above the floor.
    static constexpr float ItemPictureSize = 125;
    static constexpr float ItemPictureY = 10 + ItemPictureSize / 2;
};

struct OccupantOptions {
    // Folder of the skeleton files, relative to assets/ ("skeletons/EnemyBear.json").
    std::string skeletonDir = "skeletons/";
    // Load the figures; false builds the same tree without skeleton data (figures stay empty).
    bool figures = true;
};

// Puts the component(s) of one occupant of a level file onto `object`, which
// the loader has created in its room and placed where it stands (feet on the
// floor, local x in the room): the occupant's class component (an enemy kind,
// Princess or an item class) with its power, blood colour and per-class
// settings; a world canvas "Canvas" holding its figure ("Figure": a
// SkeletonGraphic starting in the idle, with the AttackEventHandle on the same
// object) or picture and its power label ("TxtDamage"); a kinematic
// Rigidbody2D and a trigger collider on a child "Body" on the search layer.
// Enemies are tagged "Enemy". Returns the class component (a Unit or an Item),
// or null for `Player` (the hero is built by the board) and on failure, which
// is logged with the occupant's path. Opens a build scope, so fields are set
// before the components wake.
Component* AddOccupant(GameObject& object, const LevelOccupant& occupant, const OccupantOptions& options = {});

// After every occupant of the level exists: pairs the teleports (each
// ItemTeleport's `itemTeleport` becomes the other end named by the file).
// `objectAt` returns the object built for an occupant place (null if none).
// Returns false, with `error` naming the occupant, when a pair cannot be linked.
bool LinkOccupants(const LevelFile& level, const std::function<GameObject*(const OccupantPlace&)>& objectAt,
                   std::string& error);

}  // namespace lf
