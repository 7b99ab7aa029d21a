// The leaderboards' ranking document as a server sends it.
#include <cstdlib>

#include "game/core/RankingDocument.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = lf::fuzz::Text(data, size);
    std::string error;
    auto doc = lf::RankingDocument::Parse(text, error);
    // A refusal always says why; an accepted document keeps every board's promises.
    if (!doc && error.empty()) std::abort();
    if (doc) {
        for (const auto* board : {&doc->world, &doc->country, &doc->rescueParty}) {
            if (board->entries.size() > lf::RankingDocument::kMaxEntries) std::abort();
            for (size_t i = 0; i < board->entries.size(); ++i) {
                const auto& e = board->entries[i];
                if (e.Index < 1 || e.PlayerId.empty() || e.CountryCode.size() != 2) std::abort();
                if (i > 0 && e.Index < board->entries[i - 1].Index) std::abort();
            }
        }
    }
    return 0;
}
