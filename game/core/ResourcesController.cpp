/*
 * Holds the game's catalogs and hands them to the rest of the game through shared members such as
 * Config. Awake loads a set if the component has none, keeps it in its own fields, and publishes
 * those fields to the shared members and to the stores that depend on them. Start then resets the
 * catalogs that have a Reset step here. Unpublish reuses the same path with an empty set.
 */
#include "game/core/ResourcesController.h"

#include "engine/base/Log.h"
#include "engine/render/RasterCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "game/core/AchievementResources.h"
#include "game/core/ConfigResources.h"
#include "game/core/ContentResources.h"
#include "game/core/Data.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/DateTimeText.h"
#include "game/core/GameLocalization.h"
#include "game/core/LibraryResources.h"
#include "game/core/SkinResources.h"
#include "game/core/UniverseResources.h"

namespace lf {

// A catalog that is not published counts as zero.
int ResourcesController::TotalSkinUnlocked() {
    return (Hero ? Hero->TotalSkinUnlocked() : 0) + (Princess ? Princess->TotalSkinUnlocked() : 0);
}

void ResourcesController::GetSkinRescueParty() {
    // Yields the first skin with the role, or null when the catalog or such a skin is missing. The
    // pointer goes into SkinDatas, so growing that list can invalidate it.
    auto first = [](const std::shared_ptr<SkinResources>& catalog, RescuePartyType role) -> SkinData* {
        if (!catalog) return nullptr;
        for (auto& s : catalog->SkinDatas)
            if (s.RescuePartyType == role) return &s;
        return nullptr;
    };
    // The list has four places in a fixed order: Princess, Hero, Hero2, Top100. A role without a
    // skin adds a null instead of being skipped, so the later places do not shift. This only
    // appends; the caller clears the list first.
    SkinRescuePartys.push_back(first(Princess, RescuePartyType::Princess));
    SkinRescuePartys.push_back(first(Hero, RescuePartyType::Hero));
    SkinRescuePartys.push_back(first(Hero, RescuePartyType::Hero2));
    SkinRescuePartys.push_back(first(Princess, RescuePartyType::Top100));
}

void ResourcesController::ReceiveSkinRescueParty(const std::function<void()>&) {
    // When the home screen's receive-skin popup should open is not settled;
    // the event's remaining time is all this looks at.
    (void)Data::TimeToRescueParty();
}

void ResourcesController::Assign(const CatalogSet& set) {
    heroResources = set.hero;
    princessResources = set.princess;
    soundResources = set.sound;
    universeResources = set.universe;
    dailyRewardResources = set.dailyReward;
    questResources = set.quest;
    config = set.config;
    achievement = set.achievement;
    dailyQuest = set.dailyQuest;
    library = set.library;
    country = set.country;
    dailyRewardEventResources = set.dailyRewardEvent;
    content = set.content;
    luckySpinResources = set.luckySpin;
}

// Values are matched by position, so this order must follow CatalogSet's. Swapping two catalogs of
// one type, such as hero and princess, would still compile.
CatalogSet ResourcesController::Authored() const {
    return {heroResources, princessResources, soundResources, universeResources, dailyRewardResources,
            questResources, config,           achievement,    dailyQuest,        library,
            country,       dailyRewardEventResources, content, luckySpinResources};
}

void ResourcesController::Publish(const CatalogSet& set) {
    Hero = set.hero;
    Princess = set.princess;
    Sound = set.sound;
    Universe = set.universe;
    DailyReward = set.dailyReward;
    Quest = set.quest;
    Config = set.config;
    // Shifting by 20 turns megabytes into bytes: 64 becomes 67108864. The cast comes first because
    // 2048 megabytes is already 2^31, too much for a signed 32-bit value. Without a config the
    // cache limit is left as it was.
    if (Config) TextureCache::rasterCache().SetMaxBytes(static_cast<uint64_t>(Config->RasterCacheMegabytes) << 20);
    Achievement = set.achievement;
    DailyQuest = set.dailyQuest;
    Library = set.library;
    Country = set.country;
    DailyEventReward = set.dailyRewardEvent;
    // Unpublished, the board reads the shipped content file on first use.
    ContentResources::SetActive(set.content);
    LuckySpin = set.luckySpin;

    // The store's defaults come from the catalogs.
    if (Hero && Hero->SkinDefault()) Data::DefaultSkinHero = Hero->SkinDefault()->SkinName;
    // A missing catalog or default leaves the earlier value in place, so unpublishing does not
    // clear these defaults.
    if (Princess && Princess->SkinDefault()) Data::DefaultSkinPrincess = Princess->SkinDefault()->SkinName;
    if (Universe && Universe->WorldDefault()) Data::DefaultWorld = static_cast<int32_t>(Universe->WorldDefault()->WorldType);
    // The quest counters read the skins and the worlds, and Data's CurrentLevel
    // setter commits through the active catalogs.
    if (Achievement) {
        Achievement->HeroSkins = Hero;
        Achievement->Universe = Universe;
    }
    if (DailyQuest) {
        DailyQuest->HeroSkins = Hero;
        DailyQuest->Universe = Universe;
    }
    // Activated after the skins and worlds are linked in. These calls stand outside the null
    // checks, so an empty set is passed on as well.
    AchievementResources::SetActive(Achievement);
    DailyQuestResources::SetActive(DailyQuest);
}

void ResourcesController::Unpublish() {
    // The component's own fields keep their catalogs. The skin list is cleared too, because its
    // plain pointers do not keep the catalogs alive.
    Publish(CatalogSet{});
    SkinRescuePartys.clear();
}

void ResourcesController::Awake() {
    GameObject::DontDestroyOnLoad(&gameObject());
    GameLocalization::Init();
    // heroResources stands for the whole set: when it is present, nothing is loaded and the fields
    // are published as they are.
    if (!heroResources) {
        std::vector<std::string> errors;
        std::string dir = CatalogSet::DefaultDir();
        if (auto set = CatalogSet::Load(dir, errors)) {
            Assign(*set);
            _loadErrors.clear();
        } else {
            for (auto& e : errors) Log::Error(e);
            Log::Error("catalogs: the game cannot run without its catalogs (" + dir + ")");
            _loadErrors = std::move(errors);
            // Leaves before Publish, so a failed load changes no shared catalog and sets no start
            // date.
            return;
        }
    }
    Publish(Authored());

    // Written only while empty, so a date already stored is kept.
    if (Data::DateTimeStart().empty()) Data::SetDateTimeStart(DateTimeText::Format(Clock::Now()));
    if (Data::DateTimeStartRescueParty().empty()) Data::SetDateTimeStartRescueParty(DateTimeText::Format(Clock::Now()));

    // Filled afresh at each start-up of the holder, so a second holder (a test,
    // a restarted engine) does not list the skins twice.
    SkinRescuePartys.clear();
    GetSkinRescueParty();
}

void ResourcesController::Start() {
    // Hero and Princess are used below without a null check and rest on this test; the other three
    // are checked one by one.
    if (!IsPublished()) return;
    Hero->Reset();
    Princess->Reset();
    if (DailyQuest) DailyQuest->Reset();
    if (Library) Library->Reset();
    if (Achievement) Achievement->Reset();
}

}  // namespace lf
