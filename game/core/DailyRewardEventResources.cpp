/*
 * Loads the seasonal event's calendar and collection track, checking each entry as it is read.
 * Calendar fields default to 0, so an entry may name just the reward it gives. The length of the
 * calendar is checked once the whole list is in.
 */
#include "game/core/DailyRewardEventResources.h"

#include "game/core/CatalogReader.h"

namespace lf {

std::shared_ptr<DailyRewardEventResources> DailyRewardEventResources::Load(const std::string& path) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode root(j, path, "");
    auto out = std::make_shared<DailyRewardEventResources>();
    for (auto& n : root.List("DailyRewards")) {
        ItemConfigEvent d;
        d.Coin = n.Int("Coin", 0);
        d.CandyXmas = n.Int("CandyXmas", 0);
        d.SkinId = n.Int("SkinId", 0);
        if (d.SkinId < -1) n.Fail("SkinId", "expected a skin index, 0 or -1");
        out->DailyRewards.push_back(d);
    }
    // Lengths from 7 to 14 pass; 6 and 15 are rejected.
    if (out->DailyRewards.size() < 7) root.Fail("DailyRewards", "the calendar needs at least 7 days");
    if (out->DailyRewards.size() > 14) root.Fail("DailyRewards", "the calendar shows at most two weeks (14 days)");
    IdSet ids;
    for (auto& n : root.List("EventCollectRewards")) {
        ItemConfigCollectEvent c;
        c.Id = n.Text("Id");
        ids.Add(n, "Id", c.Id);
        c.NumCandyXmas = n.Int("NumCandyXmas", 0);
        c.SkinId = n.Int("SkinId");
        // Stricter than the calendar above, where -1 is accepted as well.
        if (c.SkinId < 0) n.Fail("SkinId", "expected a skin index");
        c.isSkinPrincess = n.Bool("isSkinPrincess", false);
        out->EventCollectRewards.push_back(std::move(c));
    }
    return out;
}

}  // namespace lf
