#pragma once

namespace lf {

// Key names of the save store and the scene names. A constant is named after
// its key, in capitals where the key is lower case ("play_level_1" is PLAY_LEVEL_1).
struct Constants {
    // Level progress and level stream.
    static constexpr const char* CURRENT_LEVEL = "CURRENT_LEVEL";
    static constexpr const char* MAX_LEVEL = "MAX_LEVEL";
    static constexpr const char* COUNT_PLAY_LEVEL = "COUNT_PLAY_LEVEL";
    static constexpr const char* CACHE_LEVEL_INDEX = "CACHE_LEVEL_INDEX";
    static constexpr const char* LEVELTEXT = "Leveltext";
    static constexpr const char* LEVELNUMBER = "LevelNumber";
    static constexpr const char* NMY = "nmy";
    static constexpr const char* COUNT = "count";
    static constexpr const char* PLAYER = "player";  // followed by the pool index
    static constexpr const char* LEVEL = "Level";
    static constexpr const char* PLAY_LEVEL_1 = "play_level_1";
    static constexpr const char* PLAY_LEVEL_2 = "play_level_2";
    static constexpr const char* PLAY_LEVEL_3 = "play_level_3";
    static constexpr const char* PLAY_LEVEL_4 = "play_level_4";
    static constexpr const char* PLAY_LEVEL_5 = "play_level_5";
    static constexpr const char* PLAY_LEVEL_6 = "play_level_6";
    static constexpr const char* PLAY_LEVEL_7 = "play_level_7";
    static constexpr const char* PLAY_LEVEL_8 = "play_level_8";
    static constexpr const char* PLAY_LEVEL_9 = "play_level_9";
    static constexpr const char* PLAY_LEVEL_10 = "play_level_10";
    static constexpr const char* PLAY_LEVEL_15 = "play_level_15";
    static constexpr const char* PLAY_LEVEL_20 = "play_level_20";

    // Economy and meta progress.
    static constexpr const char* COIN_TOTAL = "COIN_TOTAL";
    static constexpr const char* TOTAL_GOLD_MEDAL = "TOTAL_GOLD_MEDAL";
    static constexpr const char* PERCENT_PROGRESS_GIFT = "PERCENT_PROGRESS_GIFT";
    static constexpr const char* WORLD_CURRENT = "WORLD_CURRENT";
    static constexpr const char* BUILD_FIRST_KINGDOM_ITEM = "BUILD_FIRST_KINGDOM_ITEM";
    static constexpr const char* FIRST_TIME_VISIT_CASTLE = "first_time_visit_castle";

    // Skins.
    static constexpr const char* CURRENT_SKIN_HERO = "CURRENT_SKIN_HERO";
    static constexpr const char* CURRENT_SKIN_HERO_ID = "CURRENT_SKIN_HERO_Id";
    static constexpr const char* CURRENT_SKIN_PRINCESS = "CURRENT_SKIN_PRINCESS";

    // Settings and one-time prompts.
    static constexpr const char* SOUND_STATE = "SOUND_STATE";
    static constexpr const char* MUSIC_STATE = "MUSIC_STATE";
    static constexpr const char* VIBRATE_STATE = "VIBRATE_STATE";
    static constexpr const char* FIRST_OPEN_LANGUAGE = "FIRST_OPEN_LANGUAGE";
    static constexpr const char* DONT_SHOW_UPDATE_AGAIN = "DONT_SHOW_UPDATE_AGAIN";
    static constexpr const char* JOIN_FB_PROGRESS = "JOIN_FB_PROGRESS";
    // Accessibility options, 1/0 (absent: off).
    static constexpr const char* REDUCED_MOTION = "REDUCED_MOTION";
    static constexpr const char* LARGE_POWER_LABELS = "LARGE_POWER_LABELS";
    static constexpr const char* COLOUR_SAFE_HIGHLIGHTS = "COLOUR_SAFE_HIGHLIGHTS";
    static constexpr const char* LARGE_POPUP_TEXT = "LARGE_POPUP_TEXT";
    static constexpr const char* RATEUSCOUNTER = "RateUsCounter";
    static constexpr const char* RATEUSCOMPLATE = "RateUsComplate";

