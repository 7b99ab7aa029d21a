/*
 * Builds the full set of game catalogs from one folder, or returns nothing and adds what is wrong
 * to the caller's list. Load first takes a set left by KeepForNextLoad for the same folder;
 * otherwise it reads the files one by one, gathering errors, and compares the catalogs with each
 * other only once all have loaded. The kept set is shared state behind a mutex and is used up by
 * the load that takes it.
 */
#include "game/core/CatalogSet.h"

#include <filesystem>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "game/core/AchievementResources.h"
#include "game/core/CatalogReader.h"
#include "game/core/ConfigResources.h"
#include "game/core/ContentResources.h"
#include "game/core/CountryResources.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/DailyRewardEventResources.h"
#include "game/core/DailyRewardResources.h"
#include "game/core/LibraryResources.h"
#include "game/core/LuckySpinResources.h"
#include "game/core/QuestResources.h"
#include "game/core/SkinResources.h"
#include "game/core/SoundResources.h"
#include "game/core/UniverseResources.h"

namespace lf {

// Load spells out its file names itself, so a new catalog has to be added both here and there.
const std::vector<std::string>& CatalogSet::FileNames() {
    static const std::vector<std::string> names{
        "hero_skins.json", "princess_skins.json", "sounds.json",      "universe.json",
        "daily_reward.json", "quests.json",        "config.json",      "achievements.json",
        "daily_quests.json", "library.json",       "countries.json",   "daily_reward_event.json",
        "content.json", "lucky_spin.json"};
    return names;
}

std::string CatalogSet::DefaultDir() { return TextureCache::AssetDir() + "/catalogs"; }

namespace {

template <class F>
void Try(std::vector<std::string>& errors, F&& load) {
    // Turning the exception into a message lets the remaining files still load, so one run can
    // report several bad files. CatalogError has to be caught first: it is a std::exception as
    // well and would otherwise get the "catalog: " prefix though its text already names the file.
    try {
        load();
    } catch (const CatalogError& e) {
        errors.emplace_back(e.what());
    } catch (const std::exception& e) {
        errors.emplace_back(std::string("catalog: ") + e.what());
    }
}

// References from one catalog into another, which no single file can check.
void CheckReferences(const CatalogSet& s, const std::string& dir, std::vector<std::string>& errors) {
    auto where = [&](const char* file) { return dir + "/" + file + ": "; };
    size_t dailySkins = s.hero->SkinsDailyReward().size();
    if (s.dailyReward->DailyRewardsSkin.size() > dailySkins)
        errors.push_back(where("daily_reward.json") + "DailyRewardsSkin: lists " +
                         std::to_string(s.dailyReward->DailyRewardsSkin.size()) + " skin days but hero_skins.json has " +
                         std::to_string(dailySkins) + " Daily skins");
    auto& event = *s.dailyRewardEvent;
    for (size_t i = 0; i < event.DailyRewards.size(); ++i) {
        int id = event.DailyRewards[i].SkinId;
        // SkinId is a position in SkinDatas here: with 10 skins 9 passes and 10 is reported. Zero
        // and negative values skip the check.
        if (id > 0 && static_cast<size_t>(id) >= s.hero->SkinDatas.size())
            errors.push_back(where("daily_reward_event.json") + "DailyRewards[" + std::to_string(i) +
                             "].SkinId: " + std::to_string(id) + " is past the end of hero_skins.json");
    }
    for (size_t i = 0; i < event.EventCollectRewards.size(); ++i) {
        auto& c = event.EventCollectRewards[i];
        const auto& skins = c.isSkinPrincess ? s.princess->SkinDatas : s.hero->SkinDatas;
        // A negative SkinId becomes a huge size_t, so it is reported too. The flag picks the list
        // the position counts in.
        if (static_cast<size_t>(c.SkinId) >= skins.size())
            errors.push_back(where("daily_reward_event.json") + "EventCollectRewards[" + std::to_string(i) +
                             "].SkinId: " + std::to_string(c.SkinId) + " is past the end of " +
                             (c.isSkinPrincess ? "princess_skins.json" : "hero_skins.json"));
    }
    // A skin may need every achievement claimed: with 20 of them 20 passes and 21 is reported, as
    // that count can't be reached.
    size_t achievements = s.achievement->AchievementDatas.size();
    for (auto* skin : s.hero->SkinAchievements())
        if (static_cast<size_t>(skin->NumberAchievement) > achievements)
            errors.push_back(where("hero_skins.json") + skin->Id + ".NumberAchievement: " +
                             std::to_string(skin->NumberAchievement) + " claimed achievements needed but only " +
                             std::to_string(achievements) + " exist");
    // Milestones and gift skins pair one to one: a gift skin is an Achievement
    // skin asking for exactly its milestone's claims, and every such skin is some milestone's gift.
    auto& targets = s.achievement->AchievementTargetDatas;
    for (size_t i = 0; i < targets.size(); ++i) {
        const auto& t = targets[i];
        if (t.SkinId.empty()) continue;
        const std::string field = "AchievementTargetDatas[" + std::to_string(i) + "].SkinId: ";
        SkinData* skin = s.hero->GetSkinDataById(t.SkinId);
        if (!skin || skin->SkinType != SkinType::Achievement)
            errors.push_back(where("achievements.json") + field + t.SkinId + " is not an Achievement skin of hero_skins.json");
        else if (skin->NumberAchievement != t.Number)
            errors.push_back(where("achievements.json") + field + t.SkinId + " asks for " +
                             std::to_string(skin->NumberAchievement) + " claims but the milestone is at " +
                             std::to_string(t.Number));
        // Looks only at earlier milestones, so a pair is reported once, at the later one: the same
        // skin at 1 and 3 gives one error, for 3, naming 1.
        for (size_t j = 0; j < i; ++j)
            if (targets[j].SkinId == t.SkinId)
                errors.push_back(where("achievements.json") + field + t.SkinId + " is already the gift of milestone " +
                                 std::to_string(j));
    }
    for (auto* skin : s.hero->SkinAchievements())
        if (!s.achievement->MilestoneGiving(skin->Id))
            errors.push_back(where("hero_skins.json") + skin->Id + ": no milestone of achievements.json gives this skin");
}

}  // namespace

namespace {
std::mutex g_keptMutex;
std::optional<std::pair<std::string, CatalogSet>> g_kept;
}  // namespace

void CatalogSet::KeepForNextLoad(const std::string& dir, CatalogSet set) {
    std::lock_guard lock(g_keptMutex);
    // emplace drops a set kept earlier, so at most one waits, whatever its folder.
    g_kept.emplace(dir, std::move(set));
}

std::optional<CatalogSet> CatalogSet::Load(const std::string& dir, std::vector<std::string>& errors) {
    {
        std::lock_guard lock(g_keptMutex);
        // Folders are compared as text, so another spelling of the same path misses and the kept
        // set stays waiting. A hit skips both the file reads and the reference checks.
        if (g_kept && g_kept->first == dir) {
            CatalogSet kept = std::move(g_kept->second);
            g_kept.reset();
            return kept;
        }
    }
    // The caller's list may already hold messages, so success is judged by whether it grew and not
    // by whether it is empty.
    size_t before = errors.size();
    auto file = [&](const char* name) { return dir + "/" + name; };
    CatalogSet s;
    Try(errors, [&] { s.hero = SkinResources::Load(file("hero_skins.json"), {.requireGiftcodeSkin = true}); });
    Try(errors, [&] { s.princess = SkinResources::Load(file("princess_skins.json")); });
    std::error_code ec;
    // The error_code overload reports a failed lookup by returning false instead of throwing, so
    // that case is treated like a missing file. A sounds.json that exists but is bad still fails
    // the load.
    if (std::filesystem::exists(file("sounds.json"), ec)) {
        Try(errors, [&] { s.sound = SoundResources::Load(file("sounds.json")); });
    } else {
        Log::Warning(file("sounds.json") + ": not found; every sound cue is silent");
        s.sound = std::make_shared<SoundResources>();
    }
    Try(errors, [&] { s.universe = UniverseResources::Load(file("universe.json")); });
    Try(errors, [&] { s.dailyReward = DailyRewardResources::Load(file("daily_reward.json")); });
    Try(errors, [&] { s.quest = QuestResources::Load(file("quests.json")); });
    Try(errors, [&] { s.config = ConfigResources::Load(file("config.json")); });
    Try(errors, [&] { s.achievement = AchievementResources::Load(file("achievements.json")); });
    Try(errors, [&] { s.dailyQuest = DailyQuestResources::Load(file("daily_quests.json")); });
    Try(errors, [&] { s.library = LibraryResources::Load(file("library.json")); });
    Try(errors, [&] { s.country = CountryResources::Load(file("countries.json")); });
    Try(errors, [&] { s.dailyRewardEvent = DailyRewardEventResources::Load(file("daily_reward_event.json")); });
    Try(errors, [&] { s.content = ContentResources::Load(file("content.json")); });
    Try(errors, [&] { s.luckySpin = LuckySpinResources::Load(file("lucky_spin.json")); });
    // Stops here after all files were tried: a failed one leaves its pointer null, and
    // CheckReferences would dereference it.
    if (errors.size() != before) return std::nullopt;
    CheckReferences(s, dir, errors);
    if (errors.size() != before) return std::nullopt;
    return s;
}

}  // namespace lf
