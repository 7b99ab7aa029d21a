#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/WorldResources.h"

namespace lf {

// Every world of the castle game, in display order. Only the built flags and
// the current world are stored; the rest is derived from them, the coins and
// the current level.
class UniverseResources {
public:
    std::vector<WorldResources> Worlds;

    // The world named by Data.WorldCurrent; null when the catalog lacks it.
    WorldResources* WorldCurrent();
    // The first world with LevelUnlock 0.
    WorldResources* WorldDefault();
    WorldResources* GetWorld(lf::WorldType type);
    std::vector<WorldResources*> WorldsNotCurrent();
    // Some step of the world is unbuilt and affordable with the coins owned.
    bool IsNoti(const WorldResources* world) const;
    bool HasNotiBuild();
    // Some unlocked world other than the current one has an affordable step.
    bool HasNotiWorld();
    // The same over all unlocked worlds, the current one included.
    bool HasNotiUniverse();

    // {"items":[{"data":"<world snapshot>"}, ...]}, one entry per world.
    std::string ConvertData() const;
    // Applies such a text to the first min(entries, worlds) worlds. False (and
    // nothing changed) when the text is not of that form.
    bool TransformData(const std::string& raw) const;

    static std::shared_ptr<UniverseResources> Load(const std::string& path);
};

}  // namespace lf
