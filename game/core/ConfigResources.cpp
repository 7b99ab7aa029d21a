/*
 * Fills the game's tuning values from one JSON catalog and stops at the first value that breaks
 * its rule. Load parses the document, wraps it in a root node and copies field after field into a
 * fresh object, testing the bounded ones right after they are read. The object is handed out only
 * at the end, so callers never see a half-checked configuration.
 */
#include "game/core/ConfigResources.h"

#include "game/core/CatalogReader.h"
#include "game/core/DateTimeText.h"

namespace lf {

std::shared_ptr<ConfigResources> ConfigResources::Load(const std::string& path) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode n(j, path, "");
    auto c = std::make_shared<ConfigResources>();
    c->MaxLevelCanReach = n.Int("MaxLevelCanReach");
    if (c->MaxLevelCanReach < 1) n.Fail("MaxLevelCanReach", "must be positive");
    c->MaxLevelWithOutTutorial = n.Int("MaxLevelWithOutTutorial");
    if (c->MaxLevelWithOutTutorial < 1) n.Fail("MaxLevelWithOutTutorial", "must be positive");
    c->LevelSkips = n.IntList("LevelSkips", {});
    // An empty list passes, since there is then no index to test.
    for (int32_t s : c->LevelSkips)
        if (s < 0) n.Fail("LevelSkips", "level indices cannot be negative");
    c->PercentProgressGiftBonused = n.Int("PercentProgressGiftBonused");
    if (c->PercentProgressGiftBonused < 0 || c->PercentProgressGiftBonused > 100)
        n.Fail("PercentProgressGiftBonused", "expected 0 to 100 percent");
    c->CoinBonusPerLevel = n.Int("CoinBonusPerLevel");
    if (c->CoinBonusPerLevel < 0) n.Fail("CoinBonusPerLevel", "must not be negative");
    c->EnableTest = n.Bool("EnableTest", false);
    c->LevelShowRate = n.Int("LevelShowRate");
    c->HintPrice = n.Int("HintPrice", 100);
    if (c->HintPrice < 0) n.Fail("HintPrice", "must not be negative");
    c->FighterOverlay = n.Text("FighterOverlay", "");
    c->StorePageUrl = n.Text("StorePageUrl", kDefaultStorePageUrl);
    c->CommunityGroupUrl = n.Text("CommunityGroupUrl", kDefaultCommunityGroupUrl);
    // Both addresses share one check. The name is compared as a string_view because comparing two
    // const char* would compare pointers, not text.
    for (const char* field : {"StorePageUrl", "CommunityGroupUrl"}) {
        const std::string& url = std::string_view(field) == "StorePageUrl" ? c->StorePageUrl : c->CommunityGroupUrl;
        if (url.rfind("https://", 0) != 0 || url.size() <= 8) n.Fail(field, "expected an https:// address");
    }
    // The fallback is the member's own initial value, so the default of 28 days is kept in the
    // header alone.
    c->RescuePartyDays = n.Int("RescuePartyDays", c->RescuePartyDays);
    if (c->RescuePartyDays < 0 || c->RescuePartyDays > 3660) n.Fail("RescuePartyDays", "expected 0 to 3660 days");
    c->RescuePartyEnd = n.Text("RescuePartyEnd", "");
    // Parsing only proves the format here; the text itself is what gets stored.
    if (!c->RescuePartyEnd.empty() && !DateTimeText::Parse(c->RescuePartyEnd))
        n.Fail("RescuePartyEnd", "expected a local date and time, YYYY-MM-DDTHH:MM:SS");
    c->SeasonalEventDays = n.Int("SeasonalEventDays", c->SeasonalEventDays);
    if (c->SeasonalEventDays < 0 || c->SeasonalEventDays > 3660) n.Fail("SeasonalEventDays", "expected 0 to 3660 days");
    c->SeasonalEventEnd = n.Text("SeasonalEventEnd", "");
    if (!c->SeasonalEventEnd.empty() && !DateTimeText::Parse(c->SeasonalEventEnd))
        n.Fail("SeasonalEventEnd", "expected a local date and time, YYYY-MM-DDTHH:MM:SS");
    c->RankingUrl = n.Text("RankingUrl", "");
    // Unlike the two addresses above, this one may be empty or plain http.
    if (!c->RankingUrl.empty() && c->RankingUrl.rfind("https://", 0) != 0 && c->RankingUrl.rfind("http://", 0) != 0)
        n.Fail("RankingUrl", "expected an http:// or https:// address, or nothing");
    c->RasterCacheMegabytes = n.Int("RasterCacheMegabytes", c->RasterCacheMegabytes);
    if (c->RasterCacheMegabytes < 0 || c->RasterCacheMegabytes > 4096)
        n.Fail("RasterCacheMegabytes", "expected 0 to 4096 megabytes");
    return c;
}

}  // namespace lf
