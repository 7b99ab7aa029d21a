/*
 * Runs occupant tests on a headless engine with fresh global state. SetUp installs catalogs, store
 * and clock, then the engine and its systems, and last a sound controller, a board and the room
 * where Add places occupants. Tests advance time themselves by stepping frames, then read results
 * from the null audio backend, from the NumberTemp counters in the catalogs and from animation
 * track 0. TearDown resets the engine before the catalogs go.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "game/core/AchievementResources.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/core/SoundResources.h"
#include "game/board/LevelFile.h"
#include "game/units/OccupantFactory.h"

namespace lf::testing {

// The store, clock, sound and quest catalogs every occupant test starts from.
inline void InstallOccupantCatalogs() {
    // Store, events, clock and catalogs are reached through static members and so outlive a single
    // test. Replacing or clearing them here keeps one test's leftovers out of the next.
    Store::Install(std::make_unique<MemoryStore>());
    EventController::ClearAll();
    Clock::SetNow(*Clock::Make(2024, 3, 10, 12, 0, 0));
    auto sounds = std::make_shared<SoundResources>();
    for (int i = 0; i < kSoundTypeCount; ++i) {
        auto cue = static_cast<SoundType>(i);
        // Played builds the same path from the same cue. If the two patterns ever differ, its
        // counts drop to 0.
        sounds->SoundDatas.push_back({cue, "sounds/" + std::string(ToString(cue)) + ".wav"});
    }
    ResourcesController::Sound = sounds;
    auto achievements = std::make_shared<AchievementResources>();
    for (int i = 0; i < static_cast<int>(kAchievementTypeNames.size()); ++i) {
        AchievementData a;
        // The index doubles as the enum value, so the enum has to run from 0 without gaps, in step
        // with kAchievementTypeNames. The quest loop below relies on the same rule.
        a.Type = static_cast<AchievementType>(i);
        a.Id = "ach" + std::to_string(i);
        // Far above the few dozen deaths a test causes, so a counter does not reach its target
        // halfway through.
        a.NumberTarget = 1000;
        achievements->AchievementDatas.push_back(a);
    }
    ResourcesController::Achievement = achievements;
    auto quests = std::make_shared<DailyQuestResources>();
    DailyQuestDay day;
    for (int i = 0; i < static_cast<int>(kDailyQuestTypeNames.size()); ++i) {
        DailyQuestDayItem q;
        q.Type = static_cast<DailyQuestType>(i);
        q.Id = "dq" + std::to_string(i);
        q.NumberTarget = 1000;
        day.DailyQuestDayItems.push_back(q);
    }
    quests->DailyQuestDays.push_back(day);
    ResourcesController::DailyQuest = quests;
}
// Leaves an empty memory store behind rather than none, and gives the clock back to the system.
inline void RemoveOccupantCatalogs() {
    ResourcesController::Sound = nullptr;
    ResourcesController::Achievement = nullptr;
    ResourcesController::DailyQuest = nullptr;
    EventController::ClearAll();
    Clock::UseSystem();
    Store::Install(std::make_unique<MemoryStore>());
}

// Counts of the current level, not yet stored.
inline int32_t QuestCountOf(DailyQuestType type) {
    // A missing item gives -1, which stays distinct from an item counted 0 times. In a sum over
    // all types each missing item would lower the total by 1.
    auto* item = ResourcesController::DailyQuest->GetItemByType(type);
    return item ? item->NumberTemp : -1;
}
inline int32_t AchievementCountOf(AchievementType type) {
    auto* data = ResourcesController::Achievement->GetDataByType(type);
    return data ? data->NumberTemp : -1;
}

// The animation track 0 of a figure plays (empty: none), and whether it loops.
inline std::string Track0Of(const SkeletonComponent* figure) {
    // A missing figure, a figure without animation state and an empty track all end in the same
    // result, so a comparison with a name fails instead of crashing.
    auto* state = figure ? figure->animationState() : nullptr;
    auto entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->name() : std::string();
}
inline bool Track0LoopsOf(const SkeletonComponent* figure) {
    auto* state = figure ? figure->animationState() : nullptr;
    auto entry = state ? state->GetCurrent(0) : nullptr;
    // False also when nothing plays, so a test for a non-looping animation has to check the name
    // from Track0Of as well.
    return entry && entry->loop;
}

// Occupants on a headless engine with the animation, physics and audio systems,
// a sound catalog that names every cue "sounds/<Cue>.wav" (the null backend
// records what sounded), in-memory achievement and daily quest catalogs with
// one entry per type, a memory store, a frozen clock (outside the rescue
// party) and a seeded random source.
class OccupantTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        InstallCatalogs();
        // StepSeconds and StepUntil turn seconds into frame counts on the basis that each frame
        // lasts kFrame.
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = kFrame});
        AnimationSystem::Install(*engine);
        PhysicsSystem::Install(*engine);
        AudioSystem::Install(*engine);
        // A fixed seed makes random choices, such as the death cue of a demon, the same on each
        // run.
        Random::Seed(7);
        sound = GameObject::Create("SoundController")->AddComponent<SoundController>();
        board = GameObject::Create("Board");
        board->transform.SetLocalScale(Vec3(0.01f, 0.01f, 1));  // 100 board units per world unit
        auto* canvas = board->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        room = board->CreateChild("Room");
        // Lets the new objects run a frame first. Clearing the played list afterwards makes
        // TotalPlayed start at 0 in the test body.
        engine->StepFrames(1);
        null = AudioSystem::Current()->nullBackend();
        // A fatal failure here makes GoogleTest skip the test body, though TearDown still runs.
        ASSERT_NE(null, nullptr);
        null->ClearPlayed();
    }

    void TearDown() override {
        engine.reset();
        RemoveCatalogs();
    }

    static void InstallCatalogs() { InstallOccupantCatalogs(); }
    static void RemoveCatalogs() { RemoveOccupantCatalogs(); }

    static LevelOccupant Occupant(OccupantClass cls, int32_t power = 5) {
        LevelOccupant o;
        o.cls = cls;
        o.power = power;
        o.path = "test." + std::string(ToString(cls));
        return o;
    }

    // Builds an occupant standing in the test room at local x.
    template <class T>
    T* Add(const LevelOccupant& o, float x = 170) {
        GameObject* object = room->CreateChild(std::string(ToString(o.cls)));
        object->transform.SetLocalPosition(Vec3(x, 20, 0));
        Component* made = AddOccupant(*object, o);
        EXPECT_NE(made, nullptr) << ToString(o.cls);
        // Null when the component is not a T. The check above reports only the case where nothing
        // was made at all.
        return dynamic_cast<T*>(made);
    }

    // Steps frames until `done` holds or `seconds` pass; returns the seconds it took (-1: never).
    double StepUntil(const std::function<bool()>& done, double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.6 s is 36 frames, even if the division lands
        // just below 36.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 1; i <= frames; ++i) {
            engine->StepFrames(1);
            // The condition is tested after a frame and not before the first, so success returns
            // at least 1/60. Callers can therefore take any value above 0 as success.
            if (done()) return i * kFrame;
        }
        return -1;
    }
    void StepSeconds(double seconds) { engine->StepFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    int Played(SoundType cue) const { return null->CountPlayed("sounds/" + std::string(ToString(cue)) + ".wav"); }
    int TotalPlayed() const { return static_cast<int>(null->played().size()); }

    static int32_t QuestCount(DailyQuestType type) { return QuestCountOf(type); }
    static int32_t AchievementCount(AchievementType type) { return AchievementCountOf(type); }

    static std::string Track0(const SkeletonComponent* figure) { return Track0Of(figure); }
    static bool Track0Loops(const SkeletonComponent* figure) { return Track0LoopsOf(figure); }

    std::unique_ptr<Engine> engine;
    // These raw pointers own nothing and must not be used once TearDown has reset the engine.
    SoundController* sound = nullptr;
    NullAudioBackend* null = nullptr;
    GameObject* board = nullptr;
    GameObject* room = nullptr;
};

}  // namespace lf::testing
