#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Singleton.h"
#include "game/core/CatalogSet.h"

namespace lf {

struct SkinData;

// Holds the game's catalogs and publishes each through a static field, so any
// code reaches them without a scene reference (ResourcesController::Hero->...).
// Lives in the first scene and survives scene changes. At creation it
// publishes, stamps the first-start dates and gathers the rescue-party skins;
// at start it runs the catalogs' resets. When the scene set no catalogs it
// loads the shipped ones; a catalog that cannot be loaded is logged with its
// file and field and nothing is published (LoadErrors tells what went wrong).
class ResourcesController : public Singleton<ResourcesController> {
public:
    // Authored references (the scene builder sets them; see Assign).
    std::shared_ptr<SkinResources> heroResources;
    std::shared_ptr<SkinResources> princessResources;
    std::shared_ptr<SoundResources> soundResources;
    std::shared_ptr<UniverseResources> universeResources;
    std::shared_ptr<DailyRewardResources> dailyRewardResources;
    std::shared_ptr<QuestResources> questResources;
    std::shared_ptr<ConfigResources> config;
    std::shared_ptr<AchievementResources> achievement;
    std::shared_ptr<DailyQuestResources> dailyQuest;
    std::shared_ptr<LibraryResources> library;
    std::shared_ptr<CountryResources> country;
    std::shared_ptr<DailyRewardEventResources> dailyRewardEventResources;
    std::shared_ptr<ContentResources> content;
    std::shared_ptr<LuckySpinResources> luckySpinResources;

    static inline std::shared_ptr<SkinResources> Hero;
    static inline std::shared_ptr<SkinResources> Princess;
    static inline std::shared_ptr<SoundResources> Sound;
    static inline std::shared_ptr<UniverseResources> Universe;
    static inline std::shared_ptr<DailyRewardResources> DailyReward;
    static inline std::shared_ptr<QuestResources> Quest;
    static inline std::shared_ptr<ConfigResources> Config;
    static inline std::shared_ptr<AchievementResources> Achievement;
    static inline std::shared_ptr<DailyQuestResources> DailyQuest;
    static inline std::shared_ptr<LibraryResources> Library;
    static inline std::shared_ptr<CountryResources> Country;
    static inline std::shared_ptr<DailyRewardEventResources> DailyEventReward;
    static inline std::shared_ptr<LuckySpinResources> LuckySpin;
    // Filled by GetSkinRescueParty: the rescue-party princess, hero, second hero
    // and top-100 princess skins, in that order (null where the catalog has none).
    static inline std::vector<SkinData*> SkinRescuePartys;

    // Hero plus princess owned skins, the defaults included.
    static int TotalSkinUnlocked();
    static void GetSkinRescueParty();
    // Looks at the rescue party's time left; hands out nothing and does not call `action`.
    static void ReceiveSkinRescueParty(const std::function<void()>& action);

    // Sets the authored references from a loaded set.
    void Assign(const CatalogSet& set);
    // Publishes a set to the static fields and wires the catalogs to each other
    // (the store's defaults, the catalogs the quest counters read). Tools and
    // tests use it without a scene object.
    static void Publish(const CatalogSet& set);
    // Empties every static field.
    static void Unpublish();
    static bool IsPublished() { return Hero != nullptr; }
    // Messages of the last failed load of the shipped catalogs; empty after a good one.
    static const std::vector<std::string>& LoadErrors() { return _loadErrors; }

protected:
    void Awake() override;
    void Start() override;

private:
    CatalogSet Authored() const;
    static inline std::vector<std::string> _loadErrors;
};

}  // namespace lf
