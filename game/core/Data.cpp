/*
 * Maps the game's saved state to typed static accessors over the key-value store. Plain properties
 * come from macros, while several other setters also raise an EventController event after storing,
 * so listeners read the new value. The progress and unlock accessors work on the key selected in
 * AchievementId, DailyQuestId or IdCheckUnlocked, which the caller sets first. The day count and
 * the event deadlines are derived from stored start texts and the clock.
 */
#include "game/core/Data.h"

#include "engine/storage/KeyValueStore.h"
#include "game/core/AchievementResources.h"
#include "game/core/Constants.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/DateTimeText.h"
#include "game/core/EventController.h"
#include "game/core/ResourcesController.h"
#include "game/core/ConfigResources.h"

namespace lf {

using C = Constants;

// Flags are stored as integers, and a value above 0 reads as true. The default takes the same 1 or
// 0 form, so a missing key yields it unchanged.
bool Data::GetBool(std::string_view key, bool defaultValue) {
    return Store::Current().GetInt(key, defaultValue ? 1 : 0) > 0;
}
void Data::SetBool(std::string_view id, bool value) { Store::Current().SetInt(id, value ? 1 : 0); }
int32_t Data::GetInt(std::string_view key, int32_t defaultValue) { return Store::Current().GetInt(key, defaultValue); }
void Data::SetInt(std::string_view id, int32_t value) { Store::Current().SetInt(id, value); }
std::string Data::GetString(std::string_view key, std::string_view defaultValue) {
    return Store::Current().GetString(key, defaultValue);
}
void Data::SetString(std::string_view id, std::string_view value) { Store::Current().SetString(id, value); }
bool Data::HasKey(std::string_view key) { return Store::Current().HasKey(key); }
// The setters in this file do not flush; a caller that needs the values written out at a certain
// point calls this.
void Data::Save() { Store::Current().Flush(); }

// Plain properties: one line each.
#define LF_INT_PROPERTY(Name, KEY, DEFAULT)                              \
    int32_t Data::Name() { return GetInt(C::KEY, DEFAULT); }             \
    void Data::Set##Name(int32_t value) { SetInt(C::KEY, value); }
// The setter's name is pasted together: MusicState yields Data::MusicState and
// Data::SetMusicState.
#define LF_BOOL_PROPERTY(Name, KEY, DEFAULT)                             \
    bool Data::Name() { return GetBool(C::KEY, DEFAULT); }               \
    void Data::Set##Name(bool value) { SetBool(C::KEY, value); }
// Takes the setter's name separately because some getters start with a small letter: pasting would
// turn currentSkinHeroId into SetcurrentSkinHeroId.
#define LF_TEXT_PROPERTY(Getter, Setter, KEY)                            \
    std::string Data::Getter() { return GetString(C::KEY, {}); }         \
    void Data::Setter(std::string_view value) { SetString(C::KEY, value); }

int32_t Data::CurrentLevel() { return GetInt(C::CURRENT_LEVEL, 0); }

// There is no check for an unchanged value: storing the same level again also counts, commits the
// pending totals and raises the event. A catalog that is not active is skipped, and the level is
// stored all the same.
void Data::SetCurrentLevel(int32_t value) {
    // Order matters: PlayToLevel reads the level stored before this change, and
    // the level's pending counts become permanent before the new level is stored.
    if (AchievementResources* achievements = AchievementResources::Active()) {
        achievements->IncreaseByType(AchievementType::PlayToLevel, 1);
        achievements->UpdateNumberCurrent();
    }
    if (DailyQuestResources* quests = DailyQuestResources::Active()) quests->UpdateNumberCurrent();
    SetInt(C::CURRENT_LEVEL, value);
    // Raised last, so listeners find both the new level and the committed counts in the store.
    EventController::CurrentLevelChanged.Invoke();
}

// SetCurrentLevel leaves this value alone, so code that advances the level has to raise it
// separately.
LF_INT_PROPERTY(MaxLevel, MAX_LEVEL, 0)
LF_INT_PROPERTY(CountPlayLevel, COUNT_PLAY_LEVEL, 0)

int32_t Data::GetCacheLevelIndex(int32_t index) {
    // Each slot has its own key, ending in "_3" for index 3. An unset slot reads 0, the same as a
    // stored 0; HasKey can tell them apart.
    return GetInt(std::string(C::CACHE_LEVEL_INDEX) + "_" + std::to_string(index), 0);
}
void Data::SetCacheLevelIndex(int32_t index, int32_t level) {
    SetInt(std::string(C::CACHE_LEVEL_INDEX) + "_" + std::to_string(index), level);
}

// Each flag is a key of its own and is not derived from CurrentLevel. After 10 there are flags for
// 15 and 20 alone.
LF_BOOL_PROPERTY(FlagPlayLevel1, PLAY_LEVEL_1, false)
LF_BOOL_PROPERTY(FlagPlayLevel2, PLAY_LEVEL_2, false)
LF_BOOL_PROPERTY(FlagPlayLevel3, PLAY_LEVEL_3, false)
LF_BOOL_PROPERTY(FlagPlayLevel4, PLAY_LEVEL_4, false)
LF_BOOL_PROPERTY(FlagPlayLevel5, PLAY_LEVEL_5, false)
LF_BOOL_PROPERTY(FlagPlayLevel6, PLAY_LEVEL_6, false)
LF_BOOL_PROPERTY(FlagPlayLevel7, PLAY_LEVEL_7, false)
LF_BOOL_PROPERTY(FlagPlayLevel8, PLAY_LEVEL_8, false)
LF_BOOL_PROPERTY(FlagPlayLevel9, PLAY_LEVEL_9, false)
LF_BOOL_PROPERTY(FlagPlayLevel10, PLAY_LEVEL_10, false)
LF_BOOL_PROPERTY(FlagPlayLevel15, PLAY_LEVEL_15, false)
LF_BOOL_PROPERTY(FlagPlayLevel20, PLAY_LEVEL_20, false)

int32_t Data::CoinTotal() { return GetInt(C::COIN_TOTAL, 0); }
// Takes the new total, not a change: to add 50 to 120, pass 170. The value is stored as given,
// without a lower limit.
void Data::SetCoinTotal(int32_t value) {
    SetInt(C::COIN_TOTAL, value);
    EventController::CoinTotalChanged.Invoke();
}

int32_t Data::TotalGoldMedal() { return GetInt(C::TOTAL_GOLD_MEDAL, 0); }
void Data::SetTotalGoldMedal(int32_t value) {
    SetInt(C::TOTAL_GOLD_MEDAL, value);
    EventController::MedalTotalChanged.Invoke();  // a no-op without subscribers
}

LF_INT_PROPERTY(PercentProgressGift, PERCENT_PROGRESS_GIFT, 0)
int32_t Data::WorldCurrent() { return GetInt(C::WORLD_CURRENT, DefaultWorld); }
void Data::SetWorldCurrent(int32_t value) { SetInt(C::WORLD_CURRENT, value); }
LF_BOOL_PROPERTY(IsBuildFirstKingdomItem, BUILD_FIRST_KINGDOM_ITEM, false)
LF_BOOL_PROPERTY(FlagFirstTimeVisitCastle, FIRST_TIME_VISIT_CASTLE, false)

std::string Data::CurrentSkinHero() { return GetString(C::CURRENT_SKIN_HERO, DefaultSkinHero); }
// The id under CURRENT_SKIN_HERO_ID is a separate key that this does not update. If a listener of
// the event reads the id, store the id first.
void Data::SetCurrentSkinHero(std::string_view value) {
    SetString(C::CURRENT_SKIN_HERO, value);
    EventController::CurrentSkinHeroChanged.Invoke();
}
LF_TEXT_PROPERTY(currentSkinHeroId, SetCurrentSkinHeroId, CURRENT_SKIN_HERO_ID)
std::string Data::CurrentSkinPrincess() { return GetString(C::CURRENT_SKIN_PRINCESS, DefaultSkinPrincess); }
void Data::SetCurrentSkinPrincess(std::string_view value) {
    SetString(C::CURRENT_SKIN_PRINCESS, value);
    EventController::CurrentSkinPrincessChanged.Invoke();
}

// The defaults apply until a value is first stored, so changing one here also changes the setting
// of players who never touched it.
LF_BOOL_PROPERTY(SoundState, SOUND_STATE, true)
LF_BOOL_PROPERTY(MusicState, MUSIC_STATE, true)
LF_BOOL_PROPERTY(VibrateState, VIBRATE_STATE, false)
LF_BOOL_PROPERTY(FirstOpenLanguage, FIRST_OPEN_LANGUAGE, true)
LF_BOOL_PROPERTY(DontShowUpdateAgain, DONT_SHOW_UPDATE_AGAIN, false)
LF_INT_PROPERTY(JoinFbProgress, JOIN_FB_PROGRESS, 0)

#define LF_ACCESS_PROPERTY(Name, KEY)                               \
    bool Data::Name() { return GetBool(C::KEY, false); }            \
    void Data::Set##Name(bool value) {                              \
        SetBool(C::KEY, value);                                     \
        EventController::AccessibilityChanged.Invoke();             \
    }
