#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "game/board/LevelSelection.h"

namespace lf {

class ConfigResources;
class GameObject;

// The level bridge: maps a level index to the level to play, keeps the
// shuffled cache of level indices beyond the designed range, and holds the
// last installed and the preloaded level. Created by the first scene that
// needs it; survives scene changes.
class DataBridge : public Singleton<DataBridge> {
public:
    // What GetLevel answers: the level object it found (normally none), the
    // real index to play and the index asked for.
    struct LevelAnswer {
        Ref<GameObject> level;
        int32_t realIndex = 0;
        int32_t fakeIndex = 0;
    };

    // The level asset installed last.
    LevelAsset PreviousLevelLoaded;
    // A preloaded next level (its board object), normally absent.
    Ref<GameObject> NextLevelLoaded;
    int32_t NextLevelRealIndex = 0;
    int32_t NextLevelFakeIndex = 0;

    // Indices up to MaxLevelCanReach − 1 answer themselves; beyond, the
    // shuffled cache entry at (index − MaxLevelCanReach) mod
    // MaxLevelWithOutTutorial, refreshing the cache first when it is stale.
    LevelAnswer GetLevel(int32_t levelIndex);
    // The same, answered on a later frame on the main thread (the preload asks this way).
    void GetLevelAsync(int32_t levelIndex, std::function<void(const LevelAnswer&)> done);
    // A new shuffled cache of the designed indices without LevelSkips, MaxLevelWithOutTutorial long, stored.
    void MakeCacheLevel();
    // Past the designed range: rebuilds the stored cache when it holds an index out of range.
    void CheckCacheLevel();
    // Starts the preload of the next level unless one is held: GetLevel(2) without waiting.
    void PreloadNext();

    const std::vector<int32_t>& CacheLevels() const { return _cacheLevels; }

    // The configuration in force: the published catalog, else the defaults.
    static const ConfigResources& Config();
    // The bridge of the loaded scenes, created as a surviving object when there is none.
    static DataBridge& Ensure();

protected:
    void Start() override;

private:
    std::vector<int32_t> _cacheLevels;
    bool _preloading = false;
};

}  // namespace lf
