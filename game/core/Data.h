#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"

namespace lf {

struct SkinData;
struct LibraryData;

// The persistent store facade: typed properties over the keys of the save store.
// A static class, never instantiated. Getters carry the key's name (`CoinTotal()`),
// setters prefix it with Set (`SetCoinTotal(v)`). Booleans are stored 1/0 and read
// true only when the stored integer is greater than 0; absent keys read as the
// getter's default. Everything reads and writes Store::Current(), so tests swap
// the store underneath. Main thread only.
class Data {
public:
    Data() = delete;

    // Context fields, set by the caller immediately before the keyed accessor that uses them.
    static inline std::string IdCheckUnlocked;
    static inline std::string AchievementId;
    static inline std::string DailyQuestId;
    // Catalog records live as long as their catalogs (the whole run).
    static inline const SkinData* SkinGift = nullptr;
    static inline const LibraryData* LibraryItemInfo = nullptr;

    // Defaults that come from the catalogs; the catalog holder sets them when it
    // publishes the skin and universe catalogs (hero and princess `skinNameDefault`,
    // the `WorldDefault` world).
    static inline std::string DefaultSkinHero = "Hero1";
    static inline std::string DefaultSkinPrincess = "Princess1";
    static inline int32_t DefaultWorld = 0;

    // Generic accessors.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view id, bool value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static void SetInt(std::string_view id, int32_t value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view id, std::string_view value);
    static bool HasKey(std::string_view key);
    // Makes every write so far durable against losing power as well (each write
    // already survives the process being killed). The daily-reward timer calls it.
    static void Save();

    // Level progress and level stream.
    static int32_t CurrentLevel();
    // Counts PlayToLevel (with the level stored before this change), commits the
    // level's pending achievement and daily-quest counts, then stores the value.
    static void SetCurrentLevel(int32_t value);
    static int32_t MaxLevel();
    static void SetMaxLevel(int32_t value);
    static int32_t CountPlayLevel();
    static void SetCountPlayLevel(int32_t value);
    // "CACHE_LEVEL_INDEX_<index>".
    static int32_t GetCacheLevelIndex(int32_t index);
    static void SetCacheLevelIndex(int32_t index, int32_t level);
    static bool FlagPlayLevel1();
    static void SetFlagPlayLevel1(bool value);
    static bool FlagPlayLevel2();
    static void SetFlagPlayLevel2(bool value);
    static bool FlagPlayLevel3();
    static void SetFlagPlayLevel3(bool value);
    static bool FlagPlayLevel4();
    static void SetFlagPlayLevel4(bool value);
    static bool FlagPlayLevel5();
    static void SetFlagPlayLevel5(bool value);
    static bool FlagPlayLevel6();
    static void SetFlagPlayLevel6(bool value);
    static bool FlagPlayLevel7();
    static void SetFlagPlayLevel7(bool value);
    static bool FlagPlayLevel8();
    static void SetFlagPlayLevel8(bool value);
    static bool FlagPlayLevel9();
    static void SetFlagPlayLevel9(bool value);
    static bool FlagPlayLevel10();
    static void SetFlagPlayLevel10(bool value);
    static bool FlagPlayLevel15();
    static void SetFlagPlayLevel15(bool value);
    static bool FlagPlayLevel20();
    static void SetFlagPlayLevel20(bool value);

    // Economy and meta progress.
    static int32_t CoinTotal();
    // Stores, then raises CoinTotalChanged, even when the value is unchanged.
    static void SetCoinTotal(int32_t value);
    static int32_t TotalGoldMedal();
    // Stores, then raises MedalTotalChanged.
    static void SetTotalGoldMedal(int32_t value);
    static int32_t PercentProgressGift();
    static void SetPercentProgressGift(int32_t value);
    // A WorldType value; default DefaultWorld.
    static int32_t WorldCurrent();
    static void SetWorldCurrent(int32_t value);
    static bool IsBuildFirstKingdomItem();
    static void SetIsBuildFirstKingdomItem(bool value);
    static bool FlagFirstTimeVisitCastle();
    static void SetFlagFirstTimeVisitCastle(bool value);