LF_ACCESS_PROPERTY(ReducedMotion, REDUCED_MOTION)
LF_ACCESS_PROPERTY(LargePowerLabels, LARGE_POWER_LABELS)
LF_ACCESS_PROPERTY(ColourSafeHighlights, COLOUR_SAFE_HIGHLIGHTS)
LF_ACCESS_PROPERTY(LargePopupText, LARGE_POPUP_TEXT)
#undef LF_ACCESS_PROPERTY

LF_TEXT_PROPERTY(DateTimeStart, SetDateTimeStart, DATE_TIME_START)
LF_TEXT_PROPERTY(DateTimeStartRescueParty, SetDateTimeStartRescueParty, DATE_TIME_START_RESCUE_PARTY)
LF_INT_PROPERTY(DailyRewardCurrent, DAILY_REWARD_CURRENT, 0)
LF_INT_PROPERTY(DailyRewardEventCurrent, DAILY_REWARD_EVENT_CURRENT, 0)
LF_TEXT_PROPERTY(lastTimeClaimDailyEvent, SetLastTimeClaimDailyEvent, LAST_TIME_CLAIM_DAILY_EVENT)
LF_INT_PROPERTY(SeasonalCandyTotal, SEASONAL_CANDY_TOTAL, 0)

int32_t Data::AchievementNumberCurrent() { return GetInt(C::ACHIEVEMENT_NUMBER_CURRENT + AchievementId, 0); }
void Data::SetAchievementNumberCurrent(int32_t value) { SetInt(C::ACHIEVEMENT_NUMBER_CURRENT + AchievementId, value); }
// The id follows the prefix without a separator: "d1" gives "DAILY_QUEST_NUMBER_CURRENTd1".
// Renaming an id in the catalog therefore starts its progress from 0.
int32_t Data::DailyQuestNumberCurrent() { return GetInt(C::DAILY_QUEST_NUMBER_CURRENT + DailyQuestId, 0); }
void Data::SetDailyQuestNumberCurrent(int32_t value) { SetInt(C::DAILY_QUEST_NUMBER_CURRENT + DailyQuestId, value); }
LF_BOOL_PROPERTY(IsClaimFirstDailyQuest, CLAIM_FIRST_DAILY_QUEST, false)

