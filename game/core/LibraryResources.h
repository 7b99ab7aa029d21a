#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/LibraryData.h"

namespace lf {

// The bestiary: one entry per enemy kind.
class LibraryResources {
public:
    std::vector<LibraryData> LibraryDatas;

    // Sorts the entries by LevelUnlock, ascending (ties keep their authored order).
    // Run by the catalog holder at start, before anyone holds an entry.
    void Reset();
    // Null when no entry describes that enemy class.
    LibraryData* GetByKind(const std::string& kind);

    static std::shared_ptr<LibraryResources> Load(const std::string& path);
};

}  // namespace lf