    // Skins.
    // Default DefaultSkinHero.
    static std::string CurrentSkinHero();
    // Stores, then raises CurrentSkinHeroChanged.
    static void SetCurrentSkinHero(std::string_view value);
    static std::string currentSkinHeroId();
    static void SetCurrentSkinHeroId(std::string_view value);
    // Default DefaultSkinPrincess.
    static std::string CurrentSkinPrincess();
    // Stores, then raises CurrentSkinPrincessChanged.
    static void SetCurrentSkinPrincess(std::string_view value);

    // Settings and one-time prompts.
    static bool SoundState();  // default true
    static void SetSoundState(bool value);
    static bool MusicState();  // default true
    static void SetMusicState(bool value);
    static bool VibrateState();
    static void SetVibrateState(bool value);
    static bool FirstOpenLanguage();  // default true
    static void SetFirstOpenLanguage(bool value);
    static bool DontShowUpdateAgain();
    static void SetDontShowUpdateAgain(bool value);
    static int32_t JoinFbProgress();
    static void SetJoinFbProgress(int32_t value);
    // Accessibility options, default off; each setter stores, then raises AccessibilityChanged.
    static bool ReducedMotion();
    static void SetReducedMotion(bool value);
    static bool LargePowerLabels();
    static void SetLargePowerLabels(bool value);
    static bool ColourSafeHighlights();
    static void SetColourSafeHighlights(bool value);
    static bool LargePopupText();
    static void SetLargePopupText(bool value);

    // Clocks, daily reward, lucky spin and seasonal event. Date keys hold the
    // DateTimeText form ("2021-11-15T00:00:00").
    static std::string DateTimeStart();
    static void SetDateTimeStart(std::string_view value);
    static std::string DateTimeStartRescueParty();
    static void SetDateTimeStartRescueParty(std::string_view value);
    static int32_t DailyRewardCurrent();
    static void SetDailyRewardCurrent(int32_t value);
    static int32_t DailyRewardEventCurrent();
    static void SetDailyRewardEventCurrent(int32_t value);
    static std::string lastTimeClaimDailyEvent();
    static void SetLastTimeClaimDailyEvent(std::string_view value);
    static int32_t SeasonalCandyTotal();
    static void SetSeasonalCandyTotal(int32_t value);

    // Quests, achievements, events and leaderboards.
    // "ACHIEVEMENT_NUMBER_CURRENT" + AchievementId.
    static int32_t AchievementNumberCurrent();
    static void SetAchievementNumberCurrent(int32_t value);
    // "DAILY_QUEST_NUMBER_CURRENT" + DailyQuestId.
    static int32_t DailyQuestNumberCurrent();
    static void SetDailyQuestNumberCurrent(int32_t value);
    static bool IsClaimFirstDailyQuest();
    static void SetIsClaimFirstDailyQuest(bool value);
    static std::string PlayerId();
    // Stores, then raises LoginLeaderBoard.
    static void SetPlayerId(std::string_view value);
    static bool ClickedTop100Button();
    static void SetClickedTop100Button(bool value);
    static bool FirstOpenRescuePartyInHome();  // default true
    static void SetFirstOpenRescuePartyInHome(bool value);
    static bool FirstOpenRescuePartyInGame();  // default true
    static void SetFirstOpenRescuePartyInGame(bool value);
    static bool ClaimFirstSkinHalloween();
    static void SetClaimFirstSkinHalloween(bool value);

    // Start-up and intro.
    static bool IsIntro();  // default true
    static void SetIsIntro(bool value);

    // The per-record flag stored under IdCheckUnlocked, default false.
    static bool IsUnlocked();
    static void SetIsUnlocked(bool value);

    // Whole days since DateTimeStart, truncated toward zero (0 when the key is
    // empty or unreadable, which a normal start never leaves it).
    static int32_t TotalDays();
    // The rescue-party event's end minus now (the config catalog's window: a
    // fixed end, or a number of days from the player's first start); more than
    // 0 ms left means the event is running.
    static Clock::Duration TimeToRescueParty();
    // The same for the seasonal calendar: a fixed end, or a number of days from
    // the player's first start (DateTimeStart).
    static Clock::Duration TimeToSeasonalEvent();
};

}  // namespace lf
