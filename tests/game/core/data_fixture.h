#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/AchievementResources.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"

namespace lf::testing {

// A memory store that also remembers the order of writes, to check the order of a setter's steps.
class RecordingStore final : public KeyValueStore {
public:
    std::optional<Value> Get(std::string_view key) const override { return _inner.Get(key); }
    bool Set(std::string_view key, const Value& value) override {
        writes.emplace_back(key);
        return _inner.Set(key, value);
    }
    std::vector<std::pair<std::string, Value>> All() const override { return _inner.All(); }
    std::vector<std::string> writes;

private:
    MemoryStore _inner;
};

// Every game-core test starts from an empty memory store, a frozen clock, no
// published catalogs and no event listeners.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto s = std::make_unique<RecordingStore>();
        store = s.get();
        Store::Install(std::move(s));
        Clock::SetNow(*Clock::Make(2024, 3, 10, 10, 0, 0));
        EventController::ClearAll();
        DailyQuestResources::QuestCompleted.Clear();
        AchievementResources::SetActive(nullptr);
        DailyQuestResources::SetActive(nullptr);
        Data::DefaultSkinHero = "Hero1";
        Data::DefaultSkinPrincess = "Princess1";
        Data::DefaultWorld = 0;
    }
    void TearDown() override {
        AchievementResources::SetActive(nullptr);
        DailyQuestResources::SetActive(nullptr);
        EventController::ClearAll();
        DailyQuestResources::QuestCompleted.Clear();
        Clock::UseSystem();
        Store::Install(nullptr);
    }
    // Starts the day clock `days` days and `hours` hours ago.
    void StartedAgo(int days, int hours = 0) {
        Data::SetDateTimeStart(
            DateTimeTextFor(Clock::Now() - std::chrono::days{days} - std::chrono::hours{hours}));
    }
    static std::string DateTimeTextFor(Clock::LocalTime t);

    RecordingStore* store = nullptr;
};

}  // namespace lf::testing
