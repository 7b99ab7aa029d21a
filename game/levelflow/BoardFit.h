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
    // On a screen wide enough that the corner buttons (castle and skip, and the
    // rescue button under the castle) stand in side columns of this width,
    // beside the board rather than over it, the board may rise to the quest
    // line instead.
    static constexpr float HudSideUnits = 250;
    static constexpr float HudQuestBottomUnits = 310;
    static constexpr float HudReferenceWidth = 1080;
    static constexpr float HudReferenceHeight = 1920;
    // The standard banner the game asks for, in points.
    static constexpr int BannerPoints = 50;
    // Share of the screen height kept clear around the board (of a 9:16 screen's, on taller ones).
    static constexpr float MarginShare = 0.012f;
    // The view is never narrower than this (world units) at 9:16 or taller; a
    // wider screen keeps the zoom of its 9:16 middle and shows more beside it.
    static constexpr float MinViewWidth = 9;
    // The smallest power label allowed, in pixels (= points) at 540x960. The
    // labels are 0.44 world units tall, so this caps how far the camera may
    // zoom out, and with it how large a board can be.
    static constexpr float MinLabelPoints = 16;
    static constexpr float LabelWorldHeight = 0.44f;
    // Pictures at or under this alpha are not part of the board's bounds.
    static constexpr float ClearAlpha = 0.01f;

    // Scale of the HUD canvas (screen pixels per HUD unit): its 1080 x 1920
    // layout shrunk to fit, so in landscape it keeps to the corners at the
    // height it has on a 9:16 phone instead of growing with the width.
    static float HudScale(int w, int h);
    // Screen pixels per point: a 540x960 screen has one, a 1080x1920 one two;
    // in landscape the height decides (1920x1080 has 1.125).
    static float PixelsPerPoint(int w, int h);
    // Whether the HUD's corner buttons stand beside the board (landscape).
    static bool HudAtCorners(int w, int h);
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
    // The same rule inside another screen rectangle (pixels, bottom-left
    // origin): the editor's, between its tool panel and its status line.
    static BoardFrame FrameIn(Rect bounds, Rect area, int w, int h);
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
