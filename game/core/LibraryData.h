#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Math.h"

namespace lf {

// Animation used when a bestiary entry is shown animated.
struct LibrarySkeletonData {
    std::string Idle;      // animation name
    std::string SkinName;  // skin of the creature's skeleton
};

// One bestiary entry. Authored and immutable; unlocking follows the current level.
struct LibraryData {
    std::string Kind;          // the enemy class it describes ("EnemyBear")
    std::string Image;         // still picture; empty: shown with its skeletal animation
    std::string SkeDataAsset;  // the creature's skeleton file
    std::string Name;          // display name; also part of the description's term key
    int32_t LevelUnlock = 0;
    std::string Sprite;  // avatar in the list
    std::string Description;
    LibrarySkeletonData LibraryAnimation;
    bool IsFlipX = false;
    Vec3 Scale{1.5f, 1.5f, 1.5f};
    Vec3 Offset{-175, 200, 0};
    Vec3 Rotation{0, 0, 0};  // degrees
    bool IsFlipX2 = false;
    Vec3 Scale2{1.5f, 1.5f, 1.5f};
    Vec3 Offset2{0, 0, 0};

    const std::string& SkeletonDataAsset() const { return SkeDataAsset; }
    bool IsUnlocked() const;
    // "LibraryPopup_txt" + Name + "Description": the localised description's term.
    std::string DescriptionTerm() const { return "LibraryPopup_txt" + Name + "Description"; }
};

}  // namespace lf
