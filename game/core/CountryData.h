#pragma once

#include <string>

namespace lf {

// A country of the leaderboard screens.
struct CountryData {
    std::string Name;
    std::string Code;    // two capital letters ("US")
    std::string Sprite;  // flag (asset path)
};

}  // namespace lf
