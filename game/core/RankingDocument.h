#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// One ranking entry as the leaderboard rows show it.
struct LeaderboardUserInfo {
    std::string Sprite;  // flag picture, filled from the country catalog by the screen
    std::string PlayerId;
    std::string Name;
    int32_t Stat = 0;  // the score shown: the level reached, or the medals of the rescue party
    std::string CountryCode;
    int32_t Index = 0;  // 1-based rank
};

// One ranking list, in rank order, with the player's own entry when the source knows it.
struct RankingBoard {
    std::vector<LeaderboardUserInfo> entries;
    std::optional<LeaderboardUserInfo> me;
};

// The document a ranking source serves:
//   {"world":        {"entries": [{"rank": 1, "id": "p-1", "name": "Ann", "country": "US", "stat": 228}, ...],
//                     "me": {"rank": 17, "id": "p-9", ...}},
//    "country":      {...},
//    "rescue_party": {...}}
// Every board is optional (missing: empty). Unknown keys are ignored so a server
// may add fields; a wrong type, a bad entry or a board out of rank order refuses
// the whole document, since a half-read ranking would show the player a wrong place.
struct RankingDocument {
    RankingBoard world;
    RankingBoard country;
    RankingBoard rescueParty;

    static constexpr size_t kMaxBytes = 256u << 10;
    static constexpr size_t kMaxEntries = 500;
    static constexpr size_t kMaxIdBytes = 64;
    static constexpr size_t kMaxNameBytes = 48;

    // On refusal returns nullopt with `error` naming the field ("world.entries[3].rank: ...").
    static std::optional<RankingDocument> Parse(std::string_view text, std::string& error);
};

}  // namespace lf