std::string Data::PlayerId() { return GetString(C::PLAYER_ID, {}); }
// The event follows each write, even when the id is empty or unchanged.
void Data::SetPlayerId(std::string_view value) {
    SetString(C::PLAYER_ID, value);
    EventController::LoginLeaderBoard.Invoke();
}
LF_BOOL_PROPERTY(ClickedTop100Button, CLICKED_TOP_100_BUTTON, false)
LF_BOOL_PROPERTY(FirstOpenRescuePartyInHome, FIRST_OPEN_RESCUE_PARTY_IN_HOME, true)
LF_BOOL_PROPERTY(FirstOpenRescuePartyInGame, FIRST_OPEN_RESCUE_PARTY_IN_GAME, true)
LF_BOOL_PROPERTY(ClaimFirstSkinHalloween, CLAIM_FIRST_SKIN_HALLOWEEN, false)

LF_BOOL_PROPERTY(IsIntro, IS_INTRO, true)

bool Data::IsUnlocked() { return GetBool(IdCheckUnlocked, false); }
// Serves flags whose keys are built at run time, such as a quest's claimed and notice flags.
// IdCheckUnlocked keeps its last value, so select the key right before the call.
void Data::SetIsUnlocked(bool value) { SetBool(IdCheckUnlocked, value); }

