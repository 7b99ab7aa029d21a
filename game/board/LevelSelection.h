#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lf {

struct LevelFile;

// A level asset: the resource name it was asked for ("Levels/Level7"), its
// number and its parsed, checked file. Files are parsed once per run and shared.
struct LevelAsset {
    std::string resource;
    int32_t number = 0;
    std::shared_ptr<const LevelFile> file;
    explicit operator bool() const { return file != nullptr; }
};

// Which level asset the level play controller loads and which number the
// player sees. The designed levels 1 … 228 are played in order; after the
// last one the game draws assets 50 … 228 at random, none twice until all
// have been played. The state lives in the save store ("Leveltext",
// "LevelNumber", "nmy", "count", "player<i>"); the pool in memory is the
// controller's `Objects` list. Static, main thread only.
class LevelSelection {
public:
    LevelSelection() = delete;

    static constexpr int32_t kFirstLevel = 1;
    static constexpr int32_t kLastLevel = 228;
    static constexpr int32_t kPoolFirst = 50;
    static constexpr int32_t kPoolLast = 228;
    static constexpr int32_t kPoolSize = kPoolLast - kPoolFirst + 1;

    // The display counter ("Leveltext"); the level shown is this + 1. A negative stored value reads 0.
    static int32_t DisplayCounter();
    // The asset number to load ("LevelNumber"), as stored.
    static int32_t AssetNumber();
    // "Levels/Level" + number: the resource name of a level asset.
    static std::string ResourceName(int32_t number);
    // The file of a level asset under the asset folder.
    static std::string AssetFile(int32_t number);

    // The asset of a resource name "Levels/Level<N>"; empty with the reason in
    // `error` when the name is not of that form, the file is missing or it fails to load.
    static LevelAsset LoadAsset(const std::string& resource, std::string& error);
    static LevelAsset LoadAsset(int32_t number, std::string& error);
    // Forgets the parsed files (tests that rewrite level files).
    static void ClearAssetCache();

    // The stored pool, positions 0 … "count" − 1. A count below 0 reads as 0 and
    // one above the pool size as the pool size; entries outside 50 … 228 are
    // dropped. Each fault is logged.
    static std::vector<int32_t> LoadPool();
    // An empty pool gets 50 … 228. Not stored: the next random pick stores it.
    static void RefillPool(std::vector<int32_t>& objects);
    // The first step of a next level: the designed order, or a random pick
    // from `objects` (refilled first when empty), stored at once.
    static void Advance(std::vector<int32_t>& objects);

    // When the stored asset number names no loadable level, the number to play
    // instead: below 1 → 1; above 228 → 228 (and the random cycle is marked
    // begun, as it is while 228 is played); otherwise the next number up that
    // loads, wrapping to the cycle's start. `loads` tells whether a number
    // loads. Returns 0 when no level loads at all.
    template <class Loads>
    static int32_t Replacement(int32_t number, Loads&& loads) {
        int32_t first = InRandomCycle() ? kPoolFirst : kFirstLevel;
        int32_t start = number < kFirstLevel ? kFirstLevel : (number > kLastLevel ? kLastLevel : number);
        if (start != number && loads(start)) return start;
        int32_t n = start;
        for (int32_t i = 0; i < kLastLevel; ++i) {
            n = n >= kLastLevel ? first : n + 1;
            if (loads(n)) return n;
        }
        return 0;
    }
    // Stores a replacement chosen by Replacement as the asset to play.
    static void StoreReplacement(int32_t number);
    static bool InRandomCycle();
};

}  // namespace lf