    // Clocks, daily reward, lucky spin and seasonal event.
    static constexpr const char* DATE_TIME_START = "DATE_TIME_START";
    static constexpr const char* DATE_TIME_START_RESCUE_PARTY = "DATE_TIME_START_RESCUE_PARTY";
    // The event ends the remote configuration set (empty: the catalog's windows).
    static constexpr const char* REMOTE_RESCUE_PARTY_END = "REMOTE_RESCUE_PARTY_END";
    static constexpr const char* REMOTE_SEASONAL_EVENT_END = "REMOTE_SEASONAL_EVENT_END";
    static constexpr const char* DAILY_REWARD_CURRENT = "DAILY_REWARD_CURRENT";
    static constexpr const char* DAILY_REWARD = "DAILY_REWARD";  // followed by the day
    static constexpr const char* SGLIB_NEXT_DAILY_REWARD_TIME = "SGLIB_NEXT_DAILY_REWARD_TIME";
    static constexpr const char* DATEINITIALIZED = "DateInitialized";
    static constexpr const char* DAYCOUNT = "DayCount";
    static constexpr const char* REWARDPAGE = "RewardPage";
    static constexpr const char* BACKGROUND = "Background";  // suffix after the day object's name
    static constexpr const char* SPINTIME = "SpinTime";
    static constexpr const char* LUCKY_SPIN_TIME_START = "LUCKY_SPIN_TIME_START";
    static constexpr const char* DAILY_REWARD_EVENT_CURRENT = "DAILY_REWARD_EVENT_CURRENT_VALENTINE_2022";
    static constexpr const char* LAST_TIME_CLAIM_DAILY_EVENT = "LAST_TIME_CLAIM_DAILY_EVENT_VALENTINE_2022";
    // Candies the seasonal calendar has paid; the gift cards open against it.
    static constexpr const char* SEASONAL_CANDY_TOTAL = "SEASONAL_CANDY_TOTAL";
    // A gift card's Id followed by this: its skin was claimed.
    static constexpr const char* EVENT_COLLECT_CLAIMED = "EventCollectClaimed";

    // Quests, achievements, events and leaderboards.
    static constexpr const char* ACHIEVEMENT_NUMBER_CURRENT = "ACHIEVEMENT_NUMBER_CURRENT";  // + Id
    static constexpr const char* DAILY_QUEST_NUMBER_CURRENT = "DAILY_QUEST_NUMBER_CURRENT";  // + Id
    static constexpr const char* CLAIMED = "Claimed";                                        // Id + suffix
    static constexpr const char* SHOWN_NOTI = "ShownNoti";                                   // Id + suffix
    static constexpr const char* CLAIM_FIRST_DAILY_QUEST = "CLAIM_FIRST_DAILY_QUEST";
    static constexpr const char* PLAYER_ID = "PLAYER_ID";
    static constexpr const char* CLICKED_TOP_100_BUTTON = "CLICKED_TOP_100_BUTTON";
    static constexpr const char* FIRST_OPEN_RESCUE_PARTY_IN_HOME = "FIRST_OPEN_RESCUE_PARTY_IN_HOME";
    static constexpr const char* FIRST_OPEN_RESCUE_PARTY_IN_GAME = "FIRST_OPEN_RESCUE_PARTY_IN_GAME";
    static constexpr const char* CLAIM_FIRST_SKIN_HALLOWEEN = "CLAIM_FIRST_SKIN_HALLOWEEN";

    // Start-up, intro and first-run markers.
    static constexpr const char* LEVELAKVAR = "LevelAkvar";
    static constexpr const char* SOUNDOIKOPKOPOPL = "Soundoikopkopopl";
    static constexpr const char* MUSICJGFJFJJK = "Musicjgfjfjjk";
    static constexpr const char* VIBRATIONLKDSDKL = "Vibrationlkdsdkl";
    static constexpr const char* GFGGFG = "gfggfg";
    static constexpr const char* IS_INTRO = "IS_INTRO";
    static constexpr const char* ADCOUNTER = "adcounter";
    // The first lesson's completion flag, and the per-level lessons' prefix
    // (followed by the level). They differ so that a lesson on level 0 cannot
    // mark the first lesson done, nor the other way round.
    static constexpr const char* ONBOARDING_FIRST = "Onboarding0";
    static constexpr const char* ONBOARDING_LEVEL = "OnboardingLevel";

    // Scenes.
    static constexpr const char* LOADING_SCENE = "LoadingScene";
    static constexpr const char* HOME_SCENE = "HomeScene";
    static constexpr const char* GAME_SCENE = "GameScene";
    static constexpr const char* INTRO_SCENE = "IntroScene";
};

// Keys of the advertising configuration; each value equals its name.
struct AD_KEY {
    static constexpr const char* ANDROID_BANNER_ID = "ANDROID_BANNER_ID";
    static constexpr const char* IOS_BANNER_ID = "IOS_BANNER_ID";
    static constexpr const char* ANDROID_INITERSTIAL_ID = "ANDROID_INITERSTIAL_ID";
    static constexpr const char* IOS_INITERSTIAL_ID = "IOS_INITERSTIAL_ID";
    static constexpr const char* ANDROID_Reward_ID = "ANDROID_Reward_ID";
    static constexpr const char* IOS_Reward_ID = "IOS_Reward_ID";
    static constexpr const char* ANDROID_Open_ID = "ANDROID_Open_ID";
    static constexpr const char* IOS_Open_ID = "IOS_Open_ID";
    static constexpr const char* ANDROID_COUNTER = "ANDROID_COUNTER";
    static constexpr const char* IOS_COUNTER = "IOS_COUNTER";
    static constexpr const char* ANDROID_IS_BANNER = "ANDROID_IS_BANNER";
    static constexpr const char* IOS_IS_BANNER = "IOS_IS_BANNER";
    static constexpr const char* ANDROID_IS_FULL = "ANDROID_IS_FULL";
    static constexpr const char* IOS_IS_FULL = "IOS_IS_FULL";
};

}  // namespace lf
