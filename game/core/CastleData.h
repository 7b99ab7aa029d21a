#pragma once

#include <cstdint>
#include <string>

namespace lf {

// One upgrade step of a building. Authored; only the built flag (stored under
// `Id`) changes.
struct CastleData {
    std::string Id;
    std::string Sprite;  // the building's look at this step (asset path)
    int32_t Cost = 0;    // coins

    bool IsUnlocked() const;
    void SetIsUnlocked(bool value) const;
};

}  // namespace lf
