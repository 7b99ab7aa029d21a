#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lf {

class AchievementResources;
class ConfigResources;
class ContentResources;
class CountryResources;
class DailyQuestResources;
class DailyRewardEventResources;
class DailyRewardResources;
class LibraryResources;
class LuckySpinResources;
class QuestResources;
class SkinResources;
class SoundResources;
class UniverseResources;

// Every catalog of the game, loaded from the authored files of one folder
// (assets/catalogs) and checked against each other. What the catalog holder
// publishes.
struct CatalogSet {
    std::shared_ptr<SkinResources> hero;
    std::shared_ptr<SkinResources> princess;
    std::shared_ptr<SoundResources> sound;
    std::shared_ptr<UniverseResources> universe;
    std::shared_ptr<DailyRewardResources> dailyReward;
    std::shared_ptr<QuestResources> quest;
    std::shared_ptr<ConfigResources> config;
    std::shared_ptr<AchievementResources> achievement;
    std::shared_ptr<DailyQuestResources> dailyQuest;
    std::shared_ptr<LibraryResources> library;
    std::shared_ptr<CountryResources> country;
    std::shared_ptr<DailyRewardEventResources> dailyRewardEvent;
    std::shared_ptr<ContentResources> content;
    std::shared_ptr<LuckySpinResources> luckySpin;

    // The file names inside the folder, in the order they are loaded.
    static const std::vector<std::string>& FileNames();
    // The shipped catalog folder: the asset folder's "catalogs".
    static std::string DefaultDir();

    // Loads every file and checks the references between them. Each file that
    // fails adds one message naming it and the field; the set is returned only
    // when there is none. A missing sounds.json is not fatal (the game runs
    // silent, with a warning); a malformed one is.
    static std::optional<CatalogSet> Load(const std::string& dir, std::vector<std::string>& errors);
    // The next Load of `dir` returns this set (just loaded from it) instead of reading the
    // files again; once. The game's start checks its catalogs and then publishes them.
    static void KeepForNextLoad(const std::string& dir, CatalogSet set);
};

}  // namespace lf
