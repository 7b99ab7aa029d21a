/*
 * Maps a level number, which may exceed the levels that exist, to one that can be played. Numbers
 * below MaxLevelCanReach stand for themselves; higher ones cycle through _cacheLevels, a shuffled
 * list that MakeCacheLevel builds and also writes to Data, and that CheckCacheLevel reads back.
 * PreloadNext goes through GetLevelAsync, which runs GetLevel on the main thread, and keeps the
 * answer in the NextLevel fields.
 */
#include "game/board/DataBridge.h"

#include <algorithm>

#include "engine/app/MainThread.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/ConfigResources.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/ResourcesController.h"
#include "game/core/Util.h"

namespace lf {

namespace {
// The level object a GetLevel answer carries: a scene object of that name, if any.
constexpr const char* kLevelObjectName = "edr";

GameObject* LevelObject() {
    World* w = World::Current();
    return w ? w->Find(kLevelObjectName) : nullptr;
}

int32_t CacheLength(const ConfigResources& c) {
    // The catalog refuses a length below 1; a hand-made configuration is clamped, never divided by zero.
    return std::max(c.MaxLevelWithOutTutorial, 1);
}
}  // namespace

const ConfigResources& DataBridge::Config() {
    static const ConfigResources defaults;
    return ResourcesController::Config ? *ResourcesController::Config : defaults;
}

DataBridge& DataBridge::Ensure() {
    if (DataBridge* b = Instance()) return *b;
    GameObject* o = GameObject::Create("DataBridge");
    GameObject::DontDestroyOnLoad(o);
    return *o->AddComponent<DataBridge>();
}

void DataBridge::Start() {
    if (gameObject().parent() == nullptr) GameObject::DontDestroyOnLoad(&gameObject());
    // The resource named by the stored "Level" value when it is a level asset
    // (and that name followed by "1" as the preloaded next one). Level
    // resources are named "Levels/Level<N>", so a plain number names none:
    // the previous level stays empty and nothing is preloaded.
    std::string name = std::to_string(Data::GetInt(Constants::LEVEL, 1));
    std::string ignored;
    PreviousLevelLoaded = LevelSelection::LoadAsset(name, ignored);
    NextLevelLoaded.Reset();
}

DataBridge::LevelAnswer DataBridge::GetLevel(int32_t levelIndex) {
    const ConfigResources& c = Config();
    LevelAnswer answer;
    answer.level = LevelObject();
    answer.fakeIndex = levelIndex;
    if (levelIndex <= c.MaxLevelCanReach - 1) {
        answer.realIndex = levelIndex;
        return answer;
    }
    const int32_t length = CacheLength(c);
    // With MaxLevelCanReach 100 and length 50, level 237 gives (237 - 100) % 50 = 37. The early
    // return above keeps the difference from being negative, so the position lies in 0..length-1.
    const int32_t position = static_cast<int32_t>((int64_t{levelIndex} - c.MaxLevelCanReach) % length);
    if (Data::CountPlayLevel() >= length) {
        MakeCacheLevel();
        // Without this reset every later call would shuffle again, and a level number would not
        // keep its level.
        Data::SetCountPlayLevel(0);
    } else if (_cacheLevels.empty()) {
        MakeCacheLevel();
    } else if (std::find(_cacheLevels.begin(), _cacheLevels.end(), 0) != _cacheLevels.end() ||
               position >= static_cast<int32_t>(_cacheLevels.size()) ||
               _cacheLevels[static_cast<size_t>(position)] == 0) {
        // A 0 counts as an unfilled slot, and a position past the end would be read out of bounds
        // below.
        MakeCacheLevel();
    } else if (std::any_of(_cacheLevels.begin(), _cacheLevels.end(),
                           [&](int32_t v) { return v >= c.MaxLevelCanReach; })) {
        // An entry can be too high when the limit was lowered after the list was stored.
        MakeCacheLevel();
    }
    // A rebuild leaves exactly length slots, so position is a valid index on every path.
    answer.realIndex = _cacheLevels[static_cast<size_t>(position)];
    return answer;
}

void DataBridge::GetLevelAsync(int32_t levelIndex, std::function<void(const LevelAnswer&)> done) {
    Ref<DataBridge> self = this;
    MainThread::Post([self, levelIndex, done = std::move(done)] {
        // If the component is gone by the time the task runs, done is not called.
        if (DataBridge* b = self.Get()) {
            LevelAnswer a = b->GetLevel(levelIndex);
            if (done) done(a);
        }
    });
}

// Deals the unskipped levels in random order. With MaxLevelCanReach 5, LevelSkips {2} and length
// 3, the list is {0, 1, 3, 4}; shuffled to {3, 0, 4, 1}, it fills the cache with {3, 0, 4}. When
// the list is shorter than the cache, the remaining slots stay 0 in memory and their stored values
// are not written.
void DataBridge::MakeCacheLevel() {
    const ConfigResources& c = Config();
    std::vector<int32_t> list;
    for (int32_t i = 0; i < c.MaxLevelCanReach; ++i)
        if (std::find(c.LevelSkips.begin(), c.LevelSkips.end(), i) == c.LevelSkips.end()) list.push_back(i);
    Util::Shuffle(list);
    _cacheLevels.assign(static_cast<size_t>(CacheLength(c)), 0);
    for (size_t i = 0; i < list.size() && i < _cacheLevels.size(); ++i) {
        Data::SetCacheLevelIndex(static_cast<int32_t>(i), list[i]);
        _cacheLevels[i] = list[i];
    }
}

// Restores the stored order, so that a player past the last real level keeps the same cycle. Only
// an entry beyond the limit forces a new shuffle here; a 0 is left for GetLevel to deal with.
void DataBridge::CheckCacheLevel() {
    const ConfigResources& c = Config();
    if (Data::CurrentLevel() <= c.MaxLevelCanReach) return;
    _cacheLevels.assign(static_cast<size_t>(CacheLength(c)), 0);
    bool stale = false;
    for (size_t i = 0; i < _cacheLevels.size(); ++i) {
        _cacheLevels[i] = Data::GetCacheLevelIndex(static_cast<int32_t>(i));
        if (_cacheLevels[i] >= c.MaxLevelCanReach) stale = true;
    }
    if (stale) MakeCacheLevel();
}

void DataBridge::PreloadNext() {
    // One request at a time, and none while a preloaded level is still held.
    if (NextLevelLoaded || _preloading) return;
    _preloading = true;
    Ref<DataBridge> self = this;
    GetLevelAsync(2, [self](const LevelAnswer& a) {
        DataBridge* b = self.Get();
        if (!b) return;
        // Cleared before the level check, so an answer without a level object does not block later
        // preloads.
        b->_preloading = false;
        if (!a.level) return;  // an answer without a level object changes nothing
        b->NextLevelLoaded = a.level;
        b->NextLevelRealIndex = a.realIndex;
        b->NextLevelFakeIndex = 2;
    });
}

}  // namespace lf