// Counts full 24-hour spans, not calendar dates: with a start at 18:00, the next day at 17:00
// still gives 0 and 18:00 gives 1. A clock 23 hours before the start gives 0, and 25 hours before
// gives -1. A start that is missing or does not parse counts as day 0.
int32_t Data::TotalDays() {
    const auto start = DateTimeText::Parse(DateTimeStart());
    if (!start) return 0;
    // duration_cast truncates toward zero.
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::days>(Clock::Now() - *start).count());
}

namespace {

// An event window: the end the remote configuration stored under `remoteKey`,
// else the config catalog's fixed end when set, else `days` from `startText`.
Clock::Duration TimeLeft(const char* remoteKey, const std::string* fixedEnd, int32_t days,
                         const std::string& startText) {
    // Read once, so that the fallback start and the subtraction use the same instant; an event
    // without a start then has exactly its full length left.
    const Clock::LocalTime now = Clock::Now();
    // The first source that parses wins, and an end text that does not parse falls through to the
    // next source.
    if (auto remote = DateTimeText::Parse(Data::GetString(remoteKey, ""))) return *remote - now;
    if (fixedEnd && !fixedEnd->empty())
        if (auto end = DateTimeText::Parse(*fixedEnd)) return *end - now;
    // Before the first start is stored the event starts now.
    const Clock::LocalTime start = DateTimeText::Parse(startText).value_or(now);
    // A 7-day event that started 2 days ago has 5 days left; after 8 days the result is minus 1
    // day. Nothing is cut off at zero, so a negative result means the event is over.
    return start + std::chrono::duration_cast<Clock::Duration>(std::chrono::days(days)) - now;
}

}  // namespace

Clock::Duration Data::TimeToRescueParty() {
    // Config may be null. In that case no fixed end is passed, and the length comes from the
    // default member value of a temporary ConfigResources.
    const ConfigResources* config = ResourcesController::Config.get();
    return TimeLeft(Constants::REMOTE_RESCUE_PARTY_END, config ? &config->RescuePartyEnd : nullptr,
                    config ? config->RescuePartyDays : ConfigResources{}.RescuePartyDays, DateTimeStartRescueParty());
}

// Falls back to DateTimeStart, the same text TotalDays counts from, whereas the rescue party has a
// start of its own.
Clock::Duration Data::TimeToSeasonalEvent() {
    const ConfigResources* config = ResourcesController::Config.get();
    return TimeLeft(Constants::REMOTE_SEASONAL_EVENT_END, config ? &config->SeasonalEventEnd : nullptr,
                    config ? config->SeasonalEventDays : ConfigResources{}.SeasonalEventDays, DateTimeStart());
}

}  // namespace lf
