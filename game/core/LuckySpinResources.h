#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/LuckySpinType.h"

namespace lf {

// The prize tables of the two wheels, from lucky_spin.json. Checked at load:
// the coin wheel's pieces have amounts >= 0 and chances >= 0 with a positive
// total; the timed wheel's prizes cover every roll 0..99 exactly once, so no
// roll can select "no prize".
class LuckySpinResources {
public:
    static constexpr int kPieces = 8;
    static constexpr int kRollMin = 0;
    static constexpr int kRollMax = 99;

    // One piece of the spin scene's coin wheel; Chance is relative.
    struct Piece {
        int32_t Amount = 0;
        int32_t Chance = 0;
    };
    // One prize of the timed popup wheel: paid when the roll lies in [RangeMin, RangeMax].
    struct Prize {
        LuckySpinType Type = LuckySpinType::Coin;
        int32_t Value = 0;
        int32_t RangeMin = 0;
        int32_t RangeMax = 0;
    };

    // In wheel order, clockwise from just right of the top.
    std::vector<Piece> Pieces;
    std::vector<Prize> Prizes;

    // The index of the prize whose range holds `roll`, or -1 (never, for a table that loaded).
    int PrizeForRoll(int roll) const;

    static std::shared_ptr<LuckySpinResources> Load(const std::string& path);
};

}  // namespace lf
