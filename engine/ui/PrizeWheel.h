#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace lf {

class GameObject;

// One piece of a prize wheel: what it shows and what it pays. `Chance` is
// relative to the other pieces' (a piece of 0 is never picked).
struct PrizeWheelPiece {
    std::string icon;
    int32_t Amount = 0;
    int32_t Chance = 1;
};

// A prize wheel: sits on the rotating group (the board, the prizes and the
// pegs turn with this object) and flicks a separate, non-rotating pointer
// each time a peg passes under it. Pieces are laid out clockwise, piece 0
// centred at `firstPieceAngle` degrees (counter-clockwise from +x), each
// `360 / pieces` further on; one peg sits on every border between pieces.
// The pointer stands at the top (90 degrees). Rotation is local z, degrees,
// counter-clockwise, and may run far beyond 360 while it spins.
class PrizeWheel : public Component {
public:
    std::vector<PrizeWheelPiece> pieces;
    float firstPieceAngle = 67.5f;
    // Seconds of a Spin().
    float spinDuration = 3;
    Ease spinEase = Ease::OutCubic;
    // Whole turns clockwise before the wheel settles.
    int turns = 5;
    // The pointer: a rectangle (pivoted at its tip's root) that flicks back.
    Ref<GameObject> pointer;
    float pointerFlickDegrees = 24;
    float pointerFlickSeconds = 0.09f;
    // Tweens on the unscaled clock (the wheel of a popup).
    bool unscaled = false;

    // Each peg the pointer passes (several in one frame at full speed).
    std::function<void()> onPeg;

    // Picks a piece with probability proportional to its chance, spins to
    // it and calls `onEnd` with its index at the stop. Returns the index, or
    // -1 (nothing happens) while a spin is under way or when no piece can be picked.
    int Spin(std::function<void(int)> onEnd);
    // Spins from rotation 0 to `degrees` over `duration`; `onEnd` at the stop.
    void SpinTo(float degrees, float duration, Ease ease, std::function<void()> onEnd);
    bool IsSpinning() const { return _spinning; }
    // Jumps a spin under way to its stop (its end callback runs now), without ticking the pegs between.
    void Finish();

    float Rotation() const;
    void SetRotation(float degrees);
    // Degrees between neighbouring pieces.
    float PieceStep() const;
    // The stop angle that puts piece `index` under the pointer, `offset`
    // degrees (0..step) past the piece's leading border, after `turns` turns.
    float StopAngleFor(int index, float offset) const;
    // The piece under the pointer at a rotation.
    int PieceAt(float degrees) const;
    // Pegs that pass the pointer turning from `from` to `to` degrees.
    int PegsBetween(float from, float to) const;
    // Pegs passed since the widget was made.
    int PegsPassed() const { return _pegsPassed; }
    // A piece index drawn by chance from a roll in [0, total chance); -1 when no piece has a chance.
    static int PickByChance(const std::vector<PrizeWheelPiece>& pieces, int64_t roll);
    static int64_t TotalChance(const std::vector<PrizeWheelPiece>& pieces);

private:
    void Advance(float degrees);
    void Flick();

    bool _spinning = false;
    bool _silent = false;
    int _pegsPassed = 0;
    TweenHandle _spin;
};

}  // namespace lf
