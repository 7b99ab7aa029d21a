#pragma once

#include <string>

#include "engine/base/Math.h"

namespace lf {

class SkeletonGraphic;
class Tower;
struct LevelFile;

// Where the game camera stands and how much it shows: the centre of the view
// (world units) and its half height.
struct BoardFrame {
    Vec2 centre;
    float orthographicSize = 0;
};

// Frames the part of the board being played (the hero's tower and the current
// visit tower) whole inside the screen's safe area: below the HUD, above the
// banner ad, with a margin. The board stands on the safe area's floor and is
// centred across it; the view never gets narrower than MinViewWidth, so a
// small board is not blown up. The same figures tell a level designer whether
// a board can fit at all (CheckLevel).
class BoardFit {
public:
    // HUD canvas units (1080 across) from the top of the screen to the lowest
    // HUD element over the board: the skip and castle buttons.
    static constexpr float HudBottomUnits = 500;
    static constexpr float HudReferenceWidth = 1080;
    // The standard banner the game asks for, in points.
    static constexpr int BannerPoints = 50;
    // Share of the screen height kept clear around the board.
    static constexpr float MarginShare = 0.012f;
    // The view is never narrower than this (world units).
    static constexpr float MinViewWidth = 9;
    // The smallest power label allowed, in pixels (= points) at 540x960. The
    // labels are 0.44 world units tall, so this caps how far the camera may
    // zoom out, and with it how large a board can be.
    static constexpr float MinLabelPoints = 16;
    static constexpr float LabelWorldHeight = 0.44f;

    // The safe area in screen pixels (bottom-left origin) of a w x h screen.
    static Rect SafeArea(int w, int h);
    // The safe area less its margin: where the board's bounds go.
    static Rect FitArea(int w, int h);
    // World bounds of what a player sees of these towers: rooms, roofs, flags
    // and labels (active, visible pictures only; the figures stand in their
    // rooms). Either may be null.
    static Rect BoardBounds(const Tower* left, const Tower* right);
    // World bounds of what a figure draws in its present pose; empty without a skeleton.
    static Rect FigureBounds(const SkeletonGraphic& figure);
    // The camera that puts `bounds` (world) inside the fit area of a w x h screen.
    static BoardFrame Frame(Rect bounds, int w, int h);
    // Whether a camera at `centre` with this half height shows `bounds` inside the fit area.
    static bool Shows(Vec2 centre, float orthographicSize, Rect bounds, int w, int h);

    // The largest board (world units) that fits at 540x960 with labels of MinLabelPoints.
    static Vec2 MaxBoardSize();
    // World size of the board a pair of towers of this many rooms and this
    // many occupants in their fullest room is laid out with (roof and flags
    // included; the sea look is taller above the rooms).
    static Vec2 PairSize(int leftRooms, int leftMostOccupants, bool leftIsHome, int rightRooms,
                         int rightMostOccupants, bool sea = false);
    // Checks that every pair of towers played side by side fits MaxBoardSize,
    // counting the rooms the home tower can grow to (every visit room of the
    // first tower but the one the hero ends in) and the level's pinned theme
    // (a level without one is measured in the ordinary look). At 16 points
    // that is at most 5 rooms high (4 in the sea look) and 5 occupants a room.
    // False with the reason (naming the level and the tower) in `error`.
    static bool CheckLevel(const LevelFile& level, std::string& error);
    // The same in the sea look, whatever the level pins (the game asks before
    // it draws the sea background for a level that pins no theme).
    static bool FitsSeaLook(const LevelFile& level);
};

}  // namespace lf
