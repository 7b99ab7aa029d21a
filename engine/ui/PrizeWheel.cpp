/*
 * Turns a weighted random pick into a wheel animation that ends on the picked piece. Spin chooses
 * the index first, derives the stop angle from it and hands that to SpinTo, whose tween feeds each
 * new angle to Advance. Advance turns the wheel, counts the borders passed and flicks the pointer.
 * The result is therefore settled before the wheel moves, and the end callback only reports it.
 */
#include "engine/ui/PrizeWheel.h"

#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace lf {

namespace {
constexpr float kPointerAngle = 90;
}

float PrizeWheel::Rotation() const { return transform().localRotation(); }
void PrizeWheel::SetRotation(float degrees) { transform().SetLocalRotation(degrees); }

// An empty wheel counts as 8 pieces of 45 degrees, matching the fallback in PieceAt.
float PrizeWheel::PieceStep() const { return pieces.empty() ? 45.0f : 360.0f / static_cast<float>(pieces.size()); }

float PrizeWheel::StopAngleFor(int index, float offset) const {
    const float step = PieceStep();
    // Clockwise is negative, so whole turns are subtracted. With 8 pieces, index 2, 5 turns and
    // the first piece at 67.5, this gives 90 - 1800 + 0 = -1710 plus the offset. An offset of 22.5
    // stops mid-piece at -1687.5, for which PieceAt finds (67.5 - 90 - 1687.5) / 45 = -38, which
    // wraps to 2.
    return step * static_cast<float>(index) - 360.0f * static_cast<float>(turns) +
           (kPointerAngle - firstPieceAngle - step / 2) + offset;
}

int PrizeWheel::PieceAt(float degrees) const {
    const int n = pieces.empty() ? 8 : static_cast<int>(pieces.size());
    const long k = std::lround((firstPieceAngle - kPointerAngle + degrees) / PieceStep());
    // The remainder of a negative number is negative in C++, so n is added before the second
    // remainder.
    return static_cast<int>(((k % n) + n) % n);
}

int PrizeWheel::PegsBetween(float from, float to) const {
    const float step = PieceStep();
    // Numbers the stretches between borders, which lie half a step from the piece centres. With
    // the default angle and 8 pieces, turning from 10 to -50 goes from 0 to -2: two pegs, at 0 and
    // -45.
    auto border = [&](float d) { return std::floor((firstPieceAngle - kPointerAngle + d) / step + 0.5f); };
    return static_cast<int>(std::fabs(border(to) - border(from)));
}

int64_t PrizeWheel::TotalChance(const std::vector<PrizeWheelPiece>& list) {
    int64_t total = 0;
    for (const auto& p : list)
        if (p.Chance > 0) total += p.Chance;
    return total;
}

int PrizeWheel::PickByChance(const std::vector<PrizeWheelPiece>& list, int64_t roll) {
    if (roll < 0) return -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Chance <= 0) continue;
        if (roll < list[i].Chance) return static_cast<int>(i);
        // Each piece owns a stretch of rolls as long as its chance: with chances 5, 0 and 3, rolls
        // 0 to 4 give piece 0 and 5 to 7 give piece 2.
        roll -= list[i].Chance;
    }
    return -1;
}

int PrizeWheel::Spin(std::function<void(int)> onEnd) {
    if (_spinning) return -1;
    const int64_t total = TotalChance(pieces);
    if (total <= 0) return -1;
    // Both bounds are inclusive, hence total - 1; the check above keeps the range valid.
    std::uniform_int_distribution<int64_t> dist(0, total - 1);
    const int index = PickByChance(pieces, dist(Random::Engine()));
    if (index < 0) return -1;
    const float step = PieceStep();
    // Keeps the stop well inside the piece, away from the pegs: 9.9 to 35.1 degrees of a 45 degree
    // piece.
    const float stop = StopAngleFor(index, Random::Range(step * 0.22f, step * 0.78f));
    // The stop angle is absolute and SpinTo starts from the current rotation, so without this
    // reset the previous spin's angle would change the number of turns.
    SetRotation(0);
    SpinTo(stop, spinDuration, spinEase, [onEnd = std::move(onEnd), index] {
        if (onEnd) onEnd(index);
    });
    return index;
}

void PrizeWheel::SpinTo(float degrees, float duration, Ease ease, std::function<void()> onEnd) {
    _spin.Kill();
    _spinning = true;
    const float from = Rotation();
    Ref<PrizeWheel> self = this;
    _spin = Tween::Value(from, degrees, duration, [self](float d) {
                if (PrizeWheel* w = self.Get()) w->Advance(d);
            }, Handle())
                .SetEase(ease)
                .SetUnscaled(unscaled)
                .OnComplete([self, onEnd = std::move(onEnd)] {
                    PrizeWheel* w = self.Get();
                    if (!w) return;
                    // Cleared before the callback, so that the callback may start another spin.
                    w->_spinning = false;
                    if (onEnd) onEnd();
                });
}

void PrizeWheel::Finish() {
    if (!_spinning) return;
    // While this is set, Advance still turns the wheel but skips the flick, the callbacks and the
    // peg count.
    _silent = true;
    _spin.Kill(true);
    _silent = false;
}

void PrizeWheel::Advance(float degrees) {
    // Must be measured before SetRotation overwrites the old angle.
    const int passed = PegsBetween(Rotation(), degrees);
    SetRotation(degrees);
    if (passed <= 0 || _silent) return;
    _pegsPassed += passed;
    Flick();
    // Several borders may pass in one step: the pointer flicks once, but onPeg runs for each of
    // them.
    for (int i = 0; i < passed; ++i)
        if (onPeg) onPeg();
}

void PrizeWheel::Flick() {
    GameObject* p = pointer.Get();
    if (!p) return;
    // Kicked aside by the peg, then back to rest; a new peg restarts the kick.
    Tween::Kill(p);
    p->transform.SetLocalRotation(pointerFlickDegrees);
    Tween::Rotate(p, 0, pointerFlickSeconds).SetEase(Ease::OutQuad).SetUnscaled(unscaled);
}

}  // namespace lf
