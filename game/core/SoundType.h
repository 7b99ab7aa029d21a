/*
 * Gives each sound cue a fixed number and a text name, and converts between the two. The enum
 * value doubles as the index into the name table, so a catalog's text becomes a cue by its
 * position there and a cue becomes text by plain indexing. That holds as long as the enum, the
 * count and the table are changed together. Everything here is constexpr, so the conversions also
 * work at compile time.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lf {

// Every sound cue of the game. The values index the sound controller's clip
// list, so they never change; new cues go at the end.
enum class SoundType : int32_t {
    // The values are written out so that moving or removing a line cannot silently renumber the
    // cues after it.
    BackgroundInGame = 0,
    BackgroundHome = 1,
    BackgroundCastle = 2,
    ButtonClick = 3,
    Win = 4,
    Lose = 5,
    OpenPopup = 6,
    HeroDrag = 7,
    HeroDrop = 8,
    HeroHit = 9,
    HeroCut = 10,
    HeroUpLevel = 11,
    HeroDie = 12,
    HeroYeah = 13,
    EnemyHit = 14,
    EnemyCut = 15,
    EnemyShoot = 16,
    EnemyBite = 17,
    OpenChest = 18,
    RescuePrincess = 19,
    BlockWallBreak = 20,
    CoinMove = 21,
    BuildItem = 22,
    HeroDownLevel = 23,
    EnemyDie = 24,
    HeroPickSword = 25,
    EnemyDogDie = 26,
    EnemyDie2 = 27,
    EnemyDie3 = 28,
    DemonAttack = 29,
    EnemyStart = 30,
    HeroHit2 = 31,
    HeroHit3 = 32,
    HeroCut2 = 33,
    HeroCut3 = 34,
    HeroPushWall = 35,
    BuildItemDone = 36,
    TowerLevelUp = 37,
    BearDie = 38,
    BearStart = 39,
    DragonDie = 40,
    DragonStart = 41,
    PickKey = 42,
    PickFood = 43,
    PickGloves = 44,
    PickShield = 45,
    DragonGoldDie = 46,
    DragonGoldAttack = 47,
    FireDie = 48,
    FireAttack = 49,
    PoliceStickDie = 50,
    PoliceStickAttack = 51,
    SpiderDie = 52,
    SpiderAttack = 53,
    YetiDie = 54,
    YetiAttack = 55,
    Knife = 56,
    Bomb = 57,
    Trap = 58,
    Bow = 59,
    ButtonStart = 60,
    Gloves = 61,
    Axe1 = 62,
    Axe2 = 63,
    EnemyGoblinDie = 64,
    PrincessStart = 65,
    BombGoblin = 66,
    KappaDie = 67,
    GoblinKappaAttack = 68,
    Elemental = 69,
    Mace = 70,
    Pollaxe = 71,
    Bow2 = 72,
    IntroRunStart = 73,
    IntroCutEnemy = 74,
    IntroEnemyStart = 75,
    IntroEnemyDie = 76,
    IntroPrincessStart = 77,
    IntroPrincessScare = 78,
    IntroDragonStart = 79,
    IntroHeroJump = 80,
    IntroHeroFall = 81,
    IntroHeroFallInLove = 82,
    IntroDragonAttack = 83,
    IntroPrincessEnd = 84,
    IntroBackground = 85,
    IntroWolfDie = 86,
    IntroWolfStart = 87,
    IntroEnemySmile = 88,
    LuckySpinRotate = 89,
    LuckySpinHit = 90,
    TurkeyJump = 91,
    CoinCollect = 92,
    // A cue added after this one takes 94, raises kSoundTypeCount to 95 and puts its name at the
    // end of kSoundTypeNames.
    Spintick = 93,
};

// The last value plus one: Spintick is 93, hence 94. The value 94 itself is therefore no cue, and
// a list of this size has a slot for each one.
inline constexpr int kSoundTypeCount = 94;

// The position of a name must equal its cue's value: "HeroHit" stands at index 9 because HeroHit =
// 9. The compiler guards this only in part. One name too many fails to build, but one too few
// leaves an empty view at the end, and two swapped names build without complaint and attach clips
// to the wrong cues.
inline constexpr std::array<std::string_view, kSoundTypeCount> kSoundTypeNames{
    "BackgroundInGame", "BackgroundHome", "BackgroundCastle", "ButtonClick", "Win", "Lose",
    "OpenPopup", "HeroDrag", "HeroDrop", "HeroHit", "HeroCut", "HeroUpLevel", "HeroDie", "HeroYeah",
    "EnemyHit", "EnemyCut", "EnemyShoot", "EnemyBite", "OpenChest", "RescuePrincess",
    "BlockWallBreak", "CoinMove", "BuildItem", "HeroDownLevel", "EnemyDie", "HeroPickSword",
    "EnemyDogDie", "EnemyDie2", "EnemyDie3", "DemonAttack", "EnemyStart", "HeroHit2", "HeroHit3",
    "HeroCut2", "HeroCut3", "HeroPushWall", "BuildItemDone", "TowerLevelUp", "BearDie", "BearStart",
    "DragonDie", "DragonStart", "PickKey", "PickFood", "PickGloves", "PickShield", "DragonGoldDie",
    "DragonGoldAttack", "FireDie", "FireAttack", "PoliceStickDie", "PoliceStickAttack", "SpiderDie",
    "SpiderAttack", "YetiDie", "YetiAttack", "Knife", "Bomb", "Trap", "Bow", "ButtonStart",
    "Gloves", "Axe1", "Axe2", "EnemyGoblinDie", "PrincessStart", "BombGoblin", "KappaDie",
    "GoblinKappaAttack", "Elemental", "Mace", "Pollaxe", "Bow2", "IntroRunStart", "IntroCutEnemy",
    "IntroEnemyStart", "IntroEnemyDie", "IntroPrincessStart", "IntroPrincessScare",
    "IntroDragonStart", "IntroHeroJump", "IntroHeroFall", "IntroHeroFallInLove",
    "IntroDragonAttack", "IntroPrincessEnd", "IntroBackground", "IntroWolfDie", "IntroWolfStart",
    "IntroEnemySmile", "LuckySpinRotate", "LuckySpinHit", "TurkeyJump", "CoinCollect", "Spintick",
};

inline constexpr std::string_view ToString(SoundType t) {
    // A negative value turns into a huge unsigned one, so the single comparison below covers both
    // ends of the range. A number that is no cue gives an empty view instead of reading past the
    // table.
    auto i = static_cast<size_t>(t);
    return i < kSoundTypeNames.size() ? kSoundTypeNames[i] : std::string_view{};
}

inline constexpr std::optional<SoundType> SoundTypeFromName(std::string_view name) {
    // Compares exact text, case included: "Bow2" gives cue 72, "bow2" gives nullopt. The scan is
    // linear over 94 names, which suits loading a catalog better than a call in every frame.
    for (size_t i = 0; i < kSoundTypeNames.size(); ++i)
        if (kSoundTypeNames[i] == name) return static_cast<SoundType>(i);
    return std::nullopt;
}

// The four looping cues; every other cue is a one-shot effect.
inline constexpr bool IsMusic(SoundType t) {
    // The cues are named one by one because their values are not contiguous: three are 0 to 2, but
    // IntroBackground is 85. A new music cue has to be added here, or it counts as an effect.
    return t == SoundType::BackgroundInGame || t == SoundType::BackgroundHome || t == SoundType::BackgroundCastle ||
           t == SoundType::IntroBackground;
}

}  // namespace lf
