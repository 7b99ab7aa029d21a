/*
 * Loads the prize tables of the two wheels and finds the timed prize for a roll. Load checks each
 * entry as it reads it, then each table as a whole: the coin chances need a positive sum, and the
 * timed ranges must tile all the rolls. The tiling is what lets PrizeForRoll stop at the first
 * match.
 */
#include "game/core/LuckySpinResources.h"

#include <algorithm>
#include <numeric>

#include "game/core/CatalogReader.h"

namespace lf {

int LuckySpinResources::PrizeForRoll(int roll) const {
    // Both ends are inclusive, so a range of [5, 5] holds exactly one roll.
    for (size_t i = 0; i < Prizes.size(); ++i)
        if (Prizes[i].RangeMin <= roll && roll <= Prizes[i].RangeMax) return static_cast<int>(i);
    return -1;
}

namespace {

std::string RangeText(int32_t a, int32_t b) { return std::to_string(a) + ".." + std::to_string(b); }

// The prizes' ranges, sorted, must tile 0..99 without a gap or an overlap.
void CheckRanges(const CatalogNode& root, const std::vector<LuckySpinResources::Prize>& prizes) {
    // Indices are sorted instead of the prizes, so the wheel order stays intact and an error names
    // the prize's position in the file.
    std::vector<size_t> order(prizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return prizes[a].RangeMin < prizes[b].RangeMin; });
    // The lowest roll not yet covered. After 0..39 it is 40: a prize starting at 45 leaves 40..44
    // as a gap, and one starting at 35 overlaps.
    int32_t next = LuckySpinResources::kRollMin;
    for (size_t i : order) {
        const auto& p = prizes[i];
        const std::string field = "Prizes[" + std::to_string(i) + "].ProbabilityRange";
        if (p.RangeMin > next)
            root.Fail(field, "rolls " + RangeText(next, p.RangeMin - 1) + " select no prize");
        if (p.RangeMin < next)
            root.Fail(field, "overlaps another prize's range at roll " + std::to_string(p.RangeMin));
        next = p.RangeMax + 1;
    }
    // The loop sees only gaps in front of a prize; rolls left over after the last one are caught
    // here.
    if (next <= LuckySpinResources::kRollMax)
        root.Fail("Prizes", "rolls " + RangeText(next, LuckySpinResources::kRollMax) + " select no prize");
}

}  // namespace

std::shared_ptr<LuckySpinResources> LuckySpinResources::Load(const std::string& path) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode root(j, path, "");
    auto out = std::make_shared<LuckySpinResources>();

    const auto pieces = root.List("Pieces");
    if (pieces.size() != kPieces) root.Fail("Pieces", "the wheel has " + std::to_string(kPieces) + " pieces");
    // Summed in 64 bits, since a few chances near the 32-bit maximum would overflow an int32_t.
    int64_t total = 0;
    for (const auto& n : pieces) {
        Piece p;
        p.Amount = n.Int("Amount");
        if (p.Amount < 0) n.Fail("Amount", "a prize cannot be negative");
        p.Chance = n.Int("Chance");
        if (p.Chance < 0) n.Fail("Chance", "a chance cannot be negative");
        total += p.Chance;
        out->Pieces.push_back(p);
    }
    if (total <= 0) root.Fail("Pieces", "the chances add up to nothing: no piece could be picked");

    const auto prizes = root.List("Prizes");
    if (prizes.size() != kPieces) root.Fail("Prizes", "the wheel has " + std::to_string(kPieces) + " prizes");
    for (const auto& n : prizes) {
        Prize p;
        p.Type = static_cast<LuckySpinType>(n.Enum("LuckySpinType", kLuckySpinTypeNames));
        p.Value = n.Int("Value");
        if (p.Value <= 0) n.Fail("Value", "a prize pays at least 1");
        const auto range = n.IntList("ProbabilityRange");
        if (range.size() != 2) n.Fail("ProbabilityRange", "expected [first, last] of the roll 0..99");
        p.RangeMin = range[0];
        p.RangeMax = range[1];
        // Must come before CheckRanges, which takes the bounds and first <= last for granted.
        if (p.RangeMin < kRollMin || p.RangeMax > kRollMax || p.RangeMin > p.RangeMax)
            n.Fail("ProbabilityRange", "expected first <= last within 0..99, got " + RangeText(p.RangeMin, p.RangeMax));
        out->Prizes.push_back(p);
    }
    CheckRanges(root, out->Prizes);
    return out;
}

}  // namespace lf
