#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "game/core/AchievementType.h"
#include "game/core/DailyQuestType.h"
#include "game/core/OccupantClass.h"
#include "game/core/SoundType.h"

namespace lf {

// What sets one enemy kind apart in the shared behaviour: its animation
// names (case-sensitive names of its skeleton file), its cues and the
// counters its death raises (daily quest first, then achievement).
struct EnemyKindInfo {
    OccupantClass kind = OccupantClass::EnemyBear;
    std::optional<SoundType> startCue;
    std::string attack;
    std::optional<SoundType> attackCue;
    std::string idle;
    std::string die;
    // Empty together with randomDeathCue false: a silent death.
    std::optional<SoundType> deathCue;
    // Drawn anew on each death from EnemyDie, EnemyDie2 and EnemyDie3.
    bool randomDeathCue = false;
    std::optional<DailyQuestType> dailyQuest;
    std::optional<AchievementType> achievement;
    std::string move = "Run";  // empty: the kind has no move animation
};

// The particle looks of the occupants (breath, shards, bubbles, webs...) and
// of the hero's strikes (blood, wall dust, thunder, tornado, impact, shots).
enum class EffectLook : int32_t {
    Fire, Ice, IceGlow, Poison, PoisonHit, Web, WaterBall, Splash, Leaves, Smoke, Explosion,
    Blood, BloodSplat, BloodDrops, WallHit, Thunder1, Thunder2, Tornado, HitEnemy,
    ShotFire, ShotIce, ShotElectric, ShotPoison, ShurikenTrail, ArrowTrail,
};
inline constexpr std::array<std::string_view, 25> kEffectLookNames{
    "Fire", "Ice", "IceGlow", "Poison", "PoisonHit", "Web", "WaterBall", "Splash", "Leaves", "Smoke", "Explosion",
    "Blood", "BloodSplat", "BloodDrops", "WallHit", "Thunder1", "Thunder2", "Tornado", "HitEnemy",
    "ShotFire", "ShotIce", "ShotElectric", "ShotPoison", "ShurikenTrail", "ArrowTrail"};

// One look: sizes and speeds in the room's units. A look with `burst` > 0
// throws that many particles at once (and `bursts` more later); a looping one
// streams `rate` a second. `layers` are looks drawn with it, each an emitter
// of its own below it that plays and ends with it (a glow under a core, sparks
// over both), in the order given, the last on top.
struct EffectLookData {
    struct TimedBurst {
        float time = 0;
        int32_t count = 0;
    };
    struct Key {
        float t = 0;
        Color color = Color::White();  // a size key uses color.a as its factor
    };
    std::string texture;
    Color color = Color::White();
    float size = 10, speed = 10, lifetime = 1, rate = 0, spread = 0, direction = 90;
    // Ranges of the start values; by default 0.8..1.2 of the size, 0.7..1 of the speed, the lifetime as given.
    float sizeMin = 8, sizeMax = 12, speedMin = 7, speedMax = 10, lifetimeMin = 1, lifetimeMax = 1;
    int32_t burst = 0;
    std::vector<TimedBurst> bursts;
    bool looping = false;
    Vec2 gravity;
    bool additive = false;           // light adds up (glows, flashes, sparks)
    std::vector<Key> colors;         // colour over life, multiplied in; none: fade out to transparent
    std::vector<Key> sizes;          // size factor over life; none: 1
    float spinMin = 0, spinMax = 0;  // degrees a second
    float rotationMin = 0, rotationMax = 0;
    float drag = 0, delay = 0, radius = 0, stretch = 0;
    Vec2 box;                        // emits from a box of this size (else a circle of `radius`, else a point)
    Vec2 offset;                     // where a layer sits, in its parent's units
    bool trail = false;              // particles stay where they were emitted (a trail behind a throw)
    std::vector<EffectLookData> layers;
};

// The one-shot puffs on the hero and the towers: a round burst of plain
// particles, told apart by colour and count.
enum class BurstEffect : int32_t {
    FingerPress, PickSword, IncreaseDamage, Hit, HitKappa, Bomb, KillWolfGhost, FadeIn, FadeOut,
    TowerSmoke, TowerExplosion,
};
inline constexpr std::array<std::string_view, 11> kBurstEffectNames{
    "EffectFingerPress", "EffectPickSword", "EffectIncreaseDamage", "EffectHit",  "EffectHitKappa", "EffectBomb",
    "EffectKillWolfGhost", "EffectFadeIn",  "EffectFadeOut",        "TowerSmoke", "TowerExplosion"};

struct BurstEffectData {
    Color color = Color::White();
    int32_t count = 1;
    std::string texture;    // empty: plain squares
    bool additive = false;  // light adds up (sparkles, glows)
};

// A box collider of the hero, in the room's units, offset from his feet.
struct ColliderBox {
    Vec2 size;
    Vec2 offset;
};

// The hero's colliders: the body the enemies hit, the feet that stand on the
// floor, and the search box as tall as `searchHeight` across the whole room.
struct HeroColliderData {
    ColliderBox body;
    ColliderBox feet;
    float searchHeight = 0;
    float searchCenterY = 0;
};

// content.json: what the occupants look and sound like, as data. Every enemy
// kind, look and burst must be given exactly once.
class ContentResources {
public:
    std::array<EnemyKindInfo, kEnemyKindCount> EnemyKinds{};
    std::array<EffectLookData, kEffectLookNames.size()> Looks{};
    std::array<BurstEffectData, kBurstEffectNames.size()> Bursts{};
    HeroColliderData HeroColliders;

    const EnemyKindInfo& EnemyKind(OccupantClass kind) const;
    const EffectLookData& Look(EffectLook look) const { return Looks[static_cast<size_t>(look)]; }
    const BurstEffectData& Burst(BurstEffect burst) const { return Bursts[static_cast<size_t>(burst)]; }

    // Throws CatalogError naming the file and the field.
    static std::shared_ptr<ContentResources> Load(const std::string& path);

    // The published catalog; when none was published (tools, tests that build
    // a board without the catalog holder) the shipped file is read on first
    // use. Throws CatalogError when that file is broken.
    static const ContentResources& Active();
    static void SetActive(std::shared_ptr<ContentResources> content);
};

}  // namespace lf
